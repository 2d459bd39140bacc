#include "MediaVideoPlayer.h"

#include <kelvatra/PluginEntry.h>

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QVideoWidget>

MediaVideoPlayer::MediaVideoPlayer(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("video_player"));
}

QWidget* MediaVideoPlayer::createPlayer(QWidget* parent)
{
    // The player and its audio output are children of the view: whatever the player's frame signals touch
    // lives at least as long as the player itself.
    auto* view = new QVideoWidget(parent);
    auto* player = new QMediaPlayer(view);
    player->setObjectName(QStringLiteral("mediaPlayer"));
    auto* audio = new QAudioOutput(view);
    player->setAudioOutput(audio);
    player->setVideoOutput(view);
    return view;
}

extern "C" KELVATRA_PLUGIN_EXPORT QObject* kelvatra_create_plugin(QObject* parent)
{
    return new MediaVideoPlayer(parent);
}
