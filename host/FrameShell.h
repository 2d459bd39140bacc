#pragma once

#include <kelvatra/FrameShellApi.h>

class HostWindow;

// The native half of the frameless-window shell: the table of window operations behind frame_shell_api().
namespace FrameShell {

// Binds the operations to the main window; before this (and after unbind) they do nothing.
void attach(HostWindow* window);
void detach();

// Called by the host once the root's first frame has been drawn: marks the window as allowed to be shown and
// runs the window-ready callback the app registered (now, or as soon as it registers one).
void firstFrameDrawn();

const FrameShellApi* api();

} // namespace FrameShell

extern "C" KELVATRA_HOST_EXPORT const FrameShellApi* frame_shell_api();
