#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace kelvatra {
class WebView;
}
struct AppContext;
class ContentFrame;
class HeaderTitle;

// One article in the embedded web view (route "webview", parameter "url"): the header, the QR column, and the
// page on a white panel. The view comes from the web-view plugin; only http and https addresses are loaded.
class SkillWebView : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SkillWebView)
public:
    // Printed before each text a page's script posts through the message channel.
    static constexpr const char* ScriptMarker = "[page script] ";

    SkillWebView(AppContext& context, const QString& url, QWidget* parent = nullptr);
    ~SkillWebView() override;

    void _initializeWebView();

    const QString& url() const { return m_url; }
    kelvatra::WebView* webController() const { return m_view; }
    HeaderTitle* header() const { return m_header; }
    // Whether the article's address was handed to the view (false for an address that is not http or https).
    bool loadRequested() const { return m_loadRequested; }

Q_SIGNALS:
    void pageStarted(const QUrl& address);
    void pageFinished(const QUrl& address);
    void loadError(const QString& description);
    void scriptMessage(const QString& message);

private:
    void setFullScreen(bool fullScreen);

    AppContext& m_context;
    QString m_url;
    HeaderTitle* m_header = nullptr;
    ContentFrame* m_frame = nullptr;
    kelvatra::WebView* m_view = nullptr;
    bool m_loadRequested = false;
    QPointer<QWidget> m_fullScreenWindow; // the window a page took to full screen
};
