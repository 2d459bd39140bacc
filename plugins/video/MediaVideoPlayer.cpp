/*
 * Plugin entry that gives each caller a new MediaPlayerView parented to the widget it passes,
 * keeping no record of the players it made.
 */
#include "MediaVideoPlayer.h"

#include "MediaPlayerView.h"

#include <kelvatra/PluginEntry.h>

MediaVideoPlayer::MediaVideoPlayer(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("video_player"));
}

kelvatra::VideoPlayer* MediaVideoPlayer::createPlayer(QWidget* parent)
{
    return new MediaPlayerView(parent);
}

extern "C" KELVATRA_PLUGIN_EXPORT QObject* kelvatra_create_plugin(QObject* parent)
{
    return new MediaVideoPlayer(parent);
}
