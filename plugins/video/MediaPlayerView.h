#pragma once

#include <kelvatra/VideoPlayerPlugin.h>

#include <QTimer>
#include <QUrl>
#include <QVideoWidget>

class QAudioOutput;
class QMediaPlayer;

// One player: a QMediaPlayer drawing into this widget, with its audio output.
//
// The media starts only once the widget's drawing is set up (its window shown and its rendering context made),
// or after a short wait when it is never shown. The media stack swaps its video sink when that context appears,
// and a swap that meets a starting pipeline or a seek stalls the video or ends it with a stream error.
class MediaPlayerView : public QVideoWidget, public kelvatra::VideoPlayer
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MediaPlayerView)
public:
    explicit MediaPlayerView(QWidget* parent = nullptr);
    ~MediaPlayerView() override;

    QWidget* videoWidget() override { return this; }
    void setEvents(kelvatra::VideoPlayerEvents events) override;
    void open(const QUrl& address, const QString& localFile) override;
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
    bool drawingReady() const;
    void startWhenDrawingReady();

    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QUrl m_address;
    QString m_localFile; // waiting for the drawing to be set up; empty once handed to the media player
    QTimer m_drawingCheck;
    int m_drawingChecksLeft = 0;
    kelvatra::VideoPlayerEvents m_events;
    bool m_initialized = false;
    bool m_playWanted = false; // play() came before the media was open
};
