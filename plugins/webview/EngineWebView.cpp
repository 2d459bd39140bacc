#include "EngineWebView.h"

#include "EnginePageView.h"

#include <kelvatra/PluginEntry.h>

EngineWebView::EngineWebView(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("web_view"));
}

kelvatra::WebView* EngineWebView::createView(QWidget* parent)
{
    return new EnginePageView(parent);
}

extern "C" KELVATRA_PLUGIN_EXPORT QObject* kelvatra_create_plugin(QObject* parent)
{
    return new EngineWebView(parent);
}
