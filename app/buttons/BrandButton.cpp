/*
 * Builds one Qt style sheet for the blue push button from a corner radius, an optional side
 * padding and the palette colours, and reapplies it whenever either measure changes. The
 * constructor and both setters lead into restyle(), which passes the stored members through the
 * static styleSheetFor(), so other widgets can take the same sheet without being a BrandButton.
 */
#include "BrandButton.h"

#include "widgets/Palette.h"

BrandButton::BrandButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    // Applies the sheet once with the default radius and no padding, so a button that is never
    // adjusted is styled too.
    restyle();
}

void BrandButton::setRadius(int radius)
{
    // An unchanged value returns early, so the same sheet is not set again.
    if (radius == m_radius)
        return;
    m_radius = radius;
    restyle();
}

void BrandButton::setSidePadding(std::optional<int> padding)
{
    if (padding == m_sidePadding)
        return;
    m_sidePadding = padding;
    restyle();
}

QString BrandButton::styleSheetFor(int radius, std::optional<int> sidePadding)
{
    // With no padding the %4 slot gets an empty string and the style's own padding stays; 12, for
    // example, gives " padding: 0 12px;", which is 0 above and below and 12 px left and right.
    const QString padding = sidePadding ? QStringLiteral(" padding: 0 %1px;").arg(*sidePadding) : QString();
    // The nine strings fill %1 to %9 in order; the focus rule replaces the normal "border: none"
    // with a ring FocusRingWidth pixels wide.
    return QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px;%4 }"
                          "QPushButton:hover { background: %5; }"
                          "QPushButton:pressed { background: %6; }"
                          "QPushButton:focus { border: %7px solid %8; }"
                          "QPushButton:disabled { background: %9; }")
        .arg(Palette::Brand.name(), Palette::OnBrand.name(), QString::number(radius), padding,
             Palette::BrandHover.name(), Palette::BrandPressed.name(), QString::number(FocusRingWidth),
             Palette::BrandFocus.name(), Palette::BrandDisabled.name());
}

void BrandButton::restyle()
{
    setStyleSheet(styleSheetFor(m_radius, m_sidePadding));
}
