#include "SpeechWorker.h"

#include <QLoggingCategory>
#include <QTextToSpeech>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcSpeech)

namespace {
const QString EngineName = QStringLiteral("speechd");

// How espeak-ng names the voice of a language; used where the engine files the voice under no locale.
QString voiceNamePrefix(QLocale::Language language)
{
    switch (language) {
    case QLocale::Chinese:
        return QStringLiteral("Chinese (Mandarin");
    case QLocale::Uyghur:
        return QStringLiteral("Uyghur");
    default:
        return QLocale::languageToString(language);
    }
}

// The plain voice of a language rather than one of its variants ("Uyghur" before "Uyghur+Max").
std::optional<QVoice> plainestVoice(const QList<QVoice>& voices, const QString& prefix)
{
    std::optional<QVoice> best;
    for (const QVoice& voice : voices) {
        if (!prefix.isEmpty() && !voice.name().startsWith(prefix))
            continue;
        if (!voice.name().contains(u'+'))
            return voice;
        if (!best)
            best = voice;
    }
    return best;
}
} // namespace

SpeechWorker::SpeechWorker(std::shared_ptr<std::atomic<quint64>> latest, QObject* parent)
    : QObject(parent), m_latest(std::move(latest))
{
}

SpeechWorker::~SpeechWorker() = default;

bool SpeechWorker::ensureEngine()
{
    if (m_engine || m_engineFailed)
        return m_engine && !m_engineFailed;
    if (!QTextToSpeech::availableEngines().contains(EngineName)) {
        qCWarning(lcSpeech) << "no speech-dispatcher engine for Qt Text-to-Speech; reading aloud stays silent";
        m_engineFailed = true;
        Q_EMIT engineAnswered(false);
        return false;
    }
    // Connects to the speech daemon (starting it when the system does so): this may take long or never end,
    // which is why it happens on this thread.
    m_engine = new QTextToSpeech(EngineName, this);
    if (m_engine->state() == QTextToSpeech::Error) {
        qCWarning(lcSpeech) << "the speech daemon cannot be reached; reading aloud stays silent";
        m_engineFailed = true;
        Q_EMIT engineAnswered(false);
        return false;
    }
    connect(m_engine, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        if (state == QTextToSpeech::Error && !m_errorLogged) {
            m_errorLogged = true;
            qCWarning(lcSpeech) << "the speech engine reports an error (no sound device?); reading stays silent";
        }
        Q_EMIT speakingChanged(state == QTextToSpeech::Speaking);
    });
    Q_EMIT engineAnswered(true);
    return true;
}

bool SpeechWorker::findVoice(const QLocale& language)
{
    const QString prefix = voiceNamePrefix(language.language());
    // A locale of the language the engine knows ("ug" becomes Uyghur).
    const QList<QLocale> locales = m_engine->availableLocales();
    for (const QLocale& locale : locales) {
        if (locale.language() != language.language())
            continue;
        m_engine->setLocale(locale);
        if (const std::optional<QVoice> voice = plainestVoice(m_engine->availableVoices(), QString())) {
            m_voices.insert(language.language(), {locale, *voice});
            return true;
        }
    }
    // espeak-ng calls Mandarin "cmn", a code this Qt does not turn into a language: such voices are listed under
    // no language, and only their names say which they are.
    for (const QLocale& locale : locales) {
        if (locale.language() != QLocale::C && locale.language() != QLocale::AnyLanguage)
            continue;
        m_engine->setLocale(locale);
        if (const std::optional<QVoice> voice = plainestVoice(m_engine->availableVoices(), prefix)) {
            m_voices.insert(language.language(), {locale, *voice});
            return true;
        }
    }
    return false;
}

bool SpeechWorker::useVoiceFor(const QLocale& language)
{
    const int wanted = language.language();
    if (m_missing.contains(wanted))
        return false;
    if (!m_voices.contains(wanted) && !findVoice(language)) {
        m_missing.insert(wanted);
        m_current = QLocale::AnyLanguage;
        qCWarning(lcSpeech).noquote() << "no voice for" << QLocale::languageToString(language.language())
                                      << "; questions in it are not read aloud";
        return false;
    }
    if (m_current != wanted) {
        const Choice& choice = m_voices[wanted];
        m_engine->setLocale(choice.locale);
        m_engine->setVoice(choice.voice);
        m_current = wanted;
    }
    return true;
}

void SpeechWorker::say(quint64 request, const QString& text, const QLocale& language)
{
    if (request != m_latest->load() || !ensureEngine())
        return;
    // Connecting may have taken a while: the learner may have asked for something else meanwhile.
    if (request != m_latest->load() || !useVoiceFor(language))
        return;
    m_engine->stop(); // what was being read ends before the new text begins
    m_engine->say(text);
}

void SpeechWorker::stop()
{
    // Nothing was ever read without an engine: no need to start one just to be quiet.
    if (m_engine && !m_engineFailed)
        m_engine->stop();
}
