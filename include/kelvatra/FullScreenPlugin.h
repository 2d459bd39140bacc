#pragma once

#include <QObject>

class QWidget;

namespace kelvatra {

// Switches the main window in and out of full screen for pages that ask for it.
class FullScreenPlugin : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void setFullScreen(QWidget* window, bool fullScreen) = 0;
    virtual bool isFullScreen(const QWidget* window) const = 0;
};

} // namespace kelvatra
