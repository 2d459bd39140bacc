#include "QuestionReader.h"

#include "ExamPage.h"
#include "model/JsonMember.h"
#include "model/JsonNumber.h"

#include <kelvatra/PluginRegistrar.h>
#include <kelvatra/SpeechPlugin.h>

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcReadAloud, "kelvatra.readaloud")

namespace {
constexpr int TrueFalseType = 3;

// The reader whose text the engine reads now. The engine is one for the run: a screen that goes after the next
// one has begun reading (the router deletes pages later) must not silence it.
const QuestionReader* speaking = nullptr;

// A true/false question may name its options by the marks on screen; read, they mean nothing.
QString spokenOption(const QString& name, bool chinese)
{
    const QString mark = name.trimmed();
    if (mark == QStringLiteral("√") || mark == QStringLiteral("✓") || mark == QStringLiteral("✔"))
        return chinese ? QStringLiteral("正确") : QStringLiteral("توغرا");
    if (mark == QStringLiteral("×") || mark == QStringLiteral("✗") || mark == QStringLiteral("✘"))
        return chinese ? QStringLiteral("错误") : QStringLiteral("خاتا");
    return mark;
}
} // namespace

QuestionReader::QuestionReader(kelvatra::PluginRegistrar* plugins, QObject* parent)
    : QObject(parent), m_plugins(plugins)
{
}

QuestionReader::~QuestionReader()
{
    stop();
}

QLocale QuestionReader::locale(const QString& languageWord)
{
    return languageWord == QLatin1String("zh") ? QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China)
                                               : QLocale(QLocale::Uyghur, QLocale::ArabicScript, QLocale::China);
}

QString QuestionReader::spokenText(const Json& question, const QString& languageWord)
{
    const bool chinese = languageWord == QLatin1String("zh");
    // Each part is a sentence of its own, so the voice pauses between them.
    const QString stop = chinese ? QStringLiteral("。") : QStringLiteral(".");
    const QString comma = chinese ? QStringLiteral("，") : QStringLiteral("، ");
    QStringList parts;
    const Json& type = JsonText::memberOf(question, "type");
    const QString typeName = ExamPage::examType(type, chinese);
    if (!typeName.isEmpty())
        parts.append(typeName);
    const QString title = JsonText::displayTextAt(question, "title").simplified();
    if (!title.isEmpty())
        parts.append(title);
    const bool trueFalse = JsonNumber::integerOf(type) == TrueFalseType;
    const Json& options = JsonText::memberOf(question, "testList");
    if (options.is_array()) {
        for (const Json& option : options) {
            QString name = JsonText::displayTextAt(option, "name").simplified();
            if (trueFalse)
                name = spokenOption(name, chinese);
            if (name.isEmpty())
                continue;
            const QString key = JsonText::stringAt(option, "key").trimmed();
            parts.append(key.isEmpty() ? name : key + comma + name);
        }
    }
    QString text;
    for (const QString& part : parts) {
        text += part;
        // A part that already ends a sentence gets no second full stop.
        if (!part.endsWith(u'。') && !part.endsWith(u'.') && !part.endsWith(u'？') && !part.endsWith(u'?') &&
            !part.endsWith(u'؟'))
            text += stop;
        if (!chinese)
            text += u' ';
    }
    return text.trimmed();
}

kelvatra::SpeechPlugin* QuestionReader::speech()
{
    if (m_lookedUp)
        return m_speechObject ? m_speech : nullptr;
    m_lookedUp = true;
    QObject* plugin = m_plugins ? m_plugins->plugin(QString::fromLatin1(kelvatra::PluginNames::Speech)) : nullptr;
    m_speech = qobject_cast<kelvatra::SpeechPlugin*>(plugin);
    m_speechObject = m_speech ? plugin : nullptr;
    static bool reported = false; // one line for the run, not one per opened screen
    if (!m_speech && !reported) {
        reported = true;
        qCInfo(lcReadAloud) << "no speech plugin; questions are not read aloud";
    }
    return m_speech;
}

void QuestionReader::read(const Json& question, const QString& languageWord)
{
    const QString text = spokenText(question, languageWord);
    kelvatra::SpeechPlugin* engine = speech();
    if (!engine)
        return;
    if (text.isEmpty()) {
        stop();
        return;
    }
    engine->say(text, locale(languageWord));
    speaking = this;
}

void QuestionReader::stop()
{
    // Only what this reader began is ended; nothing was read before the plugin was first asked for, so there is
    // no need to load it to be quiet.
    if (speaking != this)
        return;
    speaking = nullptr;
    if (m_speech && m_speechObject)
        m_speech->stop();
}
