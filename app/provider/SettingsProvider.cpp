#include "SettingsProvider.h"

#include "services/CommonServices.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"

#include <QTimer>

SettingsProvider::SettingsProvider(QObject* parent) : QObject(parent)
{
    QTimer::singleShot(0, this, &SettingsProvider::initFontFamily);
}

void SettingsProvider::setFontSize(double value)
{
    m_fontSize = value;
    Q_EMIT changed();
}

void SettingsProvider::setExamAudio(bool value)
{
    // Kept, so a learner who does not want questions read aloud turns it off once, not at every start.
    Storage::setData(StoreKeys::ExamAudio, value);
    m_examAudio = value;
    Q_EMIT changed();
}

void SettingsProvider::setExamNixt(bool value)
{
    Storage::setData(StoreKeys::ExamNixt, value);
    m_examNixt = value;
    Q_EMIT changed();
}

void SettingsProvider::setFontFamily(const QString& locale)
{
    m_fontFamily = QString::fromLatin1(locale == QLatin1String("uz") ? UyghurFontFamily : ChineseFontFamily);
    Q_EMIT changed();
}

void SettingsProvider::initFontFamily()
{
    setFontFamily(CommonServices::storedLanguageIsChinese() ? QStringLiteral("zh") : QStringLiteral("uz"));

    const Json examNixt = Storage::getData(StoreKeys::ExamNixt);
    if (examNixt.is_boolean())
        m_examNixt = examNixt.get<bool>(); // no notification of its own
    else
        Storage::setData(StoreKeys::ExamNixt, true); // absent (or unusable): the default is stored

    const Json examAudio = Storage::getData(StoreKeys::ExamAudio);
    if (examAudio.is_boolean())
        m_examAudio = examAudio.get<bool>(); // no notification of its own, like examNixt
}
