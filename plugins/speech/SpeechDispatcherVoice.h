#pragma once

#include <kelvatra/SpeechPlugin.h>

#include <atomic>
#include <memory>

class QThread;
class QTimer;
class SpeechWorker;

// Reading aloud through Qt Text-to-Speech and speech-dispatcher (espeak-ng has Mandarin and Uyghur voices).
// Only this library links the speech stack, so the program maps it when a screen first wants something read.
// The engine lives on a thread of its own, started with the first reading: a daemon that hangs delays only the
// reading, never the interface. When it has not answered after AnswerTimeoutMs the log says so once.
class SpeechDispatcherVoice : public QObject, public kelvatra::SpeechPlugin
{
    Q_OBJECT
    Q_INTERFACES(kelvatra::SpeechPlugin)
    Q_DISABLE_COPY_MOVE(SpeechDispatcherVoice)
public:
    static constexpr int AnswerTimeoutMs = 5000;
    // How long the end of the run waits for the speech thread before leaving it to the end of the process.
    static constexpr int ShutdownWaitMs = 1000;

    explicit SpeechDispatcherVoice(QObject* parent = nullptr);
    ~SpeechDispatcherVoice() override;

    void say(const QString& text, const QLocale& language) override;
    void stop() override;
    void setEvents(kelvatra::SpeechEvents events) override;

private:
    void startThread();

    std::shared_ptr<std::atomic<quint64>> m_latest;
    quint64 m_requests = 0;
    QThread* m_thread = nullptr;
    SpeechWorker* m_worker = nullptr;
    QTimer* m_answerTimer = nullptr;
    bool m_answered = false;
    bool m_waitReported = false; // the log has said once that the daemon does not answer
    kelvatra::SpeechEvents m_events;
};
