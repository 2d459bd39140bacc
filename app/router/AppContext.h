#pragma once

#include "services/AppSettings.h"

namespace kelvatra {
class PluginRegistrar;
}
class ProviderRegistry;
class Router;
class Scale;
class WindowShell;

// What every screen is handed: the state objects, the route table, the scale helper, the window shell and the
// plugins. Owned by the root; screens never outlive it.
struct AppContext
{
    ProviderRegistry* providers = nullptr;
    Router* router = nullptr;
    Scale* scale = nullptr;
    WindowShell* shell = nullptr;
    kelvatra::PluginRegistrar* plugins = nullptr; // may be null (tests)
    AppSettings settings;
    QString assetsDir; // data folder's "assets" (pictures under assets/images/...)

    // Absolute path of an application picture named like "assets/images/icon/exam.png".
    QString asset(const QString& relativePath) const;
};
