/*
 * Builds the login dialog's content as a column centred between two stretches (QR picture, failure
 * line, hint, refresh button), plus a close button placed by hand over a corner. refresh derives
 * what is visible, the failure text and the picture's opacity from UserProvider's code, failure
 * flag and remaining seconds and from the picture's own load state. It runs on user, picture-state
 * and language changes. applyScale sizes everything, then placeClose, which also runs on every
 * resize, puts the close button in the end corner. paintEvent draws the rounded panel behind it
 * all.
 */
#include "LoginCodeDialog.h"

#include "pages/navigation/DialogCloseButton.h"
#include "provider/LanguageProvider.h"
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
const QString LoginCodeDialog::FailedUyghur = QStringLiteral("ئىككىلىك كودنى ئالغىلى بولمىدى، قايتا سىناڭ");
const QString LoginCodeDialog::FailedChinese = QStringLiteral("二维码获取失败，请刷新重试");

LoginCodeDialog::LoginCodeDialog(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("loginCodeDialog"));
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);
    m_picture = new NetworkImage(this);
    m_picture->setObjectName(QStringLiteral("loginCodePicture"));
    m_picture->setFit(NetworkImage::Fit::Cover);
    // refresh reaches this effect through a static_cast, so it relies on the picture keeping this
    // effect.
    m_picture->setGraphicsEffect(new QGraphicsOpacityEffect(m_picture));
    column->addWidget(m_picture, 0, Qt::AlignHCenter);

    m_failure = new QLabel(this);
    m_failure->setObjectName(QStringLiteral("loginCodeFailure"));
    m_failure->setAlignment(Qt::AlignCenter);
    m_failure->setWordWrap(true);
    m_failure->setTextFormat(Qt::PlainText);
    QPalette failureColours = m_failure->palette();
    failureColours.setColor(QPalette::WindowText, Palette::Wrong);
    m_failure->setPalette(failureColours);
    column->addWidget(m_failure);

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
    // The button has no text of its own; this row inside it holds the glyph and the label.
    auto* refreshRow = new QHBoxLayout(m_refresh);
    refreshRow->setContentsMargins(8, 2, 8, 2);
    m_refreshGlyph = new LineGlyph(LineGlyph::Kind::Refresh, Palette::Brand, m_refresh);
    auto* refreshLabel = new QLabel(RefreshText, m_refresh);
    refreshLabel->setTextFormat(Qt::PlainText);
    m_refreshLabel = refreshLabel;
    refreshLabel->setObjectName(QStringLiteral("loginCodeRefreshText"));
    // Clicks on the label pass through to the button beneath it.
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

    // The close control lies over the panel's corner, outside the column.
    m_close = new DialogCloseButton(this);
    m_close->setObjectName(QStringLiteral("loginCodeClose"));
    m_close->setCursor(Qt::PointingHandCursor);
    connect(m_close, &QAbstractButton::clicked, this, &LoginCodeDialog::closeRequested);

    UserProvider* user = m_context.providers->user();
    connect(m_picture, &NetworkImage::stateChanged, this, &LoginCodeDialog::refresh);
    connect(m_context.providers->language(), &LanguageProvider::changed, this, &LoginCodeDialog::refresh);
    connect(m_refresh, &QPushButton::clicked, this, [this, user] {
        // A picture that could not be loaded is loaded again, also when the backend names the same address.
        if (m_picture->state() == NetworkImage::State::Failed)
            m_picture->setUrl(QString());
        // The new code arrives later through UserProvider::changed, which runs refresh.
        user->getLoginCode();
    });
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
    // Setting the URL only when it differs keeps repeated refreshes from reloading the picture.
    // After the refresh button clears a failed URL, the same address loads again here.
    if (hasCode && m_picture->url() != code)
        m_picture->setUrl(code);
    // No picture to scan: the backend gave none, or the one it named could not be loaded.
    const bool failed = user->loginCodeFailed() || (hasCode && m_picture->state() == NetworkImage::State::Failed);
    // Worked cases: code loaded with seconds left shows picture and hint at full opacity. Seconds
    // at 0 fades the picture to 0.25 and shows refresh. A failure hides picture and hint and shows
    // the failure line and refresh. No code and no failure hides all four.
    const bool expired = user->loginSeconds() == 0;
    m_picture->setVisible(hasCode && !failed);
    m_hint->setVisible(hasCode && !failed);
    m_failure->setVisible(failed);
    // The text is set even while hidden, so a language change is already applied when the line
    // appears.
    m_failure->setText(m_context.providers->language()->isChinese() ? FailedChinese : FailedUyghur);
    m_refresh->setVisible(failed || (hasCode && expired));
    // An expired picture can no longer be scanned: it fades behind the refresh button.
    static_cast<QGraphicsOpacityEffect*>(m_picture->graphicsEffect())->setOpacity(expired ? ExpiredOpacity : 1.0);
}

void LoginCodeDialog::applyScale()
{
    const Scale& scale = *m_context.scale;
    // The picture stays square and takes the smaller of the two scaled sides; for example, w = 240
    // and h = 180 give 180 × 180.
    const int side = std::min(scale.w(PictureUnits), scale.h(PictureUnits));
    m_picture->setFixedSize(side, side);
    m_hint->setFont(Fonts::sized(scale, HintPoints));
    m_failure->setFont(Fonts::sized(scale, HintPoints));
    const QFont refreshFont = Fonts::sized(scale, RefreshPoints);
    m_refresh->setFont(refreshFont);
    m_refreshLabel->setFont(refreshFont);
    // The glyph is a square one font line high, so it matches the label's height.
    const int glyph = QFontMetrics(refreshFont).height();
    m_refreshGlyph->setFixedSize(glyph, glyph);
    // A push button sizes itself by its own (empty) text, not by the row laid inside it: the row's size is set
    // here, so the label is never cut, whatever the language and the window size.
    m_refreshLabel->setMinimumWidth(QFontMetrics(refreshFont).horizontalAdvance(RefreshText) + 2);
    const QMargins rowMargins = m_refresh->layout()->contentsMargins();
    // spacing() can report a negative value, so it is clamped at zero before being added.
    const int spacing = std::max(0, m_refresh->layout()->spacing());
    // Example: margins 8 + 8, glyph 20, spacing 6 and label 60 give a minimum width of 102. The
    // height is the glyph plus a scaled 12.
    m_refresh->setMinimumSize(rowMargins.left() + glyph + spacing + m_refreshLabel->minimumWidth() + rowMargins.right(),
                              glyph + scale.h(12));
    layout()->setContentsMargins(scale.w(20), scale.h(16), scale.w(20), scale.h(16));
    layout()->setSpacing(scale.h(10));
    // The close button is square, from the smaller scaled side but never under 16 px; for example,
    // w = 21 and h = 14 give 16.
    const int closeSide = std::max(16, std::min(scale.w(28), scale.h(28)));
    m_close->setFixedSize(closeSide, closeSide);
    // Placement uses the button's width, so it must follow the resize above.
    placeClose();
}

void LoginCodeDialog::placeClose()
{
    // The margin scales with height but stays at least 4 px.
    const int margin = std::max(4, m_context.scale->h(8));
    // At the end corner: right in Chinese, left in Uyghur.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    m_close->move(rtl ? margin : width() - margin - m_close->width(), margin);
    // This keeps the button drawn above the column's widgets it overlaps.
    m_close->raise();
}

void LoginCodeDialog::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The corner position depends on width() in left-to-right layouts, so every resize recomputes
    // it.
    placeClose();
}

void LoginCodeDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::DialogSurface);
    // The panel background is painted here with a fixed 12 px radius that does not follow Scale.
    painter.drawRoundedRect(QRectF(rect()), Radius, Radius);
}
