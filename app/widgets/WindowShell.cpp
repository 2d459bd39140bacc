/*
 * Sends window commands either to a FrameShellApi table supplied by a host program or, when there
 * is none, to the top-level widget it was given. The one-argument constructor looks the table up
 * by its exported symbol in the running program; the other constructor takes the table directly.
 * Every command checks m_api first, so with a table the widget is only watched for state-change
 * events. A ready callback is stored and run at most once, either when the host calls
 * readyTrampoline or, without a host, from markFirstFrameDrawn().
 */
#include "WindowShell.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

WindowShell::WindowShell(QWidget* window, QObject* parent) : WindowShell(findHostApi(), window, parent) {}

WindowShell::WindowShell(const FrameShellApi* api, QWidget* window, QObject* parent)
    : QObject(parent), m_api(api), m_window(window)
{
    if (m_window)
        m_window->installEventFilter(this);
}

const FrameShellApi* WindowShell::findHostApi()
{
#ifdef _WIN32
    // GetModuleHandleW(nullptr) names the executable itself, and RTLD_DEFAULT searches the global
    // symbol scope. When the symbol is absent the result is nullptr and the widget path is used.
    auto function = reinterpret_cast<FrameShellApiFunction>(
        ::GetProcAddress(::GetModuleHandleW(nullptr), KELVATRA_FRAME_SHELL_SYMBOL));
#else
    auto function = reinterpret_cast<FrameShellApiFunction>(::dlsym(RTLD_DEFAULT, KELVATRA_FRAME_SHELL_SYMBOL));
#endif
    return function ? function() : nullptr;
}

bool WindowShell::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::WindowStateChange)
        Q_EMIT windowStateChanged();
    return QObject::eventFilter(watched, event);
}

void WindowShell::show()
{
    if (m_api) {
        m_api->show();
        return;
    }
    // Without a host, a show() before markFirstFrameDrawn() does nothing and is not repeated
    // later.
    if (m_window && m_firstFrameDrawn) {
        m_window->show();
        m_window->raise();
    }
}

void WindowShell::hide()
{
    if (m_api)
        m_api->hide();
    else if (m_window)
        m_window->hide();
}

void WindowShell::minimize()
{
    if (m_api)
        m_api->minimize();
    else if (m_window)
        m_window->showMinimized();
}

void WindowShell::maximizeOrRestore()
{
    if (m_api) {
        m_api->maximizeOrRestore();
    } else if (m_window) {
        if (m_window->isMaximized())
            m_window->showNormal();
        else
            m_window->showMaximized();
    }
    // Emitted on both paths, whether or not the window also sends a state-change event.
    Q_EMIT windowStateChanged();
}

void WindowShell::close()
{
    if (m_api)
        m_api->close();
    else if (m_window)
        m_window->close();
}

bool WindowShell::isVisible() const
{
    if (m_api)
        return m_api->isVisible();
    return m_window && m_window->isVisible();
}

bool WindowShell::isMaximized() const
{
    if (m_api)
        return m_api->isMaximized();
    return m_window && m_window->isMaximized();
}

void WindowShell::setSize(const QSize& size)
{
    if (m_api)
        m_api->setSize(size.width(), size.height());
    else if (m_window)
        m_window->resize(size);
}

void WindowShell::setMinimumSize(const QSize& size)
{
    if (m_api)
        m_api->setMinimumSize(size.width(), size.height());
    else if (m_window && size.width() > 0 && size.height() > 0)
        m_window->setMinimumSize(size);
}

void WindowShell::center()
{
    if (m_api) {
        m_api->center();
        return;
    }
    if (!m_window)
        return;
    // Centres the frame geometry, decorations included, on the screen's available area, using the
    // primary screen when the window has none.
    QScreen* screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = m_window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    m_window->move(frame.topLeft());
}

bool WindowShell::startSystemMove()
{
    if (m_api)
        return m_api->startSystemMove();
    return m_window && m_window->windowHandle() && m_window->windowHandle()->startSystemMove();
}

void WindowShell::readyTrampoline(void* userData)
{
    auto* self = static_cast<WindowShell*>(userData);
    if (self->m_readyCallback) {
        // The callback is moved out and cleared before it runs, so it runs only once. A new
        // callback that it registers itself is not wiped afterwards.
        auto callback = std::move(self->m_readyCallback);
        self->m_readyCallback = nullptr;
        callback();
    }
}

void WindowShell::setWindowReadyCallback(std::function<void()> callback)
{
    m_readyCallback = std::move(callback);
    // With a host, this object is passed as userData, and the host calls readyTrampoline back.
    // Without a host, the callback runs at once if the first frame is already drawn, or otherwise
    // from markFirstFrameDrawn().
    if (m_api)
        m_api->setWindowReadyCallback(&WindowShell::readyTrampoline, this);
    else if (m_firstFrameDrawn)
        readyTrampoline(this);
}

void WindowShell::markFirstFrameDrawn()
{
    m_firstFrameDrawn = true;
    // With a host, readiness comes from the host's callback, so this only records the flag.
    if (!m_api)
        readyTrampoline(this);
}
