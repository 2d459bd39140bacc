#pragma once

#include <string>
#include <vector>

// The host's start-up: window, app module, plugins, event loop. Returns the process exit code:
// 1 when the window or the app module's view cannot be created, otherwise 0 once the main window is closed.
int runHostProgram(int argc, char** argv);

namespace HostExitCode {
inline constexpr int Closed = 0;
inline constexpr int StartFailed = 1;
} // namespace HostExitCode
