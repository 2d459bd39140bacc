/*
 * Shows the backend's about text in a right-to-left rich-text browser, or a LoadFailedView whose
 * retry calls _getData again. Each successful fetch stores the data object in m_aboutData and
 * renders it. refresh also re-renders on settings changes, with a style sheet built from the
 * settings font and the screen resolution. applyScale sets the page padding.
 */
#include "AboutPage.h"

#include "LocalFreeTextBrowser.h"
#include "model/ReplyJson.h"
#include "panels/LoadFailedView.h"
#include "provider/ProviderRegistry.h"
#include "provider/SettingsProvider.h"
#include "router/AppContext.h"
#include "services/BackendApi.h"
#include "services/HttpsManager.h"
#include "widgets/Palette.h"
#include "widgets/Scale.h"

#include <QLoggingCategory>
#include <QTextBlock>
#include <QTextDocument>

#include <QVBoxLayout>
#include <algorithm>

Q_LOGGING_CATEGORY(lcAbout, "kelvatra.about")

AboutPage::AboutPage(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("aboutPage"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Palette::Surface);
    setPalette(white);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    m_text = new LocalFreeTextBrowser(this);
    m_text->setObjectName(QStringLiteral("aboutText"));
    QPalette text = m_text->palette();
    text.setColor(QPalette::Base, Palette::Surface);
    m_text->setPalette(text);
    layout->addWidget(m_text);
    m_failed = new LoadFailedView(m_context, this);
    m_failed->setObjectName(QStringLiteral("aboutFailed"));
    m_failed->hide();
    // The retry runs the same fetch the constructor does.
    m_failed->setAttempt([this] { _getData(); });
    layout->addWidget(m_failed);
    // The about text is the Uyghur one in either interface language: it always reads right to left.
    QTextOption option = m_text->document()->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    m_text->document()->setDefaultTextOption(option);

    connect(m_context.providers->settings(), &SettingsProvider::changed, this, &AboutPage::refresh);
    connect(m_context.scale, &Scale::changed, this, &AboutPage::applyScale);
    applyScale();
    refresh();
    _getData();
}

void AboutPage::_getData()
{
    // A missing body, a reply that does not decode, a reply that is not a success and one with no
    // data object all take the same failure path.
    HttpsManager::get(BackendApi::aboutPath(), this, [this](const std::optional<QByteArray>& body) {
        const std::optional<Json> reply = ReplyJson::decode(body);
        const std::optional<Json> data =
            reply && ReplyJson::isSuccess(*reply) ? ReplyJson::dataObject(*reply) : std::nullopt;
        if (!data) {
            qCInfo(lcAbout) << "no about text";
            m_text->hide();
            m_failed->fetchFailed();
            return;
        }
        // Clearing the failure view before showing the text keeps only one of the two visible.
        m_failed->fetchSucceeded();
        m_text->show();
        // Keeping the data lets later settings changes re-render without fetching again.
        m_aboutData = *data;
        refresh();
    });
}

QString AboutPage::styleSheetText() const
{
    // The rich-text style sheets take whole pixels only; points keep the fraction (at this screen's resolution).
    const double points = ParagraphPixels * 72.0 / std::max(1, m_text->logicalDpiY());
    return QStringLiteral("body { background-color: #ffffff; } p { font-size: %1pt; font-family: '%2'; }")
        .arg(points, 0, 'f', 2)
        .arg(m_context.providers->settings()->fontFamily());
}

void AboutPage::refresh()
{
    // The default style sheet only applies to HTML set after it, so it must come before setHtml.
    m_text->document()->setDefaultStyleSheet(styleSheetText());
    // The Uyghur text in either language: the backend keeps one about text for both.
    m_text->setHtml(JsonText::stringAt(m_aboutData, "uy_notice"));
}

void AboutPage::applyScale()
{
    // Horizontal padding scales by width and vertical padding by height, from the same unit count.
    const int padding = m_context.scale->w(PaddingUnits);
    layout()->setContentsMargins(padding, m_context.scale->h(PaddingUnits), padding, m_context.scale->h(PaddingUnits));
}
