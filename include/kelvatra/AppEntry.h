#pragma once

#include <QtGlobal>

#include <string>
#include <vector>

class QWidget;

namespace kelvatra {
class PluginRegistrar;

// What the host hands the app module at start. Everything stays owned by the host.
struct AppHostContext
{
    std::vector<std::string> arguments; // UTF-8, program path dropped
    QWidget* view = nullptr;            // the engine's view inside the main window; the app mounts its root here
    PluginRegistrar* registrar = nullptr;
    std::string dataDir; // absolute path of the "data" folder
};

// What the app entry returns besides a failure code.
namespace AppEntryStatus {
inline constexpr int Mounted = 0;
// Another copy of the program already runs on the same store and was brought to the front: end quietly with 0.
inline constexpr int HandedOver = -2;
} // namespace AppEntryStatus
} // namespace kelvatra

extern "C" {
// The app module's entry. Returns 0 when the root is mounted; anything else makes the host end with that code.
typedef int (*KelvatraAppMain)(const kelvatra::AppHostContext* context);
}
#define KELVATRA_APP_MAIN_SYMBOL "kelvatra_app_main"
// Marks the entry as exported from the app module on every platform.
#define KELVATRA_APP_EXPORT Q_DECL_EXPORT
