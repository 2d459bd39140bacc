#include "SpeechDispatcherVoice.h"

#include "SpeechWorker.h"

#include <kelvatra/PluginEntry.h>

#include <QLoggingCategory>
#include <QThread>
#include <QTimer>

Q_LOGGING_CATEGORY(lcSpeech, "kelvatra.speech")

SpeechDispatcherVoice::SpeechDispatcherVoice(QObject* parent)
    : QObject(parent), m_latest(std::make_shared<std::atomic<quint64>>(0))
{
    setObjectName(QStringLiteral("speech"));
    m_answerTimer = new QTimer(this);
    m_answerTimer->setSingleShot(true);
    m_answerTimer->setInterval(AnswerTimeoutMs);
    connect(m_answerTimer, &QTimer::timeout, this, [this] {
        m_waitReported = true;
        qCWarning(lcSpeech) << "the speech daemon has not answered for" << AnswerTimeoutMs / 1000
                            << "s; reading aloud stays silent until it does";
    });
}

SpeechDispatcherVoice::~SpeechDispatcherVoice()
{
    m_events = {};
    if (!m_thread)
        return;
    // Whatever is still queued is dropped; what is being read ends.
    m_latest->store(++m_requests);
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker] { worker->stop(); }, Qt::QueuedConnection);
    m_thread->quit();
    if (m_thread->wait(ShutdownWaitMs)) {
        delete m_thread; // the worker went with the end of its thread
        return;
    }
    // The daemon holds the thread in a call that does not return. Deleting a running thread would end the
    // program; it is left to end with the process instead.
    qCWarning(lcSpeech) << "the speech daemon does not answer; its thread is left to end with the program";
    // Should the daemon let go after all, the thread object goes with the end of the thread.
    QThread* thread = m_thread;
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    if (thread->isFinished())
        thread->deleteLater();
}

void SpeechDispatcherVoice::startThread()
{
    if (m_thread)
        return;
    m_thread = new QThread();
    m_thread->setObjectName(QStringLiteral("speech"));
    m_worker = new SpeechWorker(m_latest);
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &SpeechWorker::engineAnswered, this, [this](bool) {
        m_answered = true;
        m_answerTimer->stop();
    });
    connect(m_worker, &SpeechWorker::speakingChanged, this, [this](bool speaking) {
        if (m_events.speakingChanged)
            m_events.speakingChanged(speaking);
    });
    m_thread->start();
}

void SpeechDispatcherVoice::say(const QString& text, const QLocale& language)
{
    if (text.trimmed().isEmpty())
        return;
    startThread();
    const quint64 request = ++m_requests;
    m_latest->store(request);
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, request, text, language] { worker->say(request, text, language); },
        Qt::QueuedConnection);
    if (!m_answered && !m_waitReported && !m_answerTimer->isActive())
        m_answerTimer->start();
}

void SpeechDispatcherVoice::stop()
{
    if (!m_thread)
        return;
    m_latest->store(++m_requests);
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker] { worker->stop(); }, Qt::QueuedConnection);
}

void SpeechDispatcherVoice::setEvents(kelvatra::SpeechEvents events)
{
    m_events = std::move(events);
}

extern "C" KELVATRA_PLUGIN_EXPORT QObject* kelvatra_create_plugin(QObject* parent)
{
    return new SpeechDispatcherVoice(parent);
}
