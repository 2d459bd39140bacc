#pragma once

#include <QAbstractButton>
#include <QColor>

// The letter of an option on a circle (option rows) or a small square (the answer keys of the answer sheet),
// in the fill, border and letter colours of the option's state. Clickable where it stands on its own.
class OptionBadge : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OptionBadge)
public:
    enum class Shape { Circle, Square };
    // The signs of a true/false question's keys; drawn as strokes MarkShare of the badge's side wide.
    static constexpr QStringView CrossSign = u"×";
    static constexpr QStringView TickSign = u"√";
    static constexpr qreal MarkShare = 0.5;

    explicit OptionBadge(Shape shape, QWidget* parent = nullptr);

    void setColors(const QColor& fill, const QColor& border, const QColor& letter);
    QColor fillColor() const { return m_fill; }
    QColor borderColor() const { return m_border; }
    QColor letterColor() const { return m_letter; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape m_shape;
    QColor m_fill;
    QColor m_border;
    QColor m_letter;
};
