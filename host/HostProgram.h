#pragma once

#include <QIcon>
#include <QString>

#include <string>
#include <vector>

// The host's start-up: window, app module, plugins, event loop. Returns the process exit code:
// 1 when the window or the app module's view cannot be created, otherwise 0 once the main window is closed.
int runHostProgram(int argc, char** argv);

// The program's own icon from the data folder (all sizes of app_icon.ico), for every window of the run.
QIcon programIcon(const QString& dataDir);

namespace HostExitCode {
inline constexpr int Closed = 0;
inline constexpr int StartFailed = 1;
} // namespace HostExitCode
