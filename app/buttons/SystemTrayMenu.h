#pragma once

#include <QString>

namespace kelvatra {
class PluginRegistrar;
}
class WindowShell;

// Puts the application icon with its menu into the notification area. Runs before the root is mounted; the
// menu's page entries find the root through the navigation key when they are used, and do nothing while there
// is none. Without a tray plugin (a registrar that has none) nothing is set up.
void initSystemTray(kelvatra::PluginRegistrar* plugins, WindowShell* shell, const QString& assetsDir);
