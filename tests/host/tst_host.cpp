/*
 * Tests the host program: UTF-8 checks on raw bytes and on command-line arguments, the starting
 * state of HostWindow, the FrameShell function table, the resize edges near a window border, the
 * plugin registrar, the program icon, and the built program run as a child process. FrameShell is
 * attached to a local window, driven through the table from frame_shell_api, and detached before
 * the window goes out of scope. The process tests run KELVATRA_PROGRAM on the offscreen platform
 * with a data folder in a temporary directory. They judge it by its exit code, its standard error
 * and the files it leaves there.
 */
#include "FrameResizer.h"
#include "FrameShell.h"
#include "HostPluginRegistrar.h"
#include "HostProgram.h"
#include "HostWindow.h"
#include "platform/Platform.h"
#include "platform/Utf8.h"

#include <kelvatra/TrayPlugin.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestHost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void utf8Validation_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ascii") << QByteArray("--data-dir") << true;
        QTest::newRow("uyghur") << QByteArray("ئۇيغۇرچە") << true;
        QTest::newRow("chinese") << QByteArray("简体中文") << true;
        QTest::newRow("four-byte") << QByteArray("\xF0\x9F\x9A\x97") << true;
        QTest::newRow("latin-1 byte") << QByteArray("caf\xE9") << false;
        QTest::newRow("truncated sequence") << QByteArray("\xE4\xB8") << false;
        // A sequence starting with 0xC0 can only encode a value below 0x80, which one byte already
        // holds, so it never counts as valid.
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << false;
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
        QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
        QTest::newRow("stray continuation") << QByteArray("\x80") << false;
    }

    void utf8Validation()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        // The string_view carries the explicit size, so exactly the given bytes are checked.
        QCOMPARE(platform::isValidUtf8(std::string_view(bytes.constData(), bytes.size())), valid);
    }

    void entryArgumentsDropTheProgramAndEmptyWhatCannotConvert()
    {
        // argv[0], which entryArguments drops.
        char program[] = "/opt/kelvatra/kelvatra";
        char good[] = "--data-dir";
        // Never valid UTF-8. It comes back as an empty argument instead of being left out, so the
        // following arguments keep their positions: three results from four entries.
        char bad[] = "\xFF\xFE";
        char uyghur[] = "ئۇيغۇرچە";
        char* argv[] = {program, good, bad, uyghur};
        const std::vector<std::string> arguments = platform::entryArguments(4, argv);
        QCOMPARE(arguments.size(), size_t(3));
        QCOMPARE(arguments[0], std::string("--data-dir"));
        QCOMPARE(arguments[1], std::string());
        QCOMPARE(arguments[2], std::string("ئۇيغۇرچە"));
    }

    void windowStartsHiddenAtItsFirstPlacement()
    {
        HostWindow window;
        QVERIFY(!window.isVisible());
        // Fixed first placement: top left at (10, 10), size 1280x720, hidden.
        QCOMPARE(window.geometry(), QRect(QPoint(10, 10), QSize(1280, 720)));
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(window.windowTitle(), QStringLiteral("kelvatra"));
    }

    void showRequestsWaitForTheFirstFrame()
    {
        HostWindow window;
        FrameShell::attach(&window);
        const FrameShellApi* api = frame_shell_api();
        // The table reports its layout version, which must be 1.
        QCOMPARE(api->version, 1);
        int readyCalls = 0;
        // A lambda without captures converts to a plain function pointer; readyCalls comes back as
        // the void* argument.
        api->setWindowReadyCallback([](void* calls) { ++*static_cast<int*>(calls); }, &readyCalls);
        // A show before the first frame is held: the window stays hidden and the ready callback is
        // not called.
        api->show();
        QVERIFY(!api->isVisible());
        QCOMPARE(readyCalls, 0);
        // Drawing the first frame calls the ready callback exactly once; a show after that takes
        // effect.
        FrameShell::firstFrameDrawn();
        QCOMPARE(readyCalls, 1);
        api->show();
        QVERIFY(api->isVisible());
        FrameShell::detach();
    }

    void sizeLimitsApplyOnlyWithBothDimensions()
    {
        HostWindow window;
        FrameShell::attach(&window);
        const FrameShellApi* api = frame_shell_api();
        // With one dimension zero the limit is ignored entirely, not applied to the width alone.
        api->setMinimumSize(920, 0);
        QCOMPARE(window.minimumSize(), QSize(0, 0));
        api->setMinimumSize(920, 654);
        QCOMPARE(window.minimumSize(), QSize(920, 654));
        // 500x400 is below the 920x654 minimum, so the window ends at the minimum.
        api->setSize(500, 400); // never below the minimum
        QCOMPARE(window.size(), QSize(920, 654));
        FrameShell::detach();
    }

    void closingTheWindowEndsTheLoopWithZero()
    {
        HostWindow window;
        FrameShell::attach(&window);
        FrameShell::firstFrameDrawn();
        frame_shell_api()->show();
        // Tied to the window, so the close runs only while the window exists and only once the
        // event loop below is running.
        QTimer::singleShot(50, &window, [] { frame_shell_api()->close(); });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!window.isVisible());
        FrameShell::detach();
    }

    void resizeEdgesNearTheBorder_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("edges");
        // The window below spans x 100..1019 and y 20..719 (right = 100 + 920 - 1, bottom = 20 +
        // 700 - 1). Points just inside a border, such as 101 or 1018, count as that edge; 50 lies
        // outside and gives nothing.
        QTest::newRow("inside") << QPoint(500, 300) << 0;
        QTest::newRow("left") << QPoint(101, 300) << int(Qt::LeftEdge);
        QTest::newRow("right") << QPoint(1019, 300) << int(Qt::RightEdge);
        QTest::newRow("bottom right") << QPoint(1018, 718) << int(Qt::RightEdge | Qt::BottomEdge);
        QTest::newRow("top left") << QPoint(100, 20) << int(Qt::LeftEdge | Qt::TopEdge);
        QTest::newRow("outside") << QPoint(50, 300) << 0;
    }

    void resizeEdgesNearTheBorder()
    {
        QFETCH(QPoint, point);
        QFETCH(int, edges);
        const QRect window(QPoint(100, 20), QSize(920, 700));
        QCOMPARE(int(FrameResizer::edgesAt(window, point)), edges);
    }

    void pluginsAreRegisteredInOrderAndLoadedOnFirstUse()
    {
        HostPluginRegistrar registrar;
        // KELVATRA_PLUGIN_DIR is the plugin folder given by the build.
        registerHostPlugins(registrar, QStringLiteral(KELVATRA_PLUGIN_DIR));
        QCOMPARE(registrar.names(),
                 (QStringList{"frameless_window", "full_screen", "video_player", "system_tray", "web_view", "speech"}));
        // Registering loads nothing.
        for (const QString& name : registrar.names())
            QVERIFY(!registrar.isLoaded(name));
        // The first request loads the plugin and a second returns the same object; loading one
        // leaves the others unloaded, and an unknown name gives null.
        QObject* trayObject = registrar.plugin(QStringLiteral("system_tray"));
        QVERIFY(qobject_cast<kelvatra::TrayPlugin*>(trayObject));
        QCOMPARE(registrar.plugin(QStringLiteral("system_tray")), trayObject);
        QVERIFY(!registrar.isLoaded(QStringLiteral("web_view")));
        QVERIFY(!registrar.plugin(QStringLiteral("no_such_plugin")));
    }

    void programIconHasTheAppIconSizes()
    {
        // Looked up in the folder above the plugin folder.
        const QIcon icon = programIcon(QDir(QStringLiteral(KELVATRA_PLUGIN_DIR)).filePath(QStringLiteral("..")));
        QVERIFY(!icon.isNull());
        // The task bar asks for small sizes, the window switcher for large ones: both come from the file.
        const QList<QSize> sizes = icon.availableSizes();
        // On failure the message shows how many sizes were found.
        QVERIFY2(sizes.size() >= 2, qPrintable(QString::number(sizes.size())));
        QVERIFY(!icon.pixmap(QSize(16, 16)).isNull());
        QVERIFY(!icon.pixmap(QSize(256, 256)).isNull());
    }

    void programWithoutItsAppModuleEndsWithOne()
    {
        QTemporaryDir dir;
        // A copy alone in an empty folder, so nothing the program would look for sits beside it.
        const QString copy = dir.filePath(QStringLiteral("kelvatra"));
        QVERIFY(QFile::copy(QStringLiteral(KELVATRA_PROGRAM), copy));
        QProcess program;
        program.start(copy, {});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QVERIFY(program.readAllStandardError().contains("app module"));
    }

    // A second start on the same store brings the running copy to the front and ends with 0; after the running
    // copy is killed its lock is stale and the next start runs on its own.
    void secondStartHandsOverToTheRunningCopy()
    {
        QTemporaryDir dir;
        const QString store = dir.filePath(QStringLiteral("store"));
        // Offscreen platform, and info logging for kelvatra.copy switched on, so the running copy
        // reports the hand-over on its standard error.
        const auto start = [&store](QProcess& program) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kelvatra.copy.info=true"));
            program.setProcessEnvironment(environment);
            program.start(QStringLiteral(KELVATRA_PROGRAM),
                          {QStringLiteral("--data-dir"), store, QStringLiteral("--api-base"),
                           QStringLiteral("https://127.0.0.1:9/computer/")});
        };
        // Killed rather than closed, so the lock file is left behind as stale.
        const auto endRunning = [](QProcess& program) {
            program.kill();
            program.waitForFinished(10000);
        };
        const QByteArray asked = "a later start asked for the window";

        QProcess first;
        start(first);
        // readAllStandardError returns only output not read before, so each retry of QTRY appends
        // to this log.
        QByteArray firstLog;
        // The socket file shows the first copy is ready to be found by a later start.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir(store).filePath(QStringLiteral("kelvatra.socket"))), 30000);

        QProcess second;
        start(second);
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT((firstLog += first.readAllStandardError()).contains(asked), 10000);
        // The first copy keeps running after handing over.
        QCOMPARE(first.state(), QProcess::Running);

        endRunning(first);
        // The kill left the lock file in place.
        QVERIFY(QFile::exists(QDir(store).filePath(QStringLiteral("kelvatra.lock"))));
        QProcess third;
        start(third);
        // The third copy takes the stale lock; the fourth then finds the third, not the killed first.
        QByteArray thirdLog;
        QTRY_VERIFY_WITH_TIMEOUT((thirdLog += third.readAllStandardError()).contains("holds the data folder"), 30000);
        QProcess fourth;
        start(fourth);
        QVERIFY(fourth.waitForFinished(30000));
        QCOMPARE(fourth.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT((thirdLog += third.readAllStandardError()).contains(asked), 10000);
        QCOMPARE(third.state(), QProcess::Running);
        endRunning(third);
    }

    // The window is captured offscreen to the given file, after which the program ends on its own.
    void programTakesAScreenshotAndEndsWithZero()
    {
        QTemporaryDir dir;
        const QString shot = dir.filePath(QStringLiteral("shot.png"));
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        // No backend is reachable at this address: the program must still start and settle.
        program.start(QStringLiteral(KELVATRA_PROGRAM),
                      {QStringLiteral("--data-dir"), dir.filePath(QStringLiteral("store")),
                       QStringLiteral("--api-base"), QStringLiteral("https://127.0.0.1:9/computer/"),
                       QStringLiteral("--screenshot"), shot});
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 0);
        const QImage image(shot);
        QVERIFY(!image.isNull());
        // Divided by the device pixel ratio, the image must be 920x654 in logical pixels.
        QCOMPARE(image.size() / image.devicePixelRatio(), QSize(920, 654));
    }
};

// QTEST_MAIN creates a QApplication, which the window tests and QApplication::exec need.
QTEST_MAIN(TestHost)
#include "tst_host.moc"
