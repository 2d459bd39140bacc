// Pictures of the main shell for a person to look at (not a test): first run with the licence-type dialog open,
// in Uyghur and in Chinese, at the design size and maximised, against the sample backend.
//
//   QT_QPA_PLATFORM='offscreen:configfile=screens.json' shell_screenshots OUT_DIR
//
// where screens.json describes the screen, for example
//   {"screens": [{"name": "s", "x": 0, "y": 0, "width": 1600, "height": 1000, "logicalDpi": 96, "dpr": 1}]}
// (a "dpr" of 2 shows how the pictures hold up on a high-density screen).

#include "BackendProcess.h"
#include "ShellTestSupport.h"

#include "pages/navigation/CarTypeDialog.h"
#include "pages/navigation/LanguageMenu.h"
#include "pages/navigation/TitleBarBox.h"
#include "services/DeviceInfoServices.h"
#include "services/HttpsManager.h"
#include "services/StoreKeys.h"
#include "widgets/NetworkImage.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace shell_test;

namespace {
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 15000)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

bool allPicturesSettled(QWidget* window)
{
    for (NetworkImage* image : window->findChildren<NetworkImage*>()) {
        if (image->isVisible() && image->state() == NetworkImage::State::Loading)
            return false;
    }
    return true;
}

bool shoot(kelvatra::test::BackendProcess& backend, const QString& language, bool maximised, const QString& file)
{
    // Logged in (the backend knows this machine's signature), so the learner's picture shows under the menu.
    Json user = Json::object();
    user["nickname"] = "";
    QTemporaryDir store;
    if (!Storage::open(store.path()))
        return false;
    if (language == QLatin1String("zh"))
        Storage::setData(StoreKeys::Lang, "zh");
    Storage::setData(StoreKeys::UserInfo, user);
    backend.scan(DeviceInfoServices::machineSign()); // the signature depends on the store's machine id
    bool saved = false;
    {
        ShellRoot app;
        if (maximised)
            app.window()->showMaximized();
        CarTypeDialog* dialog = nullptr;
        waitFor([&] { return (dialog = openPanel<CarTypeDialog>()) != nullptr; });
        waitFor([&] { return allPicturesSettled(app.window()); });
        QTest::qWait(200);
        saved = app.window()->grab().save(file, "PNG");
        std::printf("%s %s (%dx%d, dialog %s)\n", saved ? "saved" : "NOT saved", qPrintable(file),
                    app.window()->width(), app.window()->height(), dialog ? "open" : "missing");

        // The shell itself once the dialog is closed (the learner is logged in), and the language menu.
        if (DialogOverlay* overlay = DialogOverlay::topmost())
            overlay->dismiss();
        NavigationPage* shell = app.shell();
        waitFor([&] { return DialogOverlay::openDialogs().isEmpty() && allPicturesSettled(app.window()); });
        QTest::qWait(200);
        QString closed = file;
        closed.replace(QStringLiteral(".png"), QStringLiteral("-shell.png"));
        saved = app.window()->grab().save(closed, "PNG") && saved;
        QTest::mouseClick(shell->languageBox(), Qt::LeftButton);
        if (waitFor([&] { return shell->languageMenu() != nullptr; }, 3000)) {
            QString menu = file;
            menu.replace(QStringLiteral(".png"), QStringLiteral("-language-menu.png"));
            saved = shell->languageMenu()->grab().save(menu, "PNG") && saved;
            shell->languageMenu()->close();
        }
    }
    Storage::close();
    return saved;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    kelvatra::test::BackendProcess backend;
    if (!backend.start()) {
        std::fprintf(stderr, "backend: %s\n", qPrintable(backend.errorString()));
        return 1;
    }
    HttpsManager::configure({backend.baseUrl().toString(), QString::fromLatin1(backend.authValue()), backend.caFile()});
    bool ok = true;
    for (const QString& language : {QStringLiteral("uy"), QStringLiteral("zh")}) {
        for (bool maximised : {false, true}) {
            const QString file = QDir(out).filePath(
                QStringLiteral("shell-%1-%2.png")
                    .arg(language, maximised ? QStringLiteral("maximised") : QStringLiteral("design")));
            ok = shoot(backend, language, maximised, file) && ok;
        }
    }
    return ok ? 0 : 1;
}
