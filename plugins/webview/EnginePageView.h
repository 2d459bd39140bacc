#pragma once

#include <kelvatra/WebViewPlugin.h>

#include <QWebEngineView>

class QWebChannel;

// What a page's script reaches through the message channel: one method that hands text to the app.
class ScriptChannel : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScriptChannel)
public:
    using QObject::QObject;
    Q_INVOKABLE void postMessage(const QString& message);

Q_SIGNALS:
    void messageReceived(const QString& message);
};

// One web view: scripts on, white background, network pages only, a script message channel and full-screen
// requests handed to the app.
class EnginePageView : public QWebEngineView, public kelvatra::WebView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EnginePageView)
public:
    explicit EnginePageView(QWidget* parent = nullptr);
    ~EnginePageView() override;

    QWidget* widget() override { return this; }
    void setEvents(kelvatra::WebViewEvents events) override;
    bool load(const QUrl& address) override;
    QUrl address() const override { return url(); }

private:
    void installChannel();

    kelvatra::WebViewEvents m_events;
    QWebChannel* m_channel = nullptr;
    ScriptChannel* m_script = nullptr;
};
