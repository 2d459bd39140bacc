// The two families the interface names resolve to the same fonts whichever language is in force at start, so the
// look does not depend on which font file was read first (or whether one was read at all).
#include "main/AppFonts.h"

#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

class TestFonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void familiesResolveInEveryLanguage_data()
    {
        QTest::addColumn<QString>("languageWord");
        QTest::newRow("Uyghur in force") << "uy";
        QTest::newRow("Chinese in force") << "zh";
        QTest::newRow("no language word: both at once") << "";
    }

    void familiesResolveInEveryLanguage()
    {
        QFETCH(QString, languageWord);
        const QString fonts = QDir(qEnvironmentVariable("KELVATRA_BUILD_DIR")).filePath(QStringLiteral("data/fonts"));
        AppFonts::registerFonts(fonts, languageWord);
        AppFonts::registerDeferred();

        const QFont uyghur(QStringLiteral("ukijekran"));
        const QFont chinese(QStringLiteral("sourceHanSans"));
        QCOMPARE(QFontInfo(uyghur).family(), QStringLiteral("UKIJ Ekran"));
        QCOMPARE(QFontInfo(chinese).family(), QStringLiteral("Noto Sans CJK SC"));
        // The letters of each language are in its font (Uyghur yeh with hamza, Chinese "中").
        QVERIFY(QFontMetrics(uyghur).inFontUcs4(0x0626));
        QVERIFY(QFontMetrics(chinese).inFontUcs4(0x4E2D));
        QCOMPARE(AppFonts::resolvedFamily(QStringLiteral("ukijekran")), QStringLiteral("UKIJ Ekran"));
        QCOMPARE(AppFonts::resolvedFamily(QStringLiteral("sourceHanSans")), QStringLiteral("Noto Sans CJK SC"));
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
