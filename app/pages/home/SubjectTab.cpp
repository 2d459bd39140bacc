/*
 * A checkable, auto-exclusive button that paints itself. A pill, sized from font metrics and
 * centred in the widget, sits behind the centred label. It is filled with the brand colour when
 * checked and a light brand colour on hover, and it gets an outline ring when focused. The text
 * switches to the on-brand colour when checked.
 */
#include "SubjectTab.h"

#include "widgets/Palette.h"

#include <QPainter>

SubjectTab::SubjectTab(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setAutoExclusive(true);
    setCursor(Qt::PointingHandCursor);
    // Without hover events, underMouse changes would not trigger the repaint that shows the hover
    // pill.
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
}

QSize SubjectTab::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // Example: a label 60 px wide with a 20 px line height gives a hint of 100 × 40.
    return {metrics.horizontalAdvance(text()) + metrics.height() * 2, metrics.height() * 2};
}

void SubjectTab::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics = fontMetrics();
    const qreal labelWidth = metrics.horizontalAdvance(text());
    const qreal padX = metrics.height() * 0.9;
    const qreal padY = metrics.height() * 0.3;
    const qreal pillWidth = qMin<qreal>(width() - 4, labelWidth + 2 * padX);
    const qreal pillHeight = qMin<qreal>(height() - 4, metrics.height() + 2 * padY);
    const QRectF pill((width() - pillWidth) / 2, (height() - pillHeight) / 2, pillWidth, pillHeight);
    if (isChecked()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::Brand);
        painter.drawRoundedRect(pill, pillHeight / 2, pillHeight / 2);
    } else if (underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::BrandLight);
        painter.drawRoundedRect(pill, pillHeight / 2, pillHeight / 2);
    }
    if (hasFocus()) {
        painter.setPen(QPen(Palette::Brand, 1.5));
        painter.setBrush(Qt::NoBrush);
        // The focus ring lies 2 px outside the pill with a matching radius.
        painter.drawRoundedRect(pill.adjusted(-2, -2, 2, 2), pillHeight / 2 + 2, pillHeight / 2 + 2);
    }
    painter.setPen(isChecked() ? Palette::OnBrand : Palette::Text);
    // The text is centred on the whole widget, as the pill is, so the two line up.
    painter.drawText(rect(), Qt::AlignCenter, text());
}
