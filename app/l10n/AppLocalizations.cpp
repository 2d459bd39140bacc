/*
 * Resolves an interface locale name to one of two static text sets by its leading language code,
 * and builds the delegate's support test and loader on that lookup. of() always returns a set: an
 * unknown code is logged as critical and answered with the Uyghur set.
 */
#include "AppLocalizations.h"

#include "language/AppLocalizationsUy.h"
#include "language/AppLocalizationsZh.h"

#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcL10n, "kelvatra.l10n")

namespace {
// Both sets live for the whole program, so the references that of() hands out stay valid.
const AppLocalizationsUy g_uyghur;
const AppLocalizationsZh g_chinese;
} // namespace

QString languageCodeOf(const QString& locale)
{
    // Cuts at the first '-', '_', '@' or '.', then lowercases: "zh-Hans-CN" gives "zh" and "UZ_cn"
    // gives "uz". An empty locale gives an empty code, which no supported entry matches.
    const qsizetype end = locale.indexOf(QRegularExpression(QStringLiteral("[-_@.]")));
    return (end < 0 ? locale : locale.left(end)).toLower();
}

bool AppLocalizationsDelegate::isSupported(const QString& locale)
{
    const QString code = languageCodeOf(locale);
    for (const char* supported : SupportedTextLanguages) {
        if (code == QLatin1String(supported))
            return true;
    }
    return false;
}

LookupResult lookupAppLocalizations(const QString& locale)
{
    const QString code = languageCodeOf(locale);
    // Must stay in step with SupportedTextLanguages, which isSupported() reads; a code listed
    // there but not handled here reaches the error branch.
    if (code == QLatin1String("uz"))
        return {&g_uyghur, {}};
    if (code == QLatin1String("zh"))
        return {&g_chinese, {}};
    return {nullptr, QStringLiteral("AppLocalizations: unsupported locale \"") + locale +
                         QStringLiteral("\". The text sets were generated without this language; the generation "
                                        "of the localized text sets is at fault.")};
}

const AppLocalizations& AppLocalizationsDelegate::load(const QString& locale)
{
    return AppLocalizations::of(locale);
}

const AppLocalizations& AppLocalizations::of(const QString& locale)
{
    const LookupResult result = lookupAppLocalizations(locale);
    if (!result.localizations) {
        // Only "uz" and "zh" are ever in force; anything else is a programming error. Fall back to the
        // Uyghur set rather than end the program.
        qCCritical(lcL10n).noquote() << result.error;
        return g_uyghur;
    }
    return *result.localizations;
}
