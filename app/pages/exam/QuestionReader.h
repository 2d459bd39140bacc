#pragma once

#include "model/Json.h"

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>

namespace kelvatra {
class PluginRegistrar;
class SpeechPlugin;
} // namespace kelvatra

// Reads a practice question aloud through the speech plugin: its type, its text and its options, in the language
// of the question bank. The plugin is asked for only when the first reading is wanted, so the speech stack is
// not loaded before then (and never when reading aloud is off). Without the plugin it stays silent.
class QuestionReader : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuestionReader)
public:
    explicit QuestionReader(kelvatra::PluginRegistrar* plugins, QObject* parent = nullptr);
    // Stops the reading: it belongs to the screen that goes.
    ~QuestionReader() override;

    // What is read for `question` of a bank in `languageWord` ("zh" Chinese, otherwise Uyghur).
    static QString spokenText(const Json& question, const QString& languageWord);
    static QLocale locale(const QString& languageWord);

    void read(const Json& question, const QString& languageWord);
    // Ends the reading this reader began (none other).
    void stop();

private:
    kelvatra::SpeechPlugin* speech();

    kelvatra::PluginRegistrar* m_plugins = nullptr;
    kelvatra::SpeechPlugin* m_speech = nullptr;
    QPointer<QObject> m_speechObject; // the plugin object behind m_speech, in case the registrar goes first
    bool m_lookedUp = false;
};
