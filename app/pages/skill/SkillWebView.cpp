/*
 * Shows one article address in a web view taken from the WebView plugin, placed in a ContentFrame
 * under a HeaderTitle. _initializeWebView creates the view, routes its events to logging and to
 * this widget's signals, and loads the address only if the plugin judges it loadable. Full-screen
 * requests from the page go through setFullScreen, which stores the window it enlarged in
 * m_fullScreenWindow. The destructor uses that to restore the window before clearing the view's
 * events and deleting the view.
 */
#include "SkillWebView.h"

#include "ContentFrame.h"
#include "panels/HeaderTitle.h"
#include "router/AppContext.h"
#include "widgets/RoundedPanel.h"

#include <kelvatra/FullScreenPlugin.h>
#include <kelvatra/PluginRegistrar.h>
#include <kelvatra/WebViewPlugin.h>

#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcWebPage, "kelvatra.webpage")

SkillWebView::SkillWebView(AppContext& context, const QString& url, QWidget* parent)
    : QWidget(parent), m_context(context), m_url(url)
{
    setObjectName(QStringLiteral("skillWebView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = new HeaderTitle(m_context, this);
    layout->addWidget(m_header);
    m_frame = new ContentFrame(m_context, this);
    layout->addWidget(m_frame, 1);
    _initializeWebView();
}

SkillWebView::~SkillWebView()
{
    // A page left in full screen gives the window back.
    if (m_fullScreenWindow)
        setFullScreen(false);
    // Events are cleared before the view is deleted, so none of the callbacks capturing this stay
    // attached while the view is torn down.
    if (m_view) {
        m_view->setEvents({});
        delete m_view;
        m_view = nullptr;
    }
}

void SkillWebView::_initializeWebView()
{
    // Without a plugin registry or a WebView plugin, m_view stays null, nothing is loaded and
    // webController returns null.
    auto* plugin = m_context.plugins ? qobject_cast<kelvatra::WebViewPlugin*>(m_context.plugins->plugin(
                                           QString::fromLatin1(kelvatra::PluginNames::WebView)))
                                     : nullptr;
    if (!plugin) {
        qCWarning(lcWebPage) << "no web view available";
        return;
    }
    // Scripts, the white background and the network-only rule are the view's own settings.
    m_view = plugin->createView(m_frame->panel());
    m_frame->panel()->layout()->addWidget(m_view->widget());
    kelvatra::WebViewEvents events;
    events.pageStarted = [this](const QUrl& address) {
        qCInfo(lcWebPage).noquote() << QStringLiteral("onPageStarted: ") + address.toString();
        Q_EMIT pageStarted(address);
    };
    events.pageFinished = [this](const QUrl& address) {
        qCInfo(lcWebPage).noquote() << QStringLiteral("onPageFinished: ") + address.toString();
        Q_EMIT pageFinished(address);
    };
    events.loadError = [this](const QString& description) {
        qCInfo(lcWebPage).noquote() << QStringLiteral("onWebResourceError: ") + description;
        Q_EMIT loadError(description);
    };
    events.scriptMessage = [this](const QString& message) {
        qCInfo(lcWebPage).noquote() << QLatin1String(ScriptMarker) + message;
        Q_EMIT scriptMessage(message);
    };
    events.fullScreenRequested = [this](bool fullScreen) { setFullScreen(fullScreen); };
    m_view->setEvents(std::move(events));

    // StrictMode marks a malformed address invalid rather than correcting it, as the default
    // tolerant mode would.
    const QUrl address(m_url, QUrl::StrictMode);
    if (!kelvatra::WebViewPlugin::isLoadable(address)) {
        qCWarning(lcWebPage) << "not loaded: the address is not an http or https address";
        return; // the view stays blank
    }
    // Records whether the view took the load; it stays false on either early return.
    m_loadRequested = m_view->load(address);
}

void SkillWebView::setFullScreen(bool fullScreen)
{
    auto* plugin = m_context.plugins ? qobject_cast<kelvatra::FullScreenPlugin*>(m_context.plugins->plugin(
                                           QString::fromLatin1(kelvatra::PluginNames::FullScreen)))
                                     : nullptr;
    // Leaving goes back on the window that went to full screen (this page may already be out of it).
    QWidget* target = fullScreen ? window() : m_fullScreenWindow.data();
    // Entering stores the window and leaving clears it, so a second exit request, or the
    // destructor, finds nothing to restore.
    m_fullScreenWindow = fullScreen ? window() : nullptr;
    if (plugin && target)
        plugin->setFullScreen(target, fullScreen);
}
