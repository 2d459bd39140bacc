#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace kelvatra {

// What a web view reports. Each handler may be empty; none is called once the view is being destroyed.
struct WebViewEvents
{
    std::function<void(const QUrl& address)> pageStarted;
    std::function<void(const QUrl& address)> pageFinished;
    std::function<void(const QString& description)> loadError;
    // Text a page's script posted through the message channel (WebView::ChannelName).
    std::function<void(const QString& message)> scriptMessage;
    // The page asks to enter (true) or leave (false) full screen; the view has already accepted.
    std::function<void(bool fullScreen)> fullScreenRequested;
};

// One embedded web view: scripts allowed, white background, pages from the network only.
class WebView
{
public:
    // A page posts text to the app with `window.<ChannelName>.postMessage(text)`.
    static constexpr const char* ChannelName = "KelvatraChannel";

    virtual ~WebView() = default;

    virtual QWidget* widget() = 0;
    virtual void setEvents(WebViewEvents events) = 0;
    // Loads `address` with a plain GET. Only http and https addresses are loaded: anything else (no scheme,
    // file, data, javascript) is refused with false and the view stays as it was.
    virtual bool load(const QUrl& address) = 0;
    virtual QUrl address() const = 0;
};

// Makes web views. The plugin object is a QObject implementing this interface; get it with
// qobject_cast<kelvatra::WebViewPlugin*>.
class WebViewPlugin
{
public:
    virtual ~WebViewPlugin() = default;
    // A new view whose widget is a child of `parent`; deleting the view (or the parent) releases it.
    virtual WebView* createView(QWidget* parent) = 0;

    // Whether the view would load `address`: http and https only.
    static bool isLoadable(const QUrl& address)
    {
        const QString scheme = address.scheme().toLower();
        return address.isValid() && !address.host().isEmpty() &&
               (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
    }
};

} // namespace kelvatra

#define KelvatraWebViewPlugin_iid "org.kelvatra.WebViewPlugin/2.0"
Q_DECLARE_INTERFACE(kelvatra::WebViewPlugin, KelvatraWebViewPlugin_iid)
