/*
 * A button whose visible text is two stacked labels, one per script. Each label has its own font
 * family from SettingsProvider and its own text direction, and both ignore the mouse so the button
 * gets every click. setPixelSize sets both fonts and the margins, and sizeHint follows the layout.
 * paintEvent draws a tint only while the button is hovered, pressed or focused.
 */
#include "BilingualButton.h"

#include "provider/SettingsProvider.h"
#include "widgets/Palette.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

BilingualButton::BilingualButton(const QString& uyghur, const QString& chinese, QWidget* parent)
    : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    setBackgroundRole(QPalette::Window); // filled like the bar, not in the style's button grey
    // The button text holds only the Chinese text; paintEvent draws none.
    setText(chinese);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    m_uyghur = new QLabel(uyghur, this);
    m_uyghur->setObjectName(QStringLiteral("uyghurText"));
    m_chinese = new QLabel(chinese, this);
    m_chinese->setObjectName(QStringLiteral("chineseText"));
    for (QLabel* label : {m_uyghur, m_chinese}) {
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setForegroundRole(QPalette::WindowText); // not the button's ButtonText
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, Palette::Text);
        label->setPalette(colours);
        column->addWidget(label);
    }
    // Both scripts are shown whatever the interface language, each in its own font.
    m_uyghur->setLayoutDirection(Qt::RightToLeft);
    m_chinese->setLayoutDirection(Qt::LeftToRight);
    // The buttons start at 14 pixels until the caller sets a size.
    setPixelSize(14);
}

void BilingualButton::setPixelSize(int pixels)
{
    // A fresh QFont sets just the family and pixel size, so nothing is inherited from the widget's
    // own font.
    QFont uyghur;
    uyghur.setFamily(QString::fromLatin1(SettingsProvider::UyghurFontFamily));
    uyghur.setPixelSize(pixels);
    m_uyghur->setFont(uyghur);
    QFont chinese;
    chinese.setFamily(QString::fromLatin1(SettingsProvider::ChineseFontFamily));
    chinese.setPixelSize(pixels);
    m_chinese->setFont(chinese);
    // The margins scale with the size: 14 pixels gives 14 at each side and 3 above and below.
    layout()->setContentsMargins(pixels, pixels / 4, pixels, pixels / 4);
    updateGeometry();
}

QSize BilingualButton::sizeHint() const
{
    // This replaces QAbstractButton's hint, which knows nothing of the labels.
    return layout()->sizeHint();
}

void BilingualButton::paintEvent(QPaintEvent*)
{
    // At rest nothing is painted, so the background filled for the Window role shows through.
    if (!underMouse() && !isDown() && !hasFocus())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), isDown() ? Palette::BrandLight.darker(105) : Palette::BrandLight);
    if (hasFocus()) {
        painter.setPen(QPen(Palette::Brand, 1));
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}
