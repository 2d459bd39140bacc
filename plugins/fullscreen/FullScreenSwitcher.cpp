/*
 * Switches a page's top-level window into and out of full screen, remembering for each window
 * whether it was maximised so that leaving full screen brings that state back.
 */
#include "FullScreenSwitcher.h"

#include <kelvatra/PluginEntry.h>

FullScreenSwitcher::FullScreenSwitcher(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("full_screen"));
}

void FullScreenSwitcher::setFullScreen(QWidget* window, bool fullScreen)
{
    if (!window)
        return;
    // Any child widget stands for its top-level window, so the hash key is the same whichever
    // widget of the window asks.
    window = window->window();
    if (fullScreen == window->isFullScreen())
        return;
    if (fullScreen) {
        m_wasMaximized.insert(window, window->isMaximized());
        window->showFullScreen();
        return;
    }
    // take() removes the entry; a window with none comes back normal.
    if (m_wasMaximized.take(window))
        window->showMaximized();
    else
        window->showNormal();
}

bool FullScreenSwitcher::isFullScreen(const QWidget* window) const
{
    return window && window->window()->isFullScreen();
}

extern "C" KELVATRA_PLUGIN_EXPORT QObject* kelvatra_create_plugin(QObject* parent)
{
    return new FullScreenSwitcher(parent);
}
