#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace kelvatra {

// What a player reports. Each handler may be empty; none is called once the player is being destroyed, so a
// screen can hand in handlers that touch its own members as long as it deletes the player before they go.
// Times are in milliseconds.
struct VideoPlayerEvents
{
    std::function<void(qint64 position)> positionChanged;
    std::function<void(qint64 duration)> durationChanged;
    std::function<void(bool playing)> playingChanged;
    // The media is loaded and its pictures can be drawn (turns false again only when another address opens).
    std::function<void(bool initialized)> initializedChanged;
    std::function<void(const QString& message)> errorOccurred;
};

// One video player: a network address, the transport operations and the widget that shows its pictures.
// The player is a widget of the screen that asked for it (its parent); deleting it releases the media.
class VideoPlayer
{
public:
    virtual ~VideoPlayer() = default;

    virtual QWidget* videoWidget() = 0;
    virtual void setEvents(VideoPlayerEvents events) = 0;

    // Starts playing `localFile`, a complete copy on disk of the video at `address` (which names it). The program
    // fetches videos itself, so the media stack never opens a network address on its own and every server is
    // checked against exactly the certificates the program trusts. The file must stay until the player is deleted
    // or opens another; an empty name releases the media. The initialization ends with initializedChanged(true) or
    // errorOccurred. play() before open() plays once the file is open.
    virtual void open(const QUrl& address, const QString& localFile) = 0;
    virtual QUrl address() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void seek(qint64 position) = 0;

    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
    virtual bool isPlaying() const = 0;
    virtual bool isInitialized() const = 0;

    // Looping on: the video starts again from the beginning when it reaches its end.
    virtual void setLooping(bool looping) = 0;
    virtual bool isLooping() const = 0;
    // 0 (silent) to 1 (full).
    virtual void setVolume(float volume) = 0;
    virtual float volume() const = 0;
};

// Makes players. The plugin object is a QObject implementing this interface; get it with
// qobject_cast<kelvatra::VideoPlayerPlugin*>.
class VideoPlayerPlugin
{
public:
    virtual ~VideoPlayerPlugin() = default;
    // A new player whose widget is a child of `parent`.
    virtual VideoPlayer* createPlayer(QWidget* parent) = 0;
};

} // namespace kelvatra

#define KelvatraVideoPlayerPlugin_iid "org.kelvatra.VideoPlayerPlugin/4.0"
Q_DECLARE_INTERFACE(kelvatra::VideoPlayerPlugin, KelvatraVideoPlayerPlugin_iid)
