#pragma once

#include <QString>

namespace kelvatra {
class PluginRegistrar;
}
class WindowShell;

// Puts the application icon with its menu into the notification area. Runs before the root is mounted; the
// menu's page entries find the root through the navigation key when they are used.
void initSystemTray(kelvatra::PluginRegistrar* plugins, WindowShell* shell, const QString& assetsDir);
