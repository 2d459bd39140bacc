#pragma once

#include <QWidget>

struct AppContext;

// A section title with a small blue mark before it: 40 units of margin left and right, `top` units above
// (height-scaled), nothing below; the title at 17 scaled points, bold, in the interface font.
class TitleDivider : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TitleDivider)
public:
    static constexpr double MarginUnits = 40;
    static constexpr double MarkWidthUnits = 6;
    static constexpr double MarkGapUnits = 7;
    static constexpr double MarkRadius = 3;
    static constexpr double TextPoints = 17;

    TitleDivider(AppContext& context, const QString& title, double top, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    double top() const { return m_top; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QFont titleFont() const;
    void applyScale();

    AppContext& m_context;
    QString m_title;
    double m_top = 0;
};
