#pragma once

#include <kelvatra/WebViewPlugin.h>

// The embedded web view through Qt WebEngine. Only this library links the web engine, so the program maps it
// into memory when an article is first opened.
class EngineWebView : public QObject, public kelvatra::WebViewPlugin
{
    Q_OBJECT
    Q_INTERFACES(kelvatra::WebViewPlugin)
    Q_DISABLE_COPY_MOVE(EngineWebView)
public:
    explicit EngineWebView(QObject* parent = nullptr);
    kelvatra::WebView* createView(QWidget* parent) override;
};
