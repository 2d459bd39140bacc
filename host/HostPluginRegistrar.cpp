/*
 * Plugins are registered by name as factories and built only when first looked up. Names are kept
 * in first-registration order, and each name maps to one factory. Each object that is built is
 * cached, so later lookups return the same object. A library plugin's factory loads its file and
 * calls the exported create entry. registerHostPlugins registers the in-process frame-shell object
 * and five library plugins found in the plugin folder.
 */
#include "HostPluginRegistrar.h"

#include "FrameShell.h"

#include <kelvatra/PluginEntry.h>

#include <QDir>
#include <QLibrary>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPlugins, "kelvatra.plugins")

HostPluginRegistrar::HostPluginRegistrar(QObject* parent) : QObject(parent) {}

void HostPluginRegistrar::registerPlugin(const QString& name, Factory factory)
{
    // Registering a name again replaces its factory but keeps its first position, so names() never
    // lists a name twice.
    if (!m_factories.contains(name))
        m_order.append(name);
    m_factories.insert(name, std::move(factory));
}

void HostPluginRegistrar::registerLibrary(const QString& name, const QString& libraryPath)
{
    registerPlugin(name, [name, libraryPath](QObject* parent) -> QObject* {
        // The library stays loaded for the rest of the run: its objects live that long.
        QLibrary library(libraryPath);
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        // resolve() loads the library when it is not yet loaded; a missing file or a missing entry
        // both end here with nullptr.
        auto create = reinterpret_cast<KelvatraPluginCreate>(library.resolve(KELVATRA_PLUGIN_CREATE_SYMBOL));
        if (!create) {
            qCWarning(lcPlugins) << "plugin" << name << "could not be loaded:" << library.errorString();
            return nullptr;
        }
        // `parent` is whatever plugin() passes in, which is the registrar, so the created object
        // is owned by it.
        return create(parent);
    });
}

QObject* HostPluginRegistrar::plugin(const QString& name)
{
    // A cached object is returned without running its factory again.
    if (auto it = m_instances.constFind(name); it != m_instances.constEnd())
        return it.value();
    auto factory = m_factories.constFind(name);
    if (factory == m_factories.constEnd())
        return nullptr;
    QObject* instance = factory.value()(this);
    // A factory that returned nullptr is not cached, so the next lookup of that name runs the
    // factory again.
    if (instance)
        m_instances.insert(name, instance);
    return instance;
}

namespace {
// The frame shell is built into the host; its plugin object only makes it discoverable by name.
class FrameShellPlugin : public QObject
{
public:
    using QObject::QObject;
};
} // namespace

void registerHostPlugins(HostPluginRegistrar& registrar, const QString& pluginDir)
{
    using namespace kelvatra;
    const QDir dir(pluginDir);
    // The frame shell only needs an object that can be found by name, so its factory just creates
    // an empty QObject.
    registrar.registerPlugin(QString::fromLatin1(PluginNames::FrameShell), [](QObject* parent) -> QObject* {
        auto* plugin = new FrameShellPlugin(parent);
        plugin->setObjectName(QString::fromLatin1(PluginNames::FrameShell));
        return plugin;
    });
    registrar.registerLibrary(QString::fromLatin1(PluginNames::FullScreen),
                              dir.filePath(QStringLiteral(KELVATRA_FULLSCREEN_PLUGIN_FILE)));
    registrar.registerLibrary(QString::fromLatin1(PluginNames::VideoPlayer),
                              dir.filePath(QStringLiteral(KELVATRA_VIDEO_PLUGIN_FILE)));
    registrar.registerLibrary(QString::fromLatin1(PluginNames::SystemTray),
                              dir.filePath(QStringLiteral(KELVATRA_TRAY_PLUGIN_FILE)));
    registrar.registerLibrary(QString::fromLatin1(PluginNames::WebView),
                              dir.filePath(QStringLiteral(KELVATRA_WEBVIEW_PLUGIN_FILE)));
    registrar.registerLibrary(QString::fromLatin1(PluginNames::Speech),
                              dir.filePath(QStringLiteral(KELVATRA_SPEECH_PLUGIN_FILE)));
}
