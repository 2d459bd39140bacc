/*
 * Builds the shared contact page as one vertical layout: the notice row and the card area in the
 * order that Measures gives, a spacer between them, then a failure view and a stretch. The
 * constructor connects language changes to refresh and scale changes to applyScale, and then
 * fetches the page's path once. A good reply replaces the stored QR entries and notice and
 * rebuilds the cards. It then runs applyScale before refresh, so the new cards get their sizes
 * before their titles. A failed or non-200 reply hides both parts and leaves the failure view,
 * whose retry calls _getData again.
 */
#include "ContactPage.h"

#include "QrCard.h"
#include "l10n/AppLocalizations.h"
#include "model/AgentModel.h"
#include "panels/LoadFailedView.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "services/HttpsManager.h"
#include "widgets/FlowLayout.h"
#include "widgets/Fonts.h"
#include "widgets/Palette.h"
#include "widgets/RoundedPanel.h"
#include "widgets/Scale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcContact, "kelvatra.contact")

namespace {
// The notices come as HTML; they are shown as plain text, so the markup is read, never displayed.
QString plainTextOf(const QString& html)
{
    // Parsing as a fragment drops the tags and decodes entities; trimming then drops the
    // surrounding whitespace, so a notice with tags and no text becomes an empty string.
    return QTextDocumentFragment::fromHtml(html).toPlainText().trimmed();
}
} // namespace

ContactPage::ContactPage(AppContext& context, const QString& path, const Measures& measures, QWidget* parent)
    : QWidget(parent), m_context(context), m_path(path), m_measures(measures)
{
    // The page fills its own background with the surface colour instead of showing through to its
    // parent.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Palette::Surface);
    setPalette(white);

    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(0);

    // The notice label sits in a rounded box, inside a row whose side margins applyScale sets from
    // noticeMarginX.
    m_noticeRow = new QWidget(this);
    auto* noticeRow = new QHBoxLayout(m_noticeRow);
    m_noticeBox = new RoundedPanel(m_measures.noticeColour, m_noticeRow);
    m_noticeBox->setObjectName(QStringLiteral("noticeBox"));
    noticeRow->addWidget(m_noticeBox);
    auto* box = new QVBoxLayout(m_noticeBox);
    m_notice = new QLabel(m_noticeBox);
    m_notice->setObjectName(QStringLiteral("noticeText"));
    // Plain text format, so the already stripped notice is never read as markup a second time.
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    QPalette text = m_notice->palette();
    text.setColor(QPalette::WindowText, Palette::Text);
    m_notice->setPalette(text);
    box->addWidget(m_notice);

    m_cardArea = new QWidget(this);
    m_cardArea->setObjectName(QStringLiteral("qrCards"));
    m_flow = new FlowLayout(m_cardArea);

    // Both orders put the spacer at index 1 of m_layout, and applyScale relies on that index to
    // find the spacer and resize it.
    if (m_measures.noticeFirst) {
        m_layout->addWidget(m_noticeRow);
        m_layout->addSpacing(0); // the gap, sized by applyScale
        m_layout->addWidget(m_cardArea);
    } else {
        m_layout->addWidget(m_cardArea);
        m_layout->addSpacing(0);
        m_layout->addWidget(m_noticeRow);
    }
    // The failure view is given _getData as its attempt, so a retry from the view fetches the same
    // path again; it starts hidden until a fetch fails.
    m_failed = new LoadFailedView(m_context, this);
    m_failed->setObjectName(QStringLiteral("contactFailed"));
    m_failed->hide();
    m_failed->setAttempt([this] { _getData(); });
    m_layout->addWidget(m_failed, 1);
    m_layout->addStretch(1);

    // applyScale runs before refresh so that fonts and margins are set first. The first fetch
    // starts at once, and the page shows an empty notice and no cards until a reply arrives.
    connect(m_context.providers->language(), &LanguageProvider::changed, this, &ContactPage::refresh);
    connect(m_context.scale, &Scale::changed, this, &ContactPage::applyScale);
    applyScale();
    refresh();
    _getData();
}

void ContactPage::_getData()
{
    // The body is empty when the request fails. An unparsable body, a body AgentModel cannot read,
    // and a code other than 200 are all handled as the same failure.
    HttpsManager::get(m_path, this, [this](const std::optional<QByteArray>& body) {
        const std::optional<Json> json = body ? JsonText::parse(*body) : std::nullopt;
        QString error;
        const std::optional<AgentModel> model = json ? AgentModel::fromJson(*json, &error) : std::nullopt;
        if (!model || model->code != 200) {
            qCInfo(lcContact) << "no contact page" << m_path << error;
            // Both parts are hidden but keep their previous cards and entries; only the failure
            // view shows.
            m_noticeRow->hide();
            m_cardArea->hide();
            m_failed->fetchFailed();
            return;
        }
        m_failed->fetchSucceeded();
        m_noticeRow->show();
        m_cardArea->show();
        m_qrCodeList = model->data.qrCode;
        m_noticeInfo = model->data.notice;
        // Cards from an earlier reply are deleted and the list is emptied before one card is made
        // per QR entry.
        qDeleteAll(m_cards);
        m_cards.clear();
        // Object names follow the entry index (qrCard0, qrCard1, …), and an entry without an image
        // gets an empty URL.
        for (int i = 0; i < m_qrCodeList.size(); ++i) {
            auto* card = new QrCard(m_cardArea);
            card->setObjectName(QStringLiteral("qrCard%1").arg(i));
            card->setPicture(m_qrCodeList.at(i).image.value_or(QString()));
            m_flow->addWidget(card);
            m_cards.append(card);
        }
        // The new cards have no size or font until applyScale runs, and no title until refresh
        // runs.
        applyScale();
        refresh();
    });
}

void ContactPage::refresh()
{
    const AppLocalizations& texts = AppLocalizations::of(m_context.providers->language()->locale());
    // The cards and m_qrCodeList are rebuilt together in _getData, so they have the same length
    // and index i names the same entry in both.
    for (int i = 0; i < m_cards.size(); ++i) {
        const QrCodeItemModel& entry = m_qrCodeList.at(i);
        m_cards.at(i)->setTitle(texts.pick(entry.uyTitle.value_or(QString()), entry.zhTitle.value_or(QString())));
    }
    // The notice stays empty until QR entries arrived.
    const QString notice = m_qrCodeList.isEmpty() ? QString()
                                                  : texts.pick(m_noticeInfo.uyNotice.value_or(QString()),
                                                               m_noticeInfo.zhNotice.value_or(QString()));
    m_notice->setText(plainTextOf(notice));
}

void ContactPage::applyScale()
{
    // Horizontal measures scale with w and vertical ones with h; for example, paddingUnits 15
    // gives scale.w(15) on the left and right and scale.h(15) at the top and bottom.
    const Scale& scale = *m_context.scale;
    const int padX = scale.w(m_measures.paddingUnits);
    const int padY = scale.h(m_measures.paddingUnits);
    m_layout->setContentsMargins(padX, padY, padX, padY);
    // The spacer between the two parts.
    if (auto* gap = m_layout->itemAt(1)->spacerItem())
        gap->changeSize(0, scale.h(m_measures.gapUnits), QSizePolicy::Minimum, QSizePolicy::Fixed);
    const int marginX = scale.w(m_measures.noticeMarginX);
    m_noticeRow->layout()->setContentsMargins(marginX, 0, marginX, 0);
    // The radius takes the smaller of its two scalings, so the corner stays round when width and
    // height scale differently.
    m_noticeBox->setRadius(std::min(scale.w(m_measures.noticeRadius), scale.h(m_measures.noticeRadius)));
    m_noticeBox->layout()->setContentsMargins(scale.w(m_measures.noticePaddingX), scale.h(m_measures.noticePaddingY),
                                              scale.w(m_measures.noticePaddingX), scale.h(m_measures.noticePaddingY));
    m_notice->setFont(Fonts::sized(scale, NoticePoints));
    m_flow->setSpacings(scale.w(CardSpacingUnits), scale.h(CardSpacingUnits));
    // The picture side uses h only, which keeps it square; QrCard also fixes its own width to this
    // side.
    const int side = scale.h(PictureUnits);
    const QFont cardFont = Fonts::sized(scale, CardTitlePoints);
    for (QrCard* card : m_cards)
        card->setMeasures(side, cardFont);
    // Invalidate so that the layout takes the spacer's new size into account; changeSize alone
    // does not do this.
    m_layout->invalidate();
}
