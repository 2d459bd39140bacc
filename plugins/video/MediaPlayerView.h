#pragma once

#include <kelvatra/VideoPlayerPlugin.h>

#include <QIODevice>
#include <QPointer>
#include <QUrl>
#include <QVideoWidget>

class QAudioOutput;
class QMediaPlayer;

// One player: a QMediaPlayer drawing into this widget, with its audio output.
class MediaPlayerView : public QVideoWidget, public kelvatra::VideoPlayer
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MediaPlayerView)
public:
    explicit MediaPlayerView(QWidget* parent = nullptr);
    ~MediaPlayerView() override;

    QWidget* videoWidget() override { return this; }
    void setEvents(kelvatra::VideoPlayerEvents events) override;
    void open(const QUrl& address, QIODevice* media) override;
    QUrl address() const override;
    void play() override;
    void pause() override;
    void seek(qint64 position) override;
    qint64 position() const override;
    qint64 duration() const override;
    bool isPlaying() const override;
    bool isInitialized() const override { return m_initialized; }
    void setLooping(bool looping) override;
    bool isLooping() const override;
    void setVolume(float volume) override;
    float volume() const override;

private:
    void setInitialized(bool initialized);
    void startMedia();

    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QPointer<QIODevice> m_media; // the video's bytes, a child of this widget
    QUrl m_address;
    kelvatra::VideoPlayerEvents m_events;
    bool m_initialized = false;
    bool m_playWanted = false; // play() came before the media could be read
};
