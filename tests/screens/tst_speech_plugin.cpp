// The real speech plugin, loaded the way the host loads it (HostPluginRegistrar): the speech stack is mapped
// only when the practice screen first reads a question; Qt Text-to-Speech with speech-dispatcher reads Uyghur and
// Chinese through a private daemon whose sound goes to the null audio device; stop ends a reading; a daemon that
// never answers holds neither the caller nor the end of the run, and the log says so once.
#include "MappedLibraries.h"
#include "PracticeHarness.h"

#include "HostPluginRegistrar.h"
#include "pages/exam/ExamPage.h"
#include "router/Router.h"

#include <kelvatra/SpeechPlugin.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace practice_test;
using kelvatra::test::BackendProcess;
using kelvatra::test::isMapped;

namespace {
const QString TextToSpeech = QStringLiteral("libQt6TextToSpeech.so");
const QLocale Uyghur(QLocale::Uyghur, QLocale::ArabicScript, QLocale::China);
const QLocale Chinese(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China);

// Messages of the speech plugin's log category, kept for the test to look at.
QStringList speechLog;
QtMessageHandler previousHandler = nullptr;
void keepSpeechLog(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (context.category && QByteArray(context.category) == "kelvatra.speech")
        speechLog.append(message);
    previousHandler(type, context, message);
}

// What the speech plugin reports, in order.
struct Reports
{
    QList<bool> speaking;
    kelvatra::SpeechEvents events()
    {
        kelvatra::SpeechEvents events;
        events.speakingChanged = [this](bool value) { speaking.append(value); };
        return events;
    }
};
} // namespace

class TestSpeechPlugin : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<BackendProcess> m_backend;
    std::unique_ptr<HostPluginRegistrar> m_registrar;
    QTemporaryDir m_runtime; // the daemon's runtime folder, configuration, socket and log
    QProcess m_daemon;
    QString m_noDaemon; // why the real engine cannot be tried here ("" when it can)

    kelvatra::SpeechPlugin* speech(HostPluginRegistrar& registrar) const
    {
        return qobject_cast<kelvatra::SpeechPlugin*>(
            registrar.plugin(QString::fromLatin1(kelvatra::PluginNames::Speech)));
    }

    // A speech-dispatcher of this test alone: its own runtime folder and socket, espeak-ng, the null ALSA device.
    QString startDaemon()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher"));
        if (program.isEmpty())
            return QStringLiteral("speech-dispatcher is not installed");
        if (!QFile::exists(QStringLiteral("/usr/lib/speech-dispatcher-modules/sd_espeak-ng")))
            return QStringLiteral("the espeak-ng module of speech-dispatcher is not installed");
        if (!QFile::exists(QStringLiteral("/usr/share/alsa/alsa.conf")))
            return QStringLiteral("no ALSA configuration (its null device is where the sound goes)");
        QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QDir root(m_runtime.path());
        root.mkpath(QStringLiteral("conf/modules"));
        root.mkpath(QStringLiteral("log"));
        QFile::copy(QStringLiteral("/etc/speech-dispatcher/modules/espeak-ng.conf"),
                    root.filePath(QStringLiteral("conf/modules/espeak-ng.conf")));
        QFile conf(root.filePath(QStringLiteral("conf/speechd.conf")));
        if (!conf.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write the daemon's configuration");
        conf.write("CommunicationMethod \"unix_socket\"\n"
                   "AudioOutputMethod \"alsa\"\n"
                   "AudioALSADevice \"null\"\n"
                   "DefaultModule espeak-ng\n"
                   "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\n");
        conf.close();
        const QString socket = root.filePath(QStringLiteral("speechd.sock"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        m_daemon.setProcessEnvironment(environment);
        // It talks a lot on its error channel even at a low log level: kept beside its log, not in the test's.
        m_daemon.setStandardOutputFile(root.filePath(QStringLiteral("log/stdout.txt")));
        m_daemon.setStandardErrorFile(root.filePath(QStringLiteral("log/stderr.txt")));
        m_daemon.start(program,
                       {QStringLiteral("--run-single"), QStringLiteral("--timeout"), QStringLiteral("0"),
                        QStringLiteral("--config-dir"), root.filePath(QStringLiteral("conf")),
                        QStringLiteral("--communication-method"), QStringLiteral("unix_socket"),
                        QStringLiteral("--socket-path"), socket, QStringLiteral("--log-dir"),
                        root.filePath(QStringLiteral("log")), QStringLiteral("--log-level"), QStringLiteral("2")});
        if (!m_daemon.waitForStarted(10000))
            return QStringLiteral("speech-dispatcher did not start: ") + m_daemon.errorString();
        if (!QTest::qWaitFor([&socket] { return QFile::exists(socket); }, 15000))
            return QStringLiteral("speech-dispatcher did not open its socket");
        qputenv("SPEECHD_ADDRESS", QByteArray("unix_socket:") + QFile::encodeName(socket));
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!isMapped(TextToSpeech), "the test program itself must not link the speech stack");
        QVERIFY(m_runtime.isValid());
        previousHandler = qInstallMessageHandler(keepSpeechLog);
#ifdef KELVATRA_SANITIZED
        // Under the sanitizers the real engine never reported speaking within the test's limits; the regular run
        // covers it, and this run keeps the cases that need no daemon.
        m_noDaemon = QStringLiteral("sanitizer build");
#else
        m_noDaemon = startDaemon();
#endif
        if (!m_noDaemon.isEmpty())
            qWarning("%s: the real engine is not tried", qPrintable(m_noDaemon));
        m_backend = std::make_unique<BackendProcess>(BackendProcess::fixtureOptions());
        QVERIFY2(m_backend->start(), qPrintable(m_backend->errorString()));
        useBackend(*m_backend);
        m_registrar = std::make_unique<HostPluginRegistrar>();
        registerHostPlugins(*m_registrar, QStringLiteral(KELVATRA_PLUGIN_DIR));
    }

    void cleanupTestCase()
    {
        m_registrar.reset();
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(10000))
                m_daemon.kill();
        }
        qInstallMessageHandler(previousHandler);
    }

    // Start-up and the home page leave the speech stack out; the practice screen maps it with the first
    // question it reads. (First in this file: what is mapped stays mapped.)
    void speechStackWaitsForTheFirstReading()
    {
        PracticeHarness app;
        QVERIFY(app.storeOpen());
        storeLearner(*m_backend, QStringLiteral("uy"), 1, false);
        storeList(QStringLiteral("practice"), {210001, 210002}, QStringLiteral("uy"), 1);
        app.setPlugins(m_registrar.get());
        app.start();
        QCOMPARE(app.routeName(), QStringLiteral("home"));
        QVERIFY(app.router().go(QStringLiteral("settings")));
        QVERIFY(app.router().go(QStringLiteral("home")));
        QTest::qWait(50);
        QVERIFY2(!isMapped(TextToSpeech), "speech stack mapped before a question was read");
        QVERIFY(!m_registrar->isLoaded(QString::fromLatin1(kelvatra::PluginNames::Speech)));

        QVERIFY(app.router().go(QStringLiteral("exam"), {{QStringLiteral("suject"), QStringLiteral("1")},
                                                         {QStringLiteral("source"), QVariant()}}));
        auto* exam = app.page<ExamPage>();
        QVERIFY(exam);
        QTRY_COMPARE_WITH_TIMEOUT(exam->questionAreaState(), QStringLiteral("question"), 20000);
        QTRY_VERIFY(m_registrar->isLoaded(QString::fromLatin1(kelvatra::PluginNames::Speech)));
        QVERIFY(isMapped(TextToSpeech));
        // Leaving while it reads returns at once.
        QElapsedTimer clock;
        clock.start();
        QVERIFY(app.router().go(QStringLiteral("home")));
        QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
    }

    // Uyghur and Chinese through the real engine into the null audio device: each reading begins and ends.
    void realEngineReadsBothLanguages_data()
    {
        QTest::addColumn<QLocale>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("Uyghur") << Uyghur << QStringLiteral("تاق تاللاش. قىزىل چىراغ. A، توختاش.");
        QTest::newRow("Chinese") << Chinese << QStringLiteral("单选题。红灯。A，停车。");
    }

    void realEngineReadsBothLanguages()
    {
        if (!m_noDaemon.isEmpty())
            QSKIP(qPrintable(m_noDaemon));
        QFETCH(QLocale, language);
        QFETCH(QString, text);
        kelvatra::SpeechPlugin* plugin = speech(*m_registrar);
        QVERIFY(plugin);
        Reports reports;
        plugin->setEvents(reports.events());
        speechLog.clear();
        plugin->say(text, language);
        QTRY_VERIFY_WITH_TIMEOUT(reports.speaking.contains(true), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!reports.speaking.isEmpty() && !reports.speaking.last(), 30000);
        QVERIFY2(speechLog.isEmpty(), qPrintable(speechLog.join(u'\n'))); // a voice was found, no error
        plugin->setEvents({});
    }

    // Stop ends a long reading at once.
    void stopEndsTheReading()
    {
        if (!m_noDaemon.isEmpty())
            QSKIP(qPrintable(m_noDaemon));
        kelvatra::SpeechPlugin* plugin = speech(*m_registrar);
        QVERIFY(plugin);
        Reports reports;
        plugin->setEvents(reports.events());
        QString text;
        for (int i = 0; i < 40; ++i)
            text += QStringLiteral("قىزىل چىراغ يانغاندا توختاش كېرەك. ");
        plugin->say(text, Uyghur);
        QTRY_VERIFY_WITH_TIMEOUT(reports.speaking.contains(true), 30000);
        QElapsedTimer clock;
        clock.start();
        plugin->stop();
        QTRY_VERIFY_WITH_TIMEOUT(!reports.speaking.last(), 5000);
        // Forty sentences take far longer than this to read.
        QVERIFY2(clock.elapsed() < 4000, qPrintable(QString::number(clock.elapsed())));
        plugin->setEvents({});
    }

    // A daemon that takes the connection and never answers: say() and stop() return at once, the log says once
    // that it does not answer, and the end of the run does not wait for it.
    void aHangingDaemonHoldsNothing()
    {
        QTemporaryDir folder;
        QLocalServer silent;
        silent.setSocketOptions(QLocalServer::UserAccessOption);
        const QString socket = QDir(folder.path()).filePath(QStringLiteral("silent.sock"));
        QVERIFY(silent.listen(socket));
        const QByteArray before = qgetenv("SPEECHD_ADDRESS");
        qputenv("SPEECHD_ADDRESS", QByteArray("unix_socket:") + QFile::encodeName(socket));
        // A registrar of its own makes a fresh plugin object, which connects on its first reading.
        auto registrar = std::make_unique<HostPluginRegistrar>();
        registerHostPlugins(*registrar, QStringLiteral(KELVATRA_PLUGIN_DIR));
        kelvatra::SpeechPlugin* plugin = speech(*registrar);
        QVERIFY(plugin);
        speechLog.clear();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 20; ++i) {
            plugin->say(QStringLiteral("单选题。红灯。"), Chinese);
            plugin->stop();
        }
        QVERIFY2(clock.elapsed() < 200, qPrintable(QString::number(clock.elapsed())));
        QTRY_COMPARE_WITH_TIMEOUT(speechLog.size(), 1, 10000);
        QVERIFY2(speechLog.first().contains(QStringLiteral("has not answered")), qPrintable(speechLog.first()));
        plugin->say(QStringLiteral("单选题。"), Chinese);
        QTest::qWait(100);
        QCOMPARE(speechLog.size(), 1); // said once, not at every reading

        clock.restart();
        registrar.reset();
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        // The daemon goes away: the thread left behind gets its answer, says once that there is no daemon, and
        // ends by itself.
        silent.close();
        QTRY_VERIFY_WITH_TIMEOUT(speechLog.last().contains(QStringLiteral("cannot be reached")), 10000);
        QCOMPARE(speechLog.size(), 3);
        qputenv("SPEECHD_ADDRESS", before);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestSpeechPlugin test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_speech_plugin.moc"
