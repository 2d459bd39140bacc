#pragma once

// The native half of the frameless-window shell lives in the host program. It exports one C function,
// frame_shell_api(), that hands the app module a table of window operations. The app side finds the function
// by name in the running program; the table stays valid for the whole run.

#include <QtGlobal>

#define KELVATRA_HOST_EXPORT Q_DECL_EXPORT

extern "C" {

struct FrameShellApi
{
    int version; // 1
    void (*show)();
    void (*hide)();
    void (*minimize)();
    void (*maximizeOrRestore)();
    void (*close)();
    bool (*isVisible)();
    bool (*isMaximized)();
    void (*setSize)(int width, int height);        // logical units
    void (*setMinimumSize)(int width, int height); // logical units; a limit applies when both are non-zero
    void (*center)();
    bool (*startSystemMove)(); // as a press on a title bar would; false when the platform refused
    // Called once, after the root's first frame has been drawn; the window may be shown from then on.
    void (*setWindowReadyCallback)(void (*callback)(void* userData), void* userData);
};

// Name by which the app module looks the function up.
#define KELVATRA_FRAME_SHELL_SYMBOL "frame_shell_api"
typedef const FrameShellApi* (*FrameShellApiFunction)();
}
