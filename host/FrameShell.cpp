/*
 * Gives outside code control of the host window through a constant table of plain function
 * pointers, returned by frame_shell_api. attach and detach set the single window that all the
 * functions act on. Each function does nothing, or returns false, when no window is attached.
 */
#include "FrameShell.h"

#include "HostWindow.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

namespace {

// A QPointer becomes null when the window is destroyed, so calls made after that are harmless
// no-ops.
QPointer<HostWindow> g_window;
bool g_firstFrameDrawn = false;
void (*g_readyCallback)(void*) = nullptr;
void* g_readyUserData = nullptr;

// Fires only once both the first frame has been drawn and a callback has been set, whichever comes
// last. It is cleared before the call, so each registration runs at most once.
void runReadyCallback()
{
    if (!g_firstFrameDrawn || !g_readyCallback)
        return;
    auto callback = g_readyCallback;
    g_readyCallback = nullptr; // once
    callback(g_readyUserData);
}

void show()
{
    if (g_window)
        g_window->requestShow();
}

void hide()
{
    if (g_window)
        g_window->hide();
}

void minimize()
{
    if (g_window)
        g_window->showMinimized();
}

void maximizeOrRestore()
{
    if (!g_window)
        return;
    if (g_window->isMaximized())
        g_window->showNormal();
    else
        g_window->showMaximized();
}

void close()
{
    if (g_window)
        g_window->close();
}

bool isVisible()
{
    return g_window && g_window->isVisible();
}

bool isMaximized()
{
    return g_window && g_window->isMaximized();
}

void setSize(int width, int height)
{
    if (g_window)
        g_window->resize(width, height);
}

void setMinimumSize(int width, int height)
{
    // A width or height of zero or less is ignored.
    if (g_window && width > 0 && height > 0)
        g_window->setMinimumSize(width, height);
}

void center()
{
    if (!g_window)
        return;
    QScreen* screen = g_window->screen() ? g_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Centring the frame geometry in the screen's available area places the whole window, border
    // included, clear of the panels.
    QRect frame = g_window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    g_window->move(frame.topLeft());
}

bool startSystemMove()
{
    if (!g_window || !g_window->windowHandle())
        return false;
    return g_window->windowHandle()->startSystemMove();
}

void setWindowReadyCallback(void (*callback)(void*), void* userData)
{
    g_readyCallback = callback;
    g_readyUserData = userData;
    // If the first frame is already drawn, the callback runs at once, inside this call.
    runReadyCallback();
}

const FrameShellApi g_api{
    1,        &show,           &hide,   &minimize,        &maximizeOrRestore,     &close, &isVisible, &isMaximized,
    &setSize, &setMinimumSize, &center, &startSystemMove, &setWindowReadyCallback};

} // namespace

namespace FrameShell {

void attach(HostWindow* window)
{
    g_window = window;
}

void detach()
{
    g_window = nullptr;
    // Detaching drops any pending callback and the first-frame flag, so a later attach waits for a
    // new first frame.
    g_readyCallback = nullptr;
    g_firstFrameDrawn = false;
}

void firstFrameDrawn()
{
    if (g_window)
        g_window->setAllowedToShow(true);
    g_firstFrameDrawn = true;
    runReadyCallback();
}

const FrameShellApi* api()
{
    return &g_api;
}

} // namespace FrameShell

// C linkage keeps the name unmangled, so callers can find it by that name.
extern "C" const FrameShellApi* frame_shell_api()
{
    return FrameShell::api();
}
