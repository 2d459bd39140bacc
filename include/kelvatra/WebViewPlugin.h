#pragma once

#include <QObject>
#include <QUrl>

class QWidget;

namespace kelvatra {

// An embedded web view with page callbacks and a script message channel.
class WebViewPlugin
{
public:
    virtual ~WebViewPlugin() = default;
    // A new web view, parented to `parent`.
    virtual QWidget* createView(QWidget* parent) = 0;
};

} // namespace kelvatra

#define KelvatraWebViewPlugin_iid "org.kelvatra.WebViewPlugin/1.0"
Q_DECLARE_INTERFACE(kelvatra::WebViewPlugin, KelvatraWebViewPlugin_iid)
