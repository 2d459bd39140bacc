#include "LoginCodeDialog.h"

#include "provider/ProviderRegistry.h"
#include "provider/UserProvider.h"
#include "router/AppContext.h"
#include "widgets/Fonts.h"
#include "widgets/LineGlyph.h"
#include "widgets/NetworkImage.h"
#include "widgets/Palette.h"
#include "widgets/Scale.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr double HintPoints = 14;
constexpr double RefreshPoints = 15;
constexpr double Radius = 12;
constexpr qreal ExpiredOpacity = 0.25;
} // namespace

const QString LoginCodeDialog::HintText =
    QStringLiteral("ئۈستىدىكى ئىككىلىك كودنى ئۈندىداردا سىكانىرلاپ كىرىپ مەشغۇلات قىلىڭ ");
const QString LoginCodeDialog::RefreshText = QStringLiteral("يىڭىلاش");

LoginCodeDialog::LoginCodeDialog(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("loginCodeDialog"));
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    m_picture = new NetworkImage(this);
    m_picture->setObjectName(QStringLiteral("loginCodePicture"));
    m_picture->setFit(NetworkImage::Fit::Cover);
    m_picture->setGraphicsEffect(new QGraphicsOpacityEffect(m_picture));
    column->addWidget(m_picture, 0, Qt::AlignHCenter);

    m_hint = new QLabel(HintText, this);
    m_hint->setObjectName(QStringLiteral("loginCodeHint"));
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setWordWrap(true);
    m_hint->setTextFormat(Qt::PlainText);
    QPalette hintColours = m_hint->palette();
    hintColours.setColor(QPalette::WindowText, Palette::Text);
    m_hint->setPalette(hintColours);
    column->addWidget(m_hint);

    m_refresh = new QPushButton(this);
    m_refresh->setObjectName(QStringLiteral("loginCodeRefresh"));
    m_refresh->setCursor(Qt::PointingHandCursor);
    m_refresh->setFlat(true);
    auto* refreshRow = new QHBoxLayout(m_refresh);
    refreshRow->setContentsMargins(8, 2, 8, 2);
    m_refreshGlyph = new LineGlyph(LineGlyph::Kind::Refresh, Palette::Brand, m_refresh);
    auto* refreshLabel = new QLabel(RefreshText, m_refresh);
    refreshLabel->setObjectName(QStringLiteral("loginCodeRefreshText"));
    refreshLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    refreshLabel->setForegroundRole(QPalette::WindowText); // not the button's ButtonText
    QPalette refreshColours = refreshLabel->palette();
    refreshColours.setColor(QPalette::WindowText, Palette::Brand);
    refreshLabel->setPalette(refreshColours);
    refreshRow->addStretch(1);
    refreshRow->addWidget(m_refreshGlyph);
    refreshRow->addWidget(refreshLabel);
    refreshRow->addStretch(1);
    column->addWidget(m_refresh, 0, Qt::AlignHCenter);
    column->addStretch(1);

    UserProvider* user = m_context.providers->user();
    connect(m_refresh, &QPushButton::clicked, user, [user] { user->getLoginCode(); });
    connect(user, &UserProvider::changed, this, &LoginCodeDialog::refresh);
    connect(m_context.scale, &Scale::changed, this, &LoginCodeDialog::applyScale);
    applyScale();
    refresh();
}

void LoginCodeDialog::refresh()
{
    const UserProvider* user = m_context.providers->user();
    const QString code = user->loginCode();
    const bool hasCode = !code.isEmpty();
    const bool expired = user->loginSeconds() == 0;
    m_picture->setVisible(hasCode);
    m_hint->setVisible(hasCode);
    m_refresh->setVisible(hasCode && expired);
    if (hasCode && m_picture->url() != code)
        m_picture->setUrl(code);
    // An expired picture can no longer be scanned: it fades behind the refresh button.
    static_cast<QGraphicsOpacityEffect*>(m_picture->graphicsEffect())->setOpacity(expired ? ExpiredOpacity : 1.0);
}

void LoginCodeDialog::applyScale()
{
    const Scale& scale = *m_context.scale;
    const int side = std::min(scale.w(PictureUnits), scale.h(PictureUnits));
    m_picture->setFixedSize(side, side);
    m_hint->setFont(Fonts::sized(scale, HintPoints));
    const QFont refreshFont = Fonts::sized(scale, RefreshPoints);
    m_refresh->setFont(refreshFont);
    for (QLabel* label : m_refresh->findChildren<QLabel*>())
        label->setFont(refreshFont);
    const int glyph = QFontMetrics(refreshFont).height();
    m_refreshGlyph->setFixedSize(glyph, glyph);
    m_refresh->setMinimumHeight(glyph + scale.h(12));
    layout()->setContentsMargins(scale.w(20), scale.h(16), scale.w(20), scale.h(16));
    layout()->setSpacing(scale.h(10));
}

void LoginCodeDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::DialogSurface);
    painter.drawRoundedRect(QRectF(rect()), Radius, Radius);
}
