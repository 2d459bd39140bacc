#include "SystemTrayMenu.h"

void initSystemTray(kelvatra::PluginRegistrar*, WindowShell*, const QString&)
{
    // The tray icon and its menu are built with the window frame.
}
