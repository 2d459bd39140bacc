/*
 * Checks the localization delegate: which locale strings it accepts, judged by the language code
 * before any country or script suffix, which text set load returns for each, that both sets answer
 * the text accessors, and how a lookup of an unsupported locale reports failure. "uz" selects the
 * Uyghur set and "zh" the Chinese one.
 */
#include "l10n/AppLocalizations.h"

#include <QTest>

class TestLocalization : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void isSupportedLooksAtTheLanguageCodeOnly_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("supported");
        QTest::newRow("uz") << "uz" << true;
        // Both separator styles are covered: "_" before a country here, "-" before script and
        // country in the next row, and each still counts as "uz".
        QTest::newRow("uz with country") << "uz_CN" << true;
        QTest::newRow("uz with script and country") << "uz-Arab-CN" << true;
        QTest::newRow("zh") << "zh" << true;
        QTest::newRow("zh with country") << "zh_TW" << true;
        QTest::newRow("English") << "en" << false;
        QTest::newRow("English with country") << "en_US" << false;
        // Only "uz" selects the Uyghur set; "ug" is refused.
        QTest::newRow("Uyghur under its ISO code") << "ug" << false;
        // An empty locale has no language code and is refused.
        QTest::newRow("empty") << "" << false;
    }

    void isSupportedLooksAtTheLanguageCodeOnly()
    {
        QFETCH(QString, locale);
        QFETCH(bool, supported);
        QCOMPARE(AppLocalizationsDelegate::isSupported(locale), supported);
    }

    void loadPicksTheSetByLanguageCode_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("sequentialPractice");
        QTest::addColumn<QString>("languageCode");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("zh") << "zh"
                            << "顺序练习"
                            << "zh" << true;
        QTest::newRow("zh_CN") << "zh_CN"
                               << "顺序练习"
                               << "zh" << true;
        // The locale code and the reported languageCode differ for this set: loading "uz" reports
        // "uy".
        QTest::newRow("uz gives the word uy") << "uz"
                                              << "تەرتىپلىك مەشىق"
                                              << "uy" << false;
    }

    void loadPicksTheSetByLanguageCode()
    {
        QFETCH(QString, locale);
        QFETCH(QString, sequentialPractice);
        QFETCH(QString, languageCode);
        QFETCH(bool, chinese);
        const AppLocalizations& texts = AppLocalizationsDelegate::load(locale);
        QCOMPARE(texts.sequentialPractice(), sequentialPractice);
        QCOMPARE(texts.languageCode(), languageCode);
        QCOMPARE(texts.isChinese(), chinese);
    }

    void bothSetsHaveEveryText()
    {
        const AppLocalizations& uy = AppLocalizationsDelegate::load(QStringLiteral("uz"));
        const AppLocalizations& zh = AppLocalizationsDelegate::load(QStringLiteral("zh"));
        // The one pair where the Chinese texts coincide while the Uyghur ones differ.
        QCOMPARE(zh.score(), zh.achievement());
        QVERIFY(uy.score() != uy.achievement());
        QCOMPARE(uy.achievement(), QStringLiteral("نەتىجىرىم"));
        QCOMPARE(zh.examIcon(), QStringLiteral("图标技巧"));
        QCOMPARE(uy.helpText(), QStringLiteral("تۆۋەندىكىلەر سىزنىڭ ئۈگۈنۈشىڭىزگە ياردەم بىرىدۇ"));
        QCOMPARE(zh.remainingTime(), QStringLiteral("剩余时间"));
        // pick returns its first argument in the Uyghur set and its second in the Chinese one,
        // giving a two-way choice by language.
        QCOMPARE(uy.pick(QStringLiteral("u"), QStringLiteral("z")), QStringLiteral("u"));
        QCOMPARE(zh.pick(QStringLiteral("u"), QStringLiteral("z")), QStringLiteral("z"));
    }

    void lookupOfAnUnsupportedLocaleNamesIt()
    {
        // Failure is reported through a null localizations pointer and an error text that quotes
        // the locale, here "en_US", and mentions generation.
        const LookupResult result = lookupAppLocalizations(QStringLiteral("en_US"));
        QVERIFY(!result.localizations);
        QVERIFY(result.error.contains(QStringLiteral("\"en_US\"")));
        QVERIFY(result.error.contains(QStringLiteral("generation")));
    }

    // shouldReload is checked against a freshly built delegate and must return false.
    void shouldReloadIsAlwaysFalse() { QVERIFY(!AppLocalizationsDelegate::shouldReload(AppLocalizationsDelegate())); }
};

QTEST_GUILESS_MAIN(TestLocalization)
#include "tst_localization.moc"
