/*
 * Plays one local file in this widget, reporting position, duration, playing state, initialisation
 * and errors through the callbacks given to setEvents. open drops the current source and holds the
 * file back; startWhenDrawingReady, run at once and then on the timer, hands it to the player once
 * the video sink has a rendering context or the checks run out. A play() issued before that is
 * remembered in m_playWanted and honoured when the source is set.
 */
#include "MediaPlayerView.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QVideoSink>

#include <utility>

namespace {
// How often, and how many times, the drawing is looked at before the media starts anyway (2 s).
constexpr int DrawingCheckMs = 25;
constexpr int DrawingChecks = 80;
} // namespace

MediaPlayerView::MediaPlayerView(QWidget* parent) : QVideoWidget(parent)
{
    setObjectName(QStringLiteral("videoPlayer"));
    m_player = new QMediaPlayer(this);
    m_player->setObjectName(QStringLiteral("mediaPlayer"));
    m_audio = new QAudioOutput(this);
    m_player->setAudioOutput(m_audio);
    m_player->setVideoOutput(this);
    m_drawingCheck.setInterval(DrawingCheckMs);
    connect(&m_drawingCheck, &QTimer::timeout, this, &MediaPlayerView::startWhenDrawingReady);

    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        if (m_events.positionChanged)
            m_events.positionChanged(position);
    });
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 duration) {
        if (m_events.durationChanged)
            m_events.durationChanged(duration);
    });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
        if (m_events.playingChanged)
            m_events.playingChanged(state == QMediaPlayer::PlayingState);
    });
    // Initialised once the media is loaded or further along; no media, loading, stalled or invalid
    // media leave the flag as it is, so only open() sets it back to false.
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        switch (status) {
        case QMediaPlayer::LoadedMedia:
        case QMediaPlayer::BufferingMedia:
        case QMediaPlayer::BufferedMedia:
        case QMediaPlayer::EndOfMedia:
            setInitialized(true);
            break;
        case QMediaPlayer::NoMedia:
        case QMediaPlayer::LoadingMedia:
        case QMediaPlayer::StalledMedia:
        case QMediaPlayer::InvalidMedia:
            break;
        }
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& message) {
        if (m_events.errorOccurred)
            m_events.errorOccurred(message);
    });
}

MediaPlayerView::~MediaPlayerView()
{
    // The media player's destructor still delivers frames and state changes: nobody outside hears them any
    // more, and the player goes while this widget (its video output) still stands.
    m_events = {};
    disconnect(m_player, nullptr, this, nullptr);
    m_player->stop();
    delete m_player;
    m_player = nullptr;
}

void MediaPlayerView::setEvents(kelvatra::VideoPlayerEvents events)
{
    m_events = std::move(events);
}

void MediaPlayerView::open(const QUrl& address, const QString& localFile)
{
    setInitialized(false);
    m_address = address;
    m_localFile = localFile;
    // The old source is dropped at once, so nothing of the previous media plays while the new file
    // waits.
    m_player->setSource(QUrl());
    m_drawingCheck.stop();
    // With no local file nothing is loaded; only the address is kept, for address() to return.
    if (localFile.isEmpty())
        return;
    m_drawingChecksLeft = DrawingChecks;
    startWhenDrawingReady();
}

bool MediaPlayerView::drawingReady() const
{
    return videoSink() && videoSink()->rhi();
}

void MediaPlayerView::startWhenDrawingReady()
{
    if (m_localFile.isEmpty()) {
        m_drawingCheck.stop();
        return;
    }
    // Post-decrement: starting at 80, the immediate call and the next 79 ticks wait, and the tick
    // after about 2 s hands the file over even without drawing; once drawing is ready the file
    // goes at that check.
    if (!drawingReady() && m_drawingChecksLeft-- > 0) {
        if (!m_drawingCheck.isActive())
            m_drawingCheck.start();
        return;
    }
    m_drawingCheck.stop();
    // Emptying m_localFile marks the file as handed over, so a later tick stops the timer without
    // setting the source again.
    const QString file = std::exchange(m_localFile, QString());
    m_player->setSource(QUrl::fromLocalFile(file));
    // m_playWanted stays set after the media starts, so a later open() also starts playing unless
    // pause() came between.
    if (m_playWanted)
        m_player->play();
}

QUrl MediaPlayerView::address() const
{
    return m_address;
}

void MediaPlayerView::play()
{
    m_playWanted = true;
    // Without a source, playing waits for startWhenDrawingReady.
    if (!m_player->source().isEmpty())
        m_player->play();
}

void MediaPlayerView::pause()
{
    m_playWanted = false;
    m_player->pause();
}

void MediaPlayerView::seek(qint64 position)
{
    m_player->setPosition(position);
}

qint64 MediaPlayerView::position() const
{
    return m_player->position();
}

qint64 MediaPlayerView::duration() const
{
    return m_player->duration();
}

bool MediaPlayerView::isPlaying() const
{
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}

void MediaPlayerView::setLooping(bool looping)
{
    m_player->setLoops(looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
}

bool MediaPlayerView::isLooping() const
{
    return m_player->loops() == QMediaPlayer::Infinite;
}

void MediaPlayerView::setVolume(float volume)
{
    // Clamped to 0..1: 1.5 becomes 1.0 and -0.2 becomes 0.
    m_audio->setVolume(qBound(0.0f, volume, 1.0f));
}

float MediaPlayerView::volume() const
{
    return m_audio->volume();
}

void MediaPlayerView::setInitialized(bool initialized)
{
    // The callback runs only on a change, so repeated buffering statuses report once.
    if (m_initialized == initialized)
        return;
    m_initialized = initialized;
    if (m_events.initializedChanged)
        m_events.initializedChanged(initialized);
}
