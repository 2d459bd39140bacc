#pragma once

#include <QString>

// The named interface texts. One implementation per language; screens that need a text of their own pick
// between two literals by asking isChinese().
class AppLocalizations
{
public:
    virtual ~AppLocalizations() = default;

    virtual bool isChinese() const = 0;
    virtual QString achievement() const = 0;
    virtual QString collect() const = 0;
    virtual QString date() const = 0;
    virtual QString difficult() const = 0;
    virtual QString errorbtn() const = 0;
    virtual QString examDetails() const = 0;
    virtual QString examFrequency() const = 0;
    virtual QString examIcon() const = 0;
    virtual QString gotIt() const = 0;
    virtual QString helpText() const = 0;
    virtual QString highestScore() const = 0;
    virtual QString languageCode() const = 0; // "uy" or "zh": the language word of store keys
    virtual QString numBer() const = 0;
    virtual QString order() const = 0;
    virtual QString qualified() const = 0;
    virtual QString remainingTime() const = 0;
    virtual QString score() const = 0;
    virtual QString sequentialPractice() const = 0;
    virtual QString simulatedExam() const = 0;
    virtual QString simulatedYesExam() const = 0;
    virtual QString skill() const = 0;
    virtual QString subject() const = 0;
    virtual QString type() const = 0;
    virtual QString unqualified() const = 0;
    // The failure line of a screen whose data could not be fetched, and its retry button.
    virtual QString serverUnreachable() const = 0;
    virtual QString retry() const = 0;
    // A question of a stored list that was never fetched, while the backend cannot be reached.
    virtual QString questionNotStored() const = 0;
    // The small notice while the backend does not answer.
    virtual QString offlineNotice() const = 0;

    // The store's notices. `storeUnreadable` carries "%1" for the place where the unusable store was kept.
    virtual QString storeUnreadable() const = 0;
    virtual QString progressNotSaved() const = 0;

    // Picks the Chinese or the Uyghur literal of a screen's own text.
    QString pick(const QString& uyghur, const QString& chinese) const { return isChinese() ? chinese : uyghur; }

    // The set in force for an interface locale ("uz" or "zh"); see AppLocalizationsDelegate.
    static const AppLocalizations& of(const QString& locale);
};

// Languages the text sets support, in this order.
inline constexpr const char* SupportedTextLanguages[] = {"uz", "zh"};

// The localization delegate the root registers first.
class AppLocalizationsDelegate
{
public:
    // True exactly when the locale's language code is "uz" or "zh"; country and script are ignored.
    static bool isSupported(const QString& locale);
    // The text set for `locale`, at once.
    static const AppLocalizations& load(const QString& locale);
    // The sets never change while running.
    static bool shouldReload(const AppLocalizationsDelegate&) { return false; }
};

struct LookupResult
{
    const AppLocalizations* localizations = nullptr;
    QString error; // set when the locale is not supported
};

// "uz" gives the Uyghur set and "zh" the Chinese set, by language code alone. Any other code is a programming
// error: the result carries a message naming the locale.
LookupResult lookupAppLocalizations(const QString& locale);

// The language code of a locale name such as "uz", "uz_CN", "zh-Hans-CN".
QString languageCodeOf(const QString& locale);
