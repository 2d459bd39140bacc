#include "EngineWebView.h"

#include "EnginePageView.h"

#include <kelvatra/PluginEntry.h>

#include <QOpenGLContext>

// Qt WebEngine's own set-up of the OpenGL context its views share with the window, for a program that loads it
// after the application started (exported by Qt WebEngine Core; what Qt::AA_ShareOpenGLContexts would otherwise
// have created at start-up).
namespace QtWebEngineCore {
Q_DECL_IMPORT void initialize();
}

EngineWebView::EngineWebView(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("web_view"));
    // Before the first view: without the shared context the web engine runs without its OpenGL set-up and the
    // program crashes when a view is destroyed (leaving an article). Qt WebEngine has already printed, on loading,
    // that it was "initialized from a plugin": that is this late set-up, on purpose.
    if (!QOpenGLContext::globalShareContext())
        QtWebEngineCore::initialize();
}

kelvatra::WebView* EngineWebView::createView(QWidget* parent)
{
    return new EnginePageView(parent);
}

extern "C" KELVATRA_PLUGIN_EXPORT QObject* kelvatra_create_plugin(QObject* parent)
{
    return new EngineWebView(parent);
}
