#include "EngineWebView.h"

#include <kelvatra/PluginEntry.h>

#include <QWebEngineSettings>
#include <QWebEngineView>

EngineWebView::EngineWebView(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("web_view"));
}

QWidget* EngineWebView::createView(QWidget* parent)
{
    auto* view = new QWebEngineView(parent);
    // Pages come from the network; they never reach local files.
    view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    return view;
}

extern "C" KELVATRA_PLUGIN_EXPORT QObject* kelvatra_create_plugin(QObject* parent)
{
    return new EngineWebView(parent);
}
