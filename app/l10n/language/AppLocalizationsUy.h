/*
 * Uyghur implementation of the text interface: each override returns a fixed literal and reads no
 * state, so the set can live as a single static object. isChinese() is false, which makes pick()
 * on this set return its first, Uyghur argument.
 */
#pragma once

#include "l10n/AppLocalizations.h"

// The Uyghur text set.
class AppLocalizationsUy final : public AppLocalizations
{
public:
    bool isChinese() const override { return false; }
    QString achievement() const override { return QStringLiteral("نەتىجىرىم"); }
    QString collect() const override { return QStringLiteral("ساقلىغانلىرىم"); }
    QString date() const override { return QStringLiteral("چىسلا"); }
    QString difficult() const override { return QStringLiteral("قىيىن"); }
    QString errorbtn() const override { return QStringLiteral("خاتالاشقانلىرىم"); }
    QString examDetails() const override { return QStringLiteral("ئىمتاھان تەپسىلاتى"); }
    QString examFrequency() const override { return QStringLiteral("ئىمتاھان بەرگەن قىتىم سانىڭىز"); }
    QString examIcon() const override { return QStringLiteral("بەلگىلەر"); }
    QString gotIt() const override { return QStringLiteral("بىلدىم"); }
    QString helpText() const override { return QStringLiteral("تۆۋەندىكىلەر سىزنىڭ ئۈگۈنۈشىڭىزگە ياردەم بىرىدۇ"); }
    QString highestScore() const override { return QStringLiteral("يۇقىرى نومۇر"); }
    // The store-key word is "uy", while the locale code that lookupAppLocalizations() maps to this
    // set is "uz"; the two values are not interchangeable.
    QString languageCode() const override { return QStringLiteral("uy"); }
    QString numBer() const override { return QStringLiteral("نومۇر"); }
    QString order() const override { return QStringLiteral("قىتىم"); }
    QString qualified() const override { return QStringLiteral("لاياقەتلىك"); }
    QString remainingTime() const override { return QStringLiteral("ۋاقىت"); }
    QString score() const override { return QStringLiteral("نەتىجىڭىز"); }
    QString sequentialPractice() const override { return QStringLiteral("تەرتىپلىك مەشىق"); }
    QString simulatedExam() const override { return QStringLiteral("تەقلىدىي ئىمتاھان"); }
    QString simulatedYesExam() const override { return QStringLiteral("ھەقىقىي ئىمتاھان"); }
    QString skill() const override { return QStringLiteral("تاكتىكا"); }
    QString subject() const override { return QStringLiteral("سۇئال"); }
    QString type() const override { return QStringLiteral("تۈرلەر بويىچە"); }
    QString unqualified() const override { return QStringLiteral("لاياقەتسىز"); }
    // The text holds exactly one %1, which the caller fills with QString::arg and the place where
    // the unusable store was kept.
    QString storeUnreadable() const override
    {
        // The adjacent literals are joined at compile time; the space at the end of the first
        // keeps the two sentences apart.
        return QStringLiteral("ئىلگىرىكى ئۆگىنىش ئەھۋالىڭىزنى ئوقۇغىلى بولمىدى، خاتىرە يېڭىدىن باشلاندى. "
                              "ئەسلى ھۆججەت بۇ يەردە ساقلاندى: %1");
    }
    QString progressNotSaved() const override
    {
        // Three literals are joined into one message, with no placeholder to fill.
        return QStringLiteral(
            "ئۆگىنىش ئەھۋالىڭىز ساقلانمايۋاتىدۇ: سانلىق مەلۇمات قىسقۇچىغا يازغىلى بولمايدۇ "
            "(پەقەت ئوقۇشقىلا بولىدۇ ياكى دىسكا توشۇپ كەتكەن). يازغىلى بولغاندا ئاپتۇماتىك ساقلىنىدۇ.");
    }
    // This text and retry() appear together on a screen whose data could not be fetched.
    QString serverUnreachable() const override { return QStringLiteral("مۇلازىمېتىرغا ئۇلانغىلى بولمىدى"); }
    QString retry() const override { return QStringLiteral("قايتا سىناش"); }
    QString questionNotStored() const override
    {
        return QStringLiteral("بۇ سۇئال تېخى چۈشۈرۈلمىگەن، تورغا ئۇلانغاندىن كېيىن كۆرۈنىدۇ");
    }
    QString offlineNotice() const override { return QStringLiteral("تورسىز ھالەت"); }
};
