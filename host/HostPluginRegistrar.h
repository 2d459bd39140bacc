#pragma once

#include <kelvatra/PluginRegistrar.h>

#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>

// The host's registrar. A plugin is registered with a factory; the factory runs on the first lookup, so a
// plugin whose library pulls in a web engine or a media stack costs nothing until a screen needs it.
class HostPluginRegistrar : public QObject, public kelvatra::PluginRegistrar
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HostPluginRegistrar)
public:
    using Factory = std::function<QObject*(QObject* parent)>;

    explicit HostPluginRegistrar(QObject* parent = nullptr);

    void registerPlugin(const QString& name, Factory factory);
    // A plugin living in a library file that exports the plugin entry.
    void registerLibrary(const QString& name, const QString& libraryPath);

    QObject* plugin(const QString& name) override;
    QStringList names() const override { return m_order; }
    bool isLoaded(const QString& name) const { return m_instances.contains(name); }

private:
    QStringList m_order;
    QHash<QString, Factory> m_factories;
    QHash<QString, QObject*> m_instances;
};

// Registers the six plugins in their fixed order: frameless-window shell, full-screen switching, video
// player, system tray, web view, speech. `pluginDir` holds the plugin libraries.
void registerHostPlugins(HostPluginRegistrar& registrar, const QString& pluginDir);
