#pragma once

#include <QObject>
#include <QUrl>

class QWidget;

namespace kelvatra {

// Plays a video from a network address inside a widget the app places in its screen.
class VideoPlayerPlugin
{
public:
    virtual ~VideoPlayerPlugin() = default;
    // A new player view, parented to `parent`.
    virtual QWidget* createPlayer(QWidget* parent) = 0;
};

} // namespace kelvatra

#define KelvatraVideoPlayerPlugin_iid "org.kelvatra.VideoPlayerPlugin/1.0"
Q_DECLARE_INTERFACE(kelvatra::VideoPlayerPlugin, KelvatraVideoPlayerPlugin_iid)
