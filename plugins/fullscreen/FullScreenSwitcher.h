#pragma once

#include <kelvatra/FullScreenPlugin.h>

#include <QHash>
#include <QPointer>
#include <QWidget>

// Full-screen switching for pages that ask for it (a video in a web page). Leaving full screen returns the
// window to the state it had before: maximised or normal.
class FullScreenSwitcher : public QObject, public kelvatra::FullScreenPlugin
{
    Q_OBJECT
    Q_INTERFACES(kelvatra::FullScreenPlugin)
    Q_DISABLE_COPY_MOVE(FullScreenSwitcher)
public:
    explicit FullScreenSwitcher(QObject* parent = nullptr);

    void setFullScreen(QWidget* window, bool fullScreen) override;
    bool isFullScreen(const QWidget* window) const override;

private:
    QHash<QWidget*, bool> m_wasMaximized;
};
