#pragma once

#include <QLocale>
#include <QObject>
#include <QString>

#include <functional>

namespace kelvatra {

// What the speech engine reports, on the interface thread. Each handler may be empty; none is called once the
// plugin is being destroyed.
struct SpeechEvents
{
    // Reading began (true) or ended, was stopped or failed (false).
    std::function<void(bool speaking)> speakingChanged;
};

// Reads texts aloud. The plugin object is a QObject implementing this interface; get it with
// qobject_cast<kelvatra::SpeechPlugin*>. Every call returns at once: the engine is driven off the interface
// thread, so a speech daemon that does not answer never holds a click. Without a voice for the language or
// without a working engine the plugin stays silent and says why once in the log.
class SpeechPlugin
{
public:
    virtual ~SpeechPlugin() = default;

    // Starts reading `text` in `language` (Chinese or Uyghur), ending whatever was being read.
    virtual void say(const QString& text, const QLocale& language) = 0;
    // Ends the reading, and any reading asked for before that has not begun yet.
    virtual void stop() = 0;
    virtual void setEvents(SpeechEvents events) = 0;
};

} // namespace kelvatra

#define KelvatraSpeechPlugin_iid "org.kelvatra.SpeechPlugin/1.0"
Q_DECLARE_INTERFACE(kelvatra::SpeechPlugin, KelvatraSpeechPlugin_iid)
