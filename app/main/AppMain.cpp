#include "AppMain.h"

#include "AppFonts.h"
#include "MyApp.h"
#include "ScreenshotTaker.h"
#include "buttons/SystemTrayMenu.h"
#include "services/CommonServices.h"
#include "services/HttpsManager.h"
#include "services/RunningCopy.h"
#include "services/Storage.h"
#include "widgets/Scale.h"
#include "widgets/WindowShell.h"

#include <kelvatra/AppEntry.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLoggingCategory>
#include <QVBoxLayout>

#include <cstdio>

Q_LOGGING_CATEGORY(lcApp, "kelvatra.app", QtWarningMsg)

int appMain(const kelvatra::AppHostContext& host)
{
    if (!host.view)
        return 1;
    QWidget* view = host.view;
    QWidget* window = view->window();

    // 1. The toolkit is bound: settings, store, fonts and the HTTP client come first.
    QStringList arguments;
    for (const std::string& argument : host.arguments)
        arguments.append(QString::fromStdString(argument));
    AppSettings settings = AppSettings::fromProcess(arguments);
    for (const QString& error : settings.errors)
        std::fprintf(stderr, "kelvatra: %s\n", qPrintable(error));
    const QString dataDir = QString::fromStdString(host.dataDir);
    // One copy per store: a second start brings the first to the front instead of writing the same store.
    auto* runningCopy = new RunningCopy(settings.resolvedDataDir(), window);
    switch (runningCopy->claim()) {
    case RunningCopy::Outcome::HandedOver:
        delete runningCopy;
        return kelvatra::AppEntryStatus::HandedOver;
    case RunningCopy::Outcome::Unanswered:
        std::fprintf(stderr, "kelvatra: another copy is using the same data folder and does not answer\n");
        delete runningCopy;
        return 1;
    case RunningCopy::Outcome::First:
    case RunningCopy::Outcome::Unprotected:
        break;
    }
    if (!Storage::open(settings.resolvedDataDir()))
        std::fprintf(stderr,
                     "kelvatra: the store could not be opened; progress is kept in memory until it can be written\n");
    // The window's view (and with it every screen) goes first when the host deletes the window after the event
    // loop; the store is closed after it, so the program ends with the connection closed and nothing half written.
    Storage::closeWithOwner(window);
    // Installed fonts come from the system's font configuration; a bundled file is read only when its family is
    // not installed, and then only the one of the language in force before the first frame.
    AppFonts::registerFonts(QDir(dataDir).filePath(QStringLiteral("fonts")), CommonServices::languageWord());
    HttpSettings http;
    http.baseUrl = settings.apiBase;
    http.authValue = settings.apiAuth;
    http.caFile = settings.caFile;
    if (settings.replyTimeoutMs() > 0)
        http.replyInactivityMs = settings.replyTimeoutMs();
    HttpsManager::configure(http);
    // The certificates are read on a worker thread while the window is built; the first request waits for them.
    HttpsManager::prepareTrust();

    // 2. The video back end: Qt 6.4's GStreamer back end plays and seeks network MP4; chosen before the media
    //    library is first loaded by the video plugin.
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");

    auto* shell = new WindowShell(window, view);
    QObject::connect(runningCopy, &RunningCopy::activationRequested, shell, [shell] { shell->show(); });
    const QString assetsDir = QDir(dataDir).filePath(QStringLiteral("assets"));

    // 3. Tray icon and menu exist before the root.
    initSystemTray(host.registrar, shell, assetsDir);

    // 4. Design size.
    shell->setSize(Scale::DesignSize);

    // 5. The root.
    AppContext context;
    context.shell = shell;
    context.plugins = host.registrar;
    context.settings = settings;
    context.assetsDir = assetsDir;
    auto* root = new MyApp(std::move(context), view);
    if (!view->layout()) {
        auto* layout = new QVBoxLayout(view);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    view->layout()->addWidget(root);
    root->start();

    // 6. Matters only if the first frame is drawn already.
    shell->show();

    // 7. Shown once the first frame is drawn: centred, at the design size, never smaller.
    const QString screenshotFile = settings.screenshotFile;
    shell->setWindowReadyCallback([shell, root, screenshotFile] {
        shell->setMinimumSize(Scale::DesignSize);
        shell->setSize(Scale::DesignSize);
        shell->center();
        shell->show();
        // For the start-up benchmark (QT_LOGGING_RULES="kelvatra.app.info=true").
        qCInfo(lcApp, "first frame shown at epoch ms %lld", QDateTime::currentMSecsSinceEpoch());
        AppFonts::registerDeferred();
        if (!screenshotFile.isEmpty()) {
            auto* taker = new ScreenshotTaker(root->window(), screenshotFile, root);
            taker->start();
        }
    });
    return 0;
}
