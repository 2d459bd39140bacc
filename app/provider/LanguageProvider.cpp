#include "LanguageProvider.h"

#include "services/CommonServices.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"

#include <QLocale>
#include <QTimer>

LanguageProvider::LanguageProvider(QObject* parent) : QObject(parent)
{
    // Started, not awaited: the first frame is drawn in Uyghur and switches once the store has been read.
    QTimer::singleShot(0, this, &LanguageProvider::_intLanguage);
}

Qt::LayoutDirection LanguageProvider::textDirection() const
{
    // From the locale's own script, not from a list of right-to-left languages. Qt knows Uyghur as "ug";
    // the interface code "uz" stands for it.
    const QLocale qtLocale(isChinese() ? QStringLiteral("zh_CN") : QStringLiteral("ug_CN"));
    return qtLocale.textDirection();
}

void LanguageProvider::setLocale(const QString& locale)
{
    if (locale == m_locale)
        return;
    m_locale = locale;
    Q_EMIT changed();
}

void LanguageProvider::_intLanguage()
{
    setLocale(CommonServices::storedLanguageIsChinese() ? QStringLiteral("zh") : QStringLiteral("uz"));
}
