/*
 * Shows one sign from a list as a rounded card with a picture, a bold name and a meaning in the
 * secondary colour, in Chinese or Uyghur. The constructor clamps the index, and showSign ignores
 * indices out of range or unchanged. Every change of index or language goes through refresh, which
 * also sets the layout direction. Arrow keys reach handleKey from the card's own key events and,
 * through followKeysOf, from another widget via eventFilter. applyScale sets margins, picture size
 * and fonts at construction and on each scale change.
 */
#include "SignCard.h"

#include "widgets/Scale.h"

#include "widgets/Fonts.h"
#include "widgets/NetworkImage.h"
#include "widgets/Palette.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

SignCard::SignCard(const Scale& scale, QList<IconItemModel> signs, int index, bool chinese, QWidget* parent)
    : QWidget(parent), m_scale(scale), m_signs(std::move(signs)), m_chinese(chinese)
{
    setObjectName(QStringLiteral("signCard"));
    setFocusPolicy(Qt::StrongFocus);
    m_layout = new QVBoxLayout(this);
    auto* layout = m_layout;

    m_picture = new NetworkImage(this);
    m_picture->setObjectName(QStringLiteral("signCardPicture"));
    m_picture->setFit(NetworkImage::Fit::Contain);
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);

    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("signCardName"));
    m_name->setTextFormat(Qt::PlainText);
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setWordWrap(true);
    layout->addWidget(m_name);

    m_meaning = new QLabel(this);
    m_meaning->setObjectName(QStringLiteral("signCardMeaning"));
    m_meaning->setTextFormat(Qt::PlainText);
    m_meaning->setAlignment(Qt::AlignCenter);
    m_meaning->setWordWrap(true);
    QPalette colours = m_meaning->palette();
    colours.setColor(QPalette::WindowText, Palette::TextSecondary);
    m_meaning->setPalette(colours);
    layout->addWidget(m_meaning, 1, Qt::AlignTop);

    // Clamped into 0 to size−1: index 9 with 5 signs becomes 4. An empty list gives 0, which
    // refresh never reads.
    m_index = std::clamp(index, 0, std::max(0, static_cast<int>(m_signs.size()) - 1));
    connect(&scale, &Scale::changed, this, &SignCard::applyScale);
    applyScale();
    refresh();
}

void SignCard::applyScale()
{
    const int margin = m_scale.w(MarginUnits);
    m_layout->setContentsMargins(margin, margin, margin, margin);
    m_layout->setSpacing(m_scale.h(14));
    // The square picture takes the smaller scaled side so it fits both axes.
    const int side = std::min(m_scale.w(PictureUnits), m_scale.h(PictureUnits));
    m_picture->setFixedSize(side, side);
    m_name->setFont(Fonts::sized(m_scale, NamePoints, QFont::Bold));
    m_meaning->setFont(Fonts::sized(m_scale, MeaningPoints));
}

QSize SignCard::designSize() const
{
    // The card's intended size in pixels at the current scale.
    return {m_scale.w(WidthUnits), m_scale.h(HeightUnits)};
}

void SignCard::showSign(int index)
{
    // Re-showing the current sign does nothing. Stepping past either end asks for an index out of
    // range, e.g. +1 from the last of 5 signs asks for 5, which is rejected.
    if (index < 0 || index >= m_signs.size() || index == m_index)
        return;
    m_index = index;
    refresh();
}

void SignCard::setChinese(bool chinese)
{
    if (chinese == m_chinese)
        return;
    m_chinese = chinese;
    refresh();
}

void SignCard::step(int delta)
{
    showSign(m_index + delta);
}

QString SignCard::name() const
{
    return m_name->text();
}

QString SignCard::meaning() const
{
    return m_meaning->text();
}

void SignCard::refresh()
{
    // Direction is set before the empty check, so the arrow keys follow the language even with no
    // signs.
    setLayoutDirection(m_chinese ? Qt::LeftToRight : Qt::RightToLeft);
    if (m_signs.isEmpty())
        return;
    const IconItemModel& sign = m_signs.at(m_index);
    m_picture->setUrl(sign.image.value_or(QString()));
    // A title or text missing in the chosen language shows as empty; the other language is not
    // used in its place.
    m_name->setText((m_chinese ? sign.zhTitle : sign.uyTitle).value_or(QString()));
    m_meaning->setText((m_chinese ? sign.zhContent : sign.uyContent).value_or(QString()));
}

void SignCard::followKeysOf(QWidget* widget)
{
    if (widget)
        widget->installEventFilter(this);
}

bool SignCard::eventFilter(QObject* watched, QEvent* event)
{
    // Handled arrow keys are consumed so the watched widget does not act on them too.
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QWidget::eventFilter(watched, event);
}

void SignCard::keyPressEvent(QKeyEvent* event)
{
    if (!handleKey(event->key()))
        QWidget::keyPressEvent(event); // Escape goes on to the overlay, which closes the card
}

bool SignCard::handleKey(int key)
{
    // Left and right follow the reading direction of the interface; up and down follow the list.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    switch (key) {
    case Qt::Key_Right:
        // In right-to-left, Right steps back, e.g. from sign 3 to sign 2.
        step(rtl ? -1 : 1);
        return true;
    case Qt::Key_Left:
        step(rtl ? 1 : -1);
        return true;
    case Qt::Key_Down:
        step(1);
        return true;
    case Qt::Key_Up:
        step(-1);
        return true;
    default:
        return false;
    }
}

void SignCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The corner radius follows the scaled width only.
    const qreal radius = m_scale.w(12);
    path.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(path, Palette::Surface);
}
