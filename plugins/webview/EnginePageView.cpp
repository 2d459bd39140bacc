#include "EnginePageView.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSslCertificate>
#include <QSslError>
#include <QWebChannel>
#include <QWebEngineCertificateError>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

Q_LOGGING_CATEGORY(lcWebView, "kelvatra.webview")

namespace {
// A page that only ever navigates to network addresses: a link or script cannot take it to a local file or
// another scheme.
class NetworkOnlyPage : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override
    {
        if (kelvatra::WebViewPlugin::isLoadable(url))
            return true;
        // Frames inside a page may be blank; nothing else leaves the network.
        if (!isMainFrame && url.scheme() == QLatin1String("about"))
            return true;
        qCWarning(lcWebView) << "navigation refused:" << url.scheme();
        return false;
    }
};

// Offers window.KelvatraChannel.postMessage(text) from the first script on; messages posted before the channel
// is connected wait in a queue.
QString channelScript()
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    QString script;
    if (file.open(QIODevice::ReadOnly))
        script = QString::fromUtf8(file.readAll());
    const QString name = QString::fromLatin1(kelvatra::WebView::ChannelName);
    script += QStringLiteral(R"(
(function () {
    var queue = [];
    var target = null;
    window.%1 = {
        postMessage: function (message) {
            message = String(message);
            if (target) target.postMessage(message); else queue.push(message);
        }
    };
    new QWebChannel(qt.webChannelTransport, function (channel) {
        target = channel.objects.%1;
        queue.forEach(function (message) { target.postMessage(message); });
        queue = [];
    });
})();
)")
                  .arg(name);
    return script;
}
} // namespace

void ScriptChannel::postMessage(const QString& message)
{
    Q_EMIT messageReceived(message);
}

EnginePageView::EnginePageView(QWidget* parent) : QWebEngineView(parent)
{
    setObjectName(QStringLiteral("webView"));
    setPage(new NetworkOnlyPage(this));
    QWebEngineSettings* settings = page()->settings();
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    // Pages come from the network; they never reach local files.
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    page()->setBackgroundColor(Qt::white);

    connect(page(), &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            if (m_events.pageStarted)
                m_events.pageStarted(info.url());
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            if (m_events.pageFinished)
                m_events.pageFinished(info.url());
            break;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            if (m_events.loadError)
                m_events.loadError(info.errorString());
            break;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            break;
        }
    });
    // The web engine checks certificates against the system's authorities only. A certificate it doubts is
    // accepted when its chain verifies against the authorities this program trusts (the system's plus the one
    // the program was told to trust); everything else is refused. Certificates are never waved through.
    connect(page(), &QWebEnginePage::certificateError, this, [](const QWebEngineCertificateError& error) {
        QWebEngineCertificateError answer = error;
        const bool trusted = !error.certificateChain().isEmpty() &&
                             QSslCertificate::verify(error.certificateChain(), error.url().host()).isEmpty();
        if (trusted) {
            answer.acceptCertificate();
        } else {
            qCWarning(lcWebView) << "certificate refused:" << error.description();
            answer.rejectCertificate();
        }
    });
    connect(page(), &QWebEnginePage::fullScreenRequested, this, [this](QWebEngineFullScreenRequest request) {
        request.accept();
        if (m_events.fullScreenRequested)
            m_events.fullScreenRequested(request.toggleOn());
    });
    installChannel();
}

EnginePageView::~EnginePageView()
{
    m_events = {};
    disconnect(page(), nullptr, this, nullptr);
}

void EnginePageView::installChannel()
{
    m_script = new ScriptChannel(this);
    connect(m_script, &ScriptChannel::messageReceived, this, [this](const QString& message) {
        if (m_events.scriptMessage)
            m_events.scriptMessage(message);
    });
    m_channel = new QWebChannel(this);
    m_channel->registerObject(QString::fromLatin1(ChannelName), m_script);
    page()->setWebChannel(m_channel, QWebEngineScript::MainWorld);

    QWebEngineScript script;
    script.setName(QStringLiteral("kelvatraChannel"));
    script.setSourceCode(channelScript());
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    page()->scripts().insert(script);
}

void EnginePageView::setEvents(kelvatra::WebViewEvents events)
{
    m_events = std::move(events);
}

bool EnginePageView::load(const QUrl& address)
{
    if (!kelvatra::WebViewPlugin::isLoadable(address)) {
        qCWarning(lcWebView) << "not loaded: only http and https addresses are opened";
        return false;
    }
    QWebEngineView::load(address);
    return true;
}
