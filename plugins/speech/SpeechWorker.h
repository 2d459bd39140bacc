#pragma once

#include <QHash>
#include <QLocale>
#include <QObject>
#include <QSet>
#include <QVoice>

#include <atomic>
#include <memory>

class QTextToSpeech;

// Lives on the speech thread and owns the engine. Every call into Qt Text-to-Speech, and through it into the
// speech daemon (which may not answer at all, for example when it was started without a sound device), happens
// here and never on the interface thread.
class SpeechWorker : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SpeechWorker)
public:
    // `latest` holds the number of the newest request; a request that is older when its turn comes is dropped,
    // so a daemon that answers late reads only what the learner last asked for.
    explicit SpeechWorker(std::shared_ptr<std::atomic<quint64>> latest, QObject* parent = nullptr);
    ~SpeechWorker() override;

    void say(quint64 request, const QString& text, const QLocale& language);
    void stop();

Q_SIGNALS:
    // The engine has answered its first call, usable or not.
    void engineAnswered(bool usable);
    void speakingChanged(bool speaking);

private:
    bool ensureEngine();
    bool useVoiceFor(const QLocale& language);
    bool findVoice(const QLocale& language);

    struct Choice
    {
        QLocale locale; // the engine's locale under which the voice is listed
        QVoice voice;
    };

    std::shared_ptr<std::atomic<quint64>> m_latest;
    QTextToSpeech* m_engine = nullptr;
    bool m_engineFailed = false;
    bool m_errorLogged = false;
    QHash<int, Choice> m_voices;          // by QLocale::Language
    QSet<int> m_missing;                  // languages without a voice (said once in the log)
    int m_current = QLocale::AnyLanguage; // the language the engine is set to
};
