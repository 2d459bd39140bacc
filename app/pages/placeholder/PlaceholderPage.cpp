/*
 * Builds a page with a centred, wrapped message line and, in the full-window kind, a shared header
 * above it. refresh sets the message and its font; it runs once in the constructor and again
 * whenever the language or the window scale changes. The full-window kind also takes focus when
 * shown and sends Escape or Backspace to the home route.
 */
#include "PlaceholderPage.h"

#include "l10n/AppLocalizations.h"
#include "panels/HeaderTitle.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "widgets/Fonts.h"
#include "widgets/Palette.h"
#include "widgets/Scale.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Point size handed to Fonts::sized, which scales it with the window.
constexpr double MessagePoints = 18;
}

const QString PlaceholderPage::UyghurText = QStringLiteral("بۇ بەت تېخى ئېچىلمىدى");
const QString PlaceholderPage::ChineseText = QStringLiteral("该页面暂未开放");

PlaceholderPage::PlaceholderPage(AppContext& context, Kind kind, QWidget* parent)
    : QWidget(parent), m_context(context), m_kind(kind)
{
    setObjectName(QStringLiteral("placeholderPage"));
    // Strong focus lets the page hold the keyboard focus that showEvent gives it.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Palette::Background);
    setPalette(colours);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (m_kind == Kind::FullWindow) {
        m_header = new HeaderTitle(m_context, this);
        layout->addWidget(m_header);
    }
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("placeholderMessage"));
    // Plain text keeps the message from being read as rich text.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    QPalette textColours = m_message->palette();
    textColours.setColor(QPalette::WindowText, Palette::TextSecondary);
    m_message->setPalette(textColours);
    layout->addWidget(m_message, 1);

    // Both connections are skipped when the context lacks providers or a scale, so the page also
    // works with a partial context.
    if (m_context.providers)
        connect(m_context.providers->language(), &LanguageProvider::changed, this, &PlaceholderPage::refresh);
    if (m_context.scale)
        connect(m_context.scale, &Scale::changed, this, &PlaceholderPage::refresh);
    // Called once here so the text and font are set before the first show.
    refresh();
}

Router::PageBuilder PlaceholderPage::builder(Kind kind)
{
    // The kind is captured by value; the route state is ignored and the page is created without a
    // parent.
    return [kind](AppContext& context, const RouteState&) { return new PlaceholderPage(context, kind); };
}

void PlaceholderPage::refresh()
{
    // Uyghur is the fallback whenever no language provider is set or the language is not Chinese.
    const bool chinese = m_context.providers && m_context.providers->language()->isChinese();
    m_message->setText(chinese ? ChineseText : UyghurText);
    // Without a scale the label keeps its inherited font.
    if (m_context.scale)
        m_message->setFont(Fonts::sized(*m_context.scale, MessagePoints));
}

void PlaceholderPage::keyPressEvent(QKeyEvent* event)
{
    // Inside the shell these keys are the shell's business; a full-window page has only one way: home.
    if (m_kind == Kind::FullWindow && (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Backspace) &&
        m_context.router) {
        m_context.router->go(QStringLiteral("home"));
        return;
    }
    QWidget::keyPressEvent(event);
}

void PlaceholderPage::showEvent(QShowEvent* event)
{
    // The base handler runs first, then focus is taken.
    QWidget::showEvent(event);
    // The keyboard reaches the page at once, so Escape works without a click first.
    if (m_kind == Kind::FullWindow)
        setFocus(Qt::OtherFocusReason);
}
