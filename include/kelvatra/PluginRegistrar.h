#pragma once

#include <QObject>
#include <QString>

namespace kelvatra {

// The host keeps one registrar for the run. Each plugin is registered under its name; a plugin may be
// registered lazily, so that its (possibly heavy) library is loaded only when the app first asks for it.
class PluginRegistrar
{
public:
    virtual ~PluginRegistrar() = default;

    // The plugin object registered under `name`, loading it on first request; nullptr when there is none or
    // it could not be loaded. The object is owned by the registrar and lives until the end of the run.
    virtual QObject* plugin(const QString& name) = 0;

    // Names in registration order.
    virtual QStringList names() const = 0;
};

namespace PluginNames {
inline constexpr const char* FrameShell = "frameless_window";
inline constexpr const char* FullScreen = "full_screen";
inline constexpr const char* VideoPlayer = "video_player";
inline constexpr const char* SystemTray = "system_tray";
inline constexpr const char* WebView = "web_view";
inline constexpr const char* Speech = "speech";
} // namespace PluginNames

} // namespace kelvatra
