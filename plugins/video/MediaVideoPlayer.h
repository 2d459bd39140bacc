#pragma once

#include <kelvatra/VideoPlayerPlugin.h>

// Video playback through Qt Multimedia. Only this library links the media stack, so the program maps it
// into memory when a video screen first asks for a player.
class MediaVideoPlayer : public QObject, public kelvatra::VideoPlayerPlugin
{
    Q_OBJECT
    Q_INTERFACES(kelvatra::VideoPlayerPlugin)
    Q_DISABLE_COPY_MOVE(MediaVideoPlayer)
public:
    explicit MediaVideoPlayer(QObject* parent = nullptr);
    kelvatra::VideoPlayer* createPlayer(QWidget* parent) override;
};
