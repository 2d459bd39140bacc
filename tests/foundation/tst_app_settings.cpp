// The program's settings from the environment and the command line: the reply inactivity limit.
#include "services/AppSettings.h"

#include <QHash>
#include <QTest>

// Checks how AppSettings::parse derives the reply inactivity limit from an argument list and an
// injected environment lookup, so no real environment variable is read. Each data row gives the
// arguments, the text the lookup returns for KELVATRA_REPLY_TIMEOUT, the expected milliseconds,
// and whether parse must record errors.
class TestAppSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replyTimeoutFromOptionOrEnvironment_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<int>("milliseconds");
        QTest::addColumn<bool>("error");

        // With neither source the limit is the 30-second default, i.e. 30000 ms; a value is read
        // in seconds and multiplied by 1000, so "5" gives 5000.
        QTest::newRow("neither: 30 s") << QStringList{} << QString() << 30000 << false;
        QTest::newRow("option") << QStringList{QStringLiteral("--reply-timeout"), QStringLiteral("5")} << QString()
                                << 5000 << false;
        QTest::newRow("option with =") << QStringList{QStringLiteral("--reply-timeout=12")} << QString() << 12000
                                       << false;
        QTest::newRow("environment") << QStringList{} << QStringLiteral("7") << 7000 << false;
        // When both are given, the command-line option wins: 2 seconds from the option over 7 from
        // the environment gives 2000.
        QTest::newRow("option beats environment")
            << QStringList{QStringLiteral("--reply-timeout=2")} << QStringLiteral("7") << 2000 << false;
        // Refused values leave replyTimeoutMs at 0 together with an error, whereas a bare option
        // with no value keeps the 30000 ms default but still records an error.
        QTest::newRow("zero refused") << QStringList{QStringLiteral("--reply-timeout=0")} << QString() << 0 << true;
        QTest::newRow("negative refused")
            << QStringList{QStringLiteral("--reply-timeout=-3")} << QString() << 0 << true;
        QTest::newRow("text refused") << QStringList{} << QStringLiteral("soon") << 0 << true;
        // 3601 seconds is one second past an hour and is refused.
        QTest::newRow("over an hour refused")
            << QStringList{QStringLiteral("--reply-timeout=3601")} << QString() << 0 << true;
        QTest::newRow("missing value") << QStringList{QStringLiteral("--reply-timeout")} << QString() << 30000 << true;
    }

    void replyTimeoutFromOptionOrEnvironment()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, environment);
        QFETCH(int, milliseconds);
        QFETCH(bool, error);
        // The lambda stands in for the environment: it answers only for KELVATRA_REPLY_TIMEOUT and
        // gives a null string for any other name, and a null string counts as unset in the
        // "neither" row.
        const AppSettings settings = AppSettings::parse(arguments, [&](const char* name) {
            return QByteArray(name) == "KELVATRA_REPLY_TIMEOUT" ? environment : QString();
        });
        QCOMPARE(settings.replyTimeoutMs(), milliseconds);
        // Only whether errors exist is compared, not their wording or count.
        QCOMPARE(!settings.errors.isEmpty(), error);
    }
};

QTEST_GUILESS_MAIN(TestAppSettings)
#include "tst_app_settings.moc"
