#pragma once

#include <string>
#include <vector>

class QWidget;

// The few steps of the host that differ per operating system. PlatformPosix.cpp serves Linux and the
// other POSIX systems, PlatformWindows.cpp serves Windows.
namespace platform {

// Windows: attach to the parent's console, or allocate one under a debugger, and route stdout/stderr to it.
// POSIX: the standard streams are already where the parent put them.
void attachConsole();

// Windows: COM for this thread, apartment-threaded. POSIX: nothing.
void initializeCom();
void uninitializeCom();

// The entry arguments without the program path, each as UTF-8. An argument that cannot be converted becomes
// the empty text.
std::vector<std::string> entryArguments(int argc, char** argv);

// Windows: the window's dark-mode attribute follows the "AppsUseLightTheme" value. POSIX: nothing.
void applyTheme(QWidget* window);

// Windows: non-client DPI scaling when the system has it. POSIX: nothing.
void enableNonClientDpiScaling(QWidget* window);

} // namespace platform
