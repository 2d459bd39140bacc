/*
 * Checks the language and settings providers against a store opened fresh in a temporary folder
 * for each test. Providers start with Uyghur defaults and read the store only afterwards, which is
 * why the tests wait with QTRY for stored values to take effect. Other tests check which changes
 * emit the changed signal and which values carry over from one provider to the next.
 */
#include "provider/LanguageProvider.h"
#include "provider/SettingsProvider.h"
#include "services/Storage.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestSettings : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir* m_dir = nullptr;

private Q_SLOTS:
    void init()
    {
        m_dir = new QTemporaryDir();
        // Storage is process-wide, so each test opens it here, and cleanup closes it before the
        // folder is deleted.
        QVERIFY(Storage::open(m_dir->path()));
    }

    void cleanup()
    {
        Storage::close();
        delete m_dir;
    }

    void startUpReadsTheStoredLanguage_data()
    {
        // An empty cell means no "lang" key is written at all.
        QTest::addColumn<QString>("stored"); // empty: absent
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("fontFamily");
        QTest::addColumn<int>("direction");
        QTest::newRow("absent") << QString() << "uz"
                                << "ukijekran" << int(Qt::RightToLeft);
        QTest::newRow("zh") << "zh"
                            << "zh"
                            << "sourceHanSans" << int(Qt::LeftToRight);
        QTest::newRow("uy") << "uy"
                            << "uz"
                            << "ukijekran" << int(Qt::RightToLeft);
        // A value other than "zh" or "uy", here "fr", falls back to Uyghur: locale "uz", family
        // "ukijekran", right to left.
        QTest::newRow("anything else") << "fr"
                                       << "uz"
                                       << "ukijekran" << int(Qt::RightToLeft);
    }

    void startUpReadsTheStoredLanguage()
    {
        QFETCH(QString, stored);
        QFETCH(QString, locale);
        QFETCH(QString, fontFamily);
        QFETCH(int, direction);
        if (!stored.isEmpty())
            Storage::setData(QStringLiteral("lang"), stored.toStdString());
        LanguageProvider language;
        SettingsProvider settings;
        // Before the start-up reads: Uyghur in "ukijekran".
        QCOMPARE(language.locale(), QStringLiteral("uz"));
        QCOMPARE(settings.fontFamily(), QStringLiteral("ukijekran"));
        QTRY_COMPARE(language.locale(), locale);
        QTRY_COMPARE(settings.fontFamily(), fontFamily);
        QCOMPARE(int(language.textDirection()), direction);
    }

    void firstRunStoresExamNixtTrue()
    {
        SettingsProvider settings;
        // rawText shows the stored form, the text "true"; the first run writes it even though no
        // "lang" key is ever written.
        QTRY_COMPARE(Storage::rawText(QStringLiteral("examNixt")), QStringLiteral("true"));
        QVERIFY(settings.examNixt());
        QVERIFY(Storage::getData(QStringLiteral("lang")).is_null());
    }

    void storedExamNixtIsRestoredWithoutNotification()
    {
        Storage::setData(QStringLiteral("examNixt"), false);
        SettingsProvider settings;
        // The spy is attached before the deferred read, so it sees every signal that read emits.
        QSignalSpy spy(&settings, &SettingsProvider::changed);
        QTRY_VERIFY(!settings.examNixt());
        // The only notification is the font family's.
        QCOMPARE(spy.count(), 1);
    }

    void setExamNixtStoresThenNotifies()
    {
        SettingsProvider settings;
        QSignalSpy spy(&settings, &SettingsProvider::changed);
        settings.setExamNixt(false);
        // Once the call returns, the store holds false and changed has been emitted exactly once.
        QCOMPARE(Storage::getData(QStringLiteral("examNixt")), Json(false));
        QVERIFY(!settings.examNixt());
        QCOMPARE(spy.count(), 1);
    }

    void setLocaleToTheLocaleInForceDoesNotNotify()
    {
        LanguageProvider language;
        QSignalSpy spy(&language, &LanguageProvider::changed);
        // The start-up read sets the unset locale to "uz" and notifies once.
        QTRY_COMPARE(spy.count(), 1);
        // Clearing drops the start-up notification, so the counts below only reflect setLocale
        // calls.
        spy.clear();
        // Setting the locale already in force emits nothing; the first switch to "zh" emits once,
        // and repeating it emits nothing more.
        language.setLocale(QStringLiteral("uz"));
        QCOMPARE(spy.count(), 0);
        language.setLocale(QStringLiteral("zh"));
        QCOMPARE(spy.count(), 1);
        language.setLocale(QStringLiteral("zh"));
        QCOMPARE(spy.count(), 1);
    }

    // The text size starts at its default on every run; reading aloud is kept (a learner who turned it off is
    // not read to at the next start).
    void fontSizeStartsAtItsDefaultReadingAloudIsKept()
    {
        {
            // This inner scope destroys the first provider, as the end of a run would, before a
            // second one is built.
            SettingsProvider settings;
            settings.setFontSize(24.0);
            settings.setExamAudio(false);
        }
        SettingsProvider settings;
        // The size read back is the default 16, not the 24 set before, while examAudio stays false
        // both in the provider and in the store.
        QCOMPARE(settings.fontSize(), 16.0);
        QTRY_VERIFY(!settings.examAudio());
        QCOMPARE(Storage::getData(QStringLiteral("examAudio")), Json(false));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
