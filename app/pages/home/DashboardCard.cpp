/*
 * Draws a card whose picture covers it with rounded corners and stacks lineCount labels between
 * two equal stretches, so they sit centred vertically. A picture that fails to load leaves
 * m_picture null, and the card is then filled with the brand colour instead. line() uses at(), so
 * an index must be below the lineCount given here.
 */
#include "DashboardCard.h"

#include "widgets/Palette.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

DashboardCard::DashboardCard(const QString& pictureFile, int lineCount, QWidget* parent)
    : QAbstractButton(parent), m_file(pictureFile), m_picture(pictureFile)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::TabFocus);
    m_layout = new QVBoxLayout(this);
    m_layout->addStretch(1);
    for (int i = 0; i < lineCount; ++i) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("line%1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setForegroundRole(QPalette::WindowText); // not the button's ButtonText
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, Palette::OnBrand);
        label->setPalette(colours);
        m_layout->addWidget(label);
        m_lines.append(label);
    }
    m_layout->addStretch(1);
}

void DashboardCard::setSpacing(int spacing)
{
    m_layout->setSpacing(spacing);
}

void DashboardCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF area = rect();
    // The radius is 7% of the shorter side: a 200 by 150 card gets 10.5.
    const qreal radius = qMin(area.width(), area.height()) * 0.07;
    painter.setPen(Qt::NoPen);
    if (m_picture.isNull()) {
        painter.setBrush(Palette::Brand);
        painter.drawRoundedRect(area, radius, radius);
    } else {
        // The picture covers the card (a card that is not square crops its edges), drawn as the brush of the
        // rounded shape so the corners stay smooth.
        const qreal ratio = devicePixelRatioF();
        const QSize target = (area.size() * ratio).toSize();
        const QPixmap cover = m_picture.scaled(target, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        QBrush brush(cover);
        QTransform transform;
        // For a 100 by 80 area at ratio 2, the target is 200 by 160, and a square picture expands
        // to 200 by 200. The 40 device pixels of overflow are halved and divided by the ratio,
        // giving an upward shift of 10 logical pixels. The 1/ratio scale maps device pixels back
        // to logical ones.
        transform.translate(-(cover.width() - target.width()) / (2 * ratio),
                            -(cover.height() - target.height()) / (2 * ratio));
        transform.scale(1 / ratio, 1 / ratio);
        brush.setTransform(transform);
        painter.setBrush(brush);
        painter.drawRoundedRect(area, radius, radius);
    }
    if (isDown() || underMouse()) {
        // A translucent white layer lightens the card on hover and lightens it more while pressed.
        painter.setBrush(QColor(255, 255, 255, isDown() ? 40 : 22));
        painter.drawRoundedRect(area, radius, radius);
    }
    if (hasFocus()) {
        painter.setPen(QPen(Palette::OnBrand, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(area.adjusted(3, 3, -3, -3), radius - 2, radius - 2);
    }
}
