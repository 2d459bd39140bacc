#pragma once

#include <QObject>

class QWidget;

namespace kelvatra {

// Switches the main window in and out of full screen for pages that ask for it.
class FullScreenPlugin
{
public:
    virtual ~FullScreenPlugin() = default;
    virtual void setFullScreen(QWidget* window, bool fullScreen) = 0;
    virtual bool isFullScreen(const QWidget* window) const = 0;
};

} // namespace kelvatra

#define KelvatraFullScreenPlugin_iid "org.kelvatra.FullScreenPlugin/1.0"
Q_DECLARE_INTERFACE(kelvatra::FullScreenPlugin, KelvatraFullScreenPlugin_iid)
