#pragma once

#include <QObject>
#include <QUrl>

class QWidget;

namespace kelvatra {

// Plays a video from a network address inside a widget the app places in its screen.
class VideoPlayerPlugin : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // A new player view; the caller owns it (it is parented to `parent`).
    virtual QWidget* createPlayer(QWidget* parent) = 0;
};

} // namespace kelvatra
