#pragma once

#include <QColor>
#include <QWidget>

// A panel with rounded corners, filled with one colour or shaded from one colour at the top to another at the
// bottom. Its children are laid over it.
class RoundedPanel : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RoundedPanel)
public:
    explicit RoundedPanel(const QColor& color, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    // Shades from `top` to `bottom` instead of one colour.
    void setGradient(const QColor& top, const QColor& bottom);
    void setRadius(qreal radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_top;
    QColor m_bottom;
    qreal m_radius = 10;
};
