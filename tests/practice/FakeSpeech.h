#pragma once

// A stand-in for the speech plugin: it keeps what the screen hands to the engine (the texts, their language and
// every stop), and what would be heard now, so a test can follow the reading without a speech daemon.

#include <kelvatra/PluginRegistrar.h>
#include <kelvatra/SpeechPlugin.h>

#include <QLocale>
#include <QObject>
#include <QStringList>

namespace practice_test {

class FakeSpeech : public QObject, public kelvatra::SpeechPlugin
{
    Q_OBJECT
    Q_INTERFACES(kelvatra::SpeechPlugin)
public:
    void say(const QString& text, const QLocale& language) override
    {
        calls.append(QStringLiteral("say"));
        texts.append(text);
        languages.append(language.language());
        reading = text;
    }
    void stop() override
    {
        calls.append(QStringLiteral("stop"));
        reading.clear();
    }
    void setEvents(kelvatra::SpeechEvents) override {}

    void clear()
    {
        calls.clear();
        texts.clear();
        languages.clear();
        reading.clear();
    }

    QStringList calls;                  // "say" and "stop" in order
    QStringList texts;                  // the text of each "say"
    QList<QLocale::Language> languages; // its language
    QString reading;                    // what would be heard now ("" when quiet)
};

// Hands out the speech stand-in and counts how often a screen asked for it.
class SpeechRegistrar : public kelvatra::PluginRegistrar
{
public:
    QObject* plugin(const QString& name) override
    {
        if (name != QLatin1String(kelvatra::PluginNames::Speech))
            return nullptr;
        ++lookups;
        return &speech;
    }
    QStringList names() const override { return {QString::fromLatin1(kelvatra::PluginNames::Speech)}; }

    FakeSpeech speech;
    int lookups = 0;
};

} // namespace practice_test
