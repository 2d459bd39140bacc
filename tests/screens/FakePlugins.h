/*
 * Test code builds a FakeRegistrar, whose three plugin members are what its name lookup hands out,
 * so the screens get these fakes instead of real plugins. The video and web plugins create a
 * widget as a child of the parent they are given and keep a QPointer to it, so a test reaches the
 * newest one through last() even after the screen has made several. The screens register callbacks
 * through setEvents, and the test drives them: initialize() and report() on a FakePlayer fire the
 * callbacks a real player would fire. The lists (plays, seeks, loads, requests) keep each call for
 * the test to check.
 */
#pragma once

// Stand-ins for the video-player and web-view plugins: they record what the screens ask of them and report what
// the test tells them to, so the screens can be driven on the offscreen platform without a media stack or a web
// engine.

#include <kelvatra/FullScreenPlugin.h>
#include <kelvatra/PluginRegistrar.h>
#include <kelvatra/VideoPlayerPlugin.h>
#include <kelvatra/WebViewPlugin.h>

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace content_test {

class FakePlayer : public QWidget, public kelvatra::VideoPlayer
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    QWidget* videoWidget() override { return this; }
    void setEvents(kelvatra::VideoPlayerEvents events) override { m_events = std::move(events); }
    // Only stores the address and file; nothing is initialized or reported until the test calls
    // initialize() or report().
    void open(const QUrl& address, const QString& localFile) override
    {
        m_address = address;
        m_localFile = localFile;
    }
    // The copy on disk the screen handed over.
    const QString& localFile() const { return m_localFile; }
    QUrl address() const override { return m_address; }
    // Each call adds to plays, even when already playing, and fires playingChanged through
    // setPlaying.
    void play() override
    {
        setPlaying(true);
        ++plays;
    }
    void pause() override { setPlaying(false); }
    // Records the position and reports it with the unchanged duration, so only positionChanged
    // fires.
    void seek(qint64 position) override
    {
        seeks.append(position);
        report(position, m_duration);
    }
    qint64 position() const override { return m_position; }
    qint64 duration() const override { return m_duration; }
    bool isPlaying() const override { return m_playing; }
    bool isInitialized() const override { return m_initialized; }
    void setLooping(bool looping) override { m_looping = looping; }
    bool isLooping() const override { return m_looping; }
    void setVolume(float volume) override { m_volume = volume; }
    float volume() const override { return m_volume; }

    // What the media would report.
    void initialize()
    {
        m_initialized = true;
        if (m_events.initializedChanged)
            m_events.initializedChanged(true);
    }
    // durationChanged fires only when the duration differs: from a duration of 0, report(5000,
    // 60000) fires both callbacks, and a following report(6000, 60000) fires only positionChanged.
    void report(qint64 position, qint64 duration)
    {
        m_position = position;
        if (duration != m_duration) {
            m_duration = duration;
            if (m_events.durationChanged)
                m_events.durationChanged(duration);
        }
        if (m_events.positionChanged)
            m_events.positionChanged(position);
    }

    int plays = 0;
    QList<qint64> seeks;

private:
    void setPlaying(bool playing)
    {
        m_playing = playing;
        if (m_events.playingChanged)
            m_events.playingChanged(playing);
    }

    kelvatra::VideoPlayerEvents m_events;
    QUrl m_address;
    QString m_localFile;
    qint64 m_position = 0;
    qint64 m_duration = 0;
    bool m_playing = false;
    bool m_initialized = false;
    bool m_looping = false;
    // The volume a screen reads before it sets one.
    float m_volume = 0.5f;
};

class FakeVideoPlugin : public QObject, public kelvatra::VideoPlayerPlugin
{
    Q_OBJECT
    Q_INTERFACES(kelvatra::VideoPlayerPlugin)
public:
    kelvatra::VideoPlayer* createPlayer(QWidget* parent) override
    {
        auto* player = new FakePlayer(parent);
        players.append(player);
        return player;
    }
    // Null when no player has been made or the newest one has been deleted, since its QPointer is
    // then cleared.
    FakePlayer* last() const { return players.isEmpty() ? nullptr : players.last().data(); }
    QList<QPointer<FakePlayer>> players;
};

class FakeWebView : public QWidget, public kelvatra::WebView
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    QWidget* widget() override { return this; }
    void setEvents(kelvatra::WebViewEvents events) override { m_events = std::move(events); }
    // An address that isLoadable refuses is not added to loads, so loads holds only accepted
    // addresses.
    bool load(const QUrl& address) override
    {
        if (!kelvatra::WebViewPlugin::isLoadable(address))
            return false;
        loads.append(address);
        return true;
    }
    QUrl address() const override { return loads.isEmpty() ? QUrl() : loads.last(); }
    // Lets a test call the screen's callbacks directly, as a page finishing would.
    const kelvatra::WebViewEvents& events() const { return m_events; }
    QList<QUrl> loads;

private:
    kelvatra::WebViewEvents m_events;
};

class FakeWebPlugin : public QObject, public kelvatra::WebViewPlugin
{
    Q_OBJECT
    Q_INTERFACES(kelvatra::WebViewPlugin)
public:
    kelvatra::WebView* createView(QWidget* parent) override
    {
        auto* view = new FakeWebView(parent);
        views.append(view);
        return view;
    }
    FakeWebView* last() const { return views.isEmpty() ? nullptr : views.last().data(); }
    QList<QPointer<FakeWebView>> views;
};

class FakeFullScreen : public QObject, public kelvatra::FullScreenPlugin
{
    Q_OBJECT
    Q_INTERFACES(kelvatra::FullScreenPlugin)
public:
    // The widget is ignored; every request is kept in order.
    void setFullScreen(QWidget*, bool fullScreen) override { requests.append(fullScreen); }
    // The answer is the latest request for any widget, and false before any request.
    bool isFullScreen(const QWidget*) const override { return !requests.isEmpty() && requests.last(); }
    QList<bool> requests;
};

class FakeRegistrar : public kelvatra::PluginRegistrar
{
public:
    FakeRegistrar()
    {
        m_plugins.insert(QString::fromLatin1(kelvatra::PluginNames::VideoPlayer), &video);
        m_plugins.insert(QString::fromLatin1(kelvatra::PluginNames::WebView), &web);
        m_plugins.insert(QString::fromLatin1(kelvatra::PluginNames::FullScreen), &fullScreen);
    }
    // An unknown name gives nullptr, the default of QHash::value.
    QObject* plugin(const QString& name) override { return m_plugins.value(name); }
    QStringList names() const override { return m_plugins.keys(); }

    FakeVideoPlugin video;
    FakeWebPlugin web;
    FakeFullScreen fullScreen;

private:
    // Points at this object's own members, so the pointers last as long as the registrar does.
    QHash<QString, QObject*> m_plugins;
};

} // namespace content_test
