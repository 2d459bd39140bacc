#include "HostProgram.h"

#include "FrameShell.h"
#include "HostPluginRegistrar.h"
#include "HostWindow.h"
#include "platform/Platform.h"

#include <kelvatra/AppEntry.h>

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLayout>
#include <QLibrary>
#include <QTimer>

#include <cstdio>

namespace {
constexpr const char* DataFolder = "data";
constexpr const char* AppModule = "app.so";
constexpr const char* PluginFolder = "plugins";
constexpr const char* AppIconFile = "assets/images/image/app_icon.ico";

void reportStartFailure(const QString& message)
{
    std::fprintf(stderr, "kelvatra: %s\n", qPrintable(message));
}
} // namespace

QIcon programIcon(const QString& dataDir)
{
    return QIcon(QDir(dataDir).filePath(QString::fromLatin1(AppIconFile)));
}

int runHostProgram(int argc, char** argv)
{
    platform::attachConsole();
    platform::initializeCom();

    // No Qt::AA_ShareOpenGLContexts here: set before the application starts, it makes Qt create an OpenGL context
    // at once, which maps the OpenGL driver (tens of MiB resident) into a program that may never draw with OpenGL.
    // The web-view plugin sets up the shared context itself when an article first opens.
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(true);
    const std::vector<std::string> arguments = platform::entryArguments(argc, argv);

    const QString dataDir = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(DataFolder));
    // Task bar, window switcher and title bar show the program's own icon on every platform.
    QApplication::setWindowIcon(programIcon(dataDir));

    int exitCode = HostExitCode::StartFailed;
    {
        HostWindow window;
        platform::enableNonClientDpiScaling(&window);
        platform::applyTheme(&window);
        FrameShell::attach(&window);

        // The app module plays the role of the UI engine's program: without it there is no view to show.
        QLibrary appModule(QDir(dataDir).filePath(QString::fromLatin1(AppModule)));
        auto appMain = reinterpret_cast<KelvatraAppMain>(appModule.resolve(KELVATRA_APP_MAIN_SYMBOL));
        if (!appMain) {
            reportStartFailure(QStringLiteral("cannot load the app module: ") + appModule.errorString());
            FrameShell::detach();
            platform::uninitializeCom();
            return HostExitCode::StartFailed;
        }

        HostPluginRegistrar registrar;
        registerHostPlugins(registrar, QDir(dataDir).filePath(QString::fromLatin1(PluginFolder)));

        kelvatra::AppHostContext context;
        context.arguments = arguments;
        context.view = window.view();
        context.registrar = &registrar;
        context.dataDir = dataDir.toStdString();
        const int status = appMain(&context);
        if (status == kelvatra::AppEntryStatus::HandedOver) {
            FrameShell::detach();
            platform::uninitializeCom();
            return HostExitCode::Closed;
        }
        if (status != kelvatra::AppEntryStatus::Mounted) {
            reportStartFailure(QStringLiteral("the app module refused to start"));
            FrameShell::detach();
            platform::uninitializeCom();
            return status;
        }

        // The first frame: lay the root out and draw it once off screen, then let the app show the window.
        QTimer::singleShot(0, &window, [&window] {
            window.ensurePolished();
            if (window.layout())
                window.layout()->activate();
            (void)window.view()->grab();
            FrameShell::firstFrameDrawn();
        });

        exitCode = QApplication::exec() == 0 ? HostExitCode::Closed : HostExitCode::StartFailed;
        FrameShell::detach();
        // The app module's widgets live inside the window; they go before the module is unloaded. The module
        // itself stays mapped until the process ends (QLibrary does not unload on destruction).
    }
    platform::uninitializeCom();
    return exitCode;
}
