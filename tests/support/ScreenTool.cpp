/*
 * Provides setup and helpers for the screenshot tools. startScreenTool parses the command line,
 * opens the store, points the HTTP client at the backend, stores the language, optionally logs in
 * and builds the AppRoot. The remaining helpers wait on the event loop, check that network work
 * has finished, and click widgets.
 */
#include "ScreenTool.h"

#include "AppBackend.h"

#include "model/ReplyJson.h"
#include "services/BackendApi.h"
#include "services/DeviceInfoServices.h"
#include "services/HttpsManager.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "widgets/NetworkImage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QUrl>

#include <cstdio>

namespace kelvatra::test {

std::optional<int> startScreenTool(const char* name, ScreenTool& tool, ScreenTool::Login login,
                                   const AppRoot::Options& options)
{
    QCommandLineParser parser;
    parser.addOptions(
        {{QStringLiteral("api-base"), QStringLiteral("backend base address"), QStringLiteral("url")},
         {QStringLiteral("ca-file"), QStringLiteral("trusted CA"), QStringLiteral("file")},
         {QStringLiteral("data-dir"), QStringLiteral("store folder"), QStringLiteral("dir")},
         {QStringLiteral("out"), QStringLiteral("screenshot folder"), QStringLiteral("dir")},
         {QStringLiteral("lang"), QStringLiteral("zh or uy"), QStringLiteral("word"), QStringLiteral("zh")},
         {QStringLiteral("print-sign"), QStringLiteral("print the machine signature and end")}});
    // QCommandLineParser::process ends the program itself on an unknown or malformed option.
    parser.process(*QCoreApplication::instance());
    // The store is opened first, because --print-sign prints the signature of the store in DIR; a
    // store that fails to open ends the tool with code 1.
    if (!Storage::open(parser.value(QStringLiteral("data-dir")))) {
        std::fprintf(stderr, "%s: cannot open the store\n", name);
        return 1;
    }
    if (parser.isSet(QStringLiteral("print-sign"))) {
        std::printf("%s\n", qPrintable(DeviceInfoServices::machineSign()));
        Storage::close();
        return 0;
    }
    tool.out = parser.value(QStringLiteral("out"));
    QDir().mkpath(tool.out);
    tool.lang = parser.value(QStringLiteral("lang"));
    // The backend must be set before takeUserRecord, whose request goes through that client; the
    // default Authorization value is used.
    useBackend(QUrl(parser.value(QStringLiteral("api-base"))), parser.value(QStringLiteral("ca-file")));
    Storage::setData(StoreKeys::Lang, JsonText::fromQString(tool.lang));
    if (login == ScreenTool::Login::AtStart)
        takeUserRecord();
    tool.app = std::make_unique<AppRoot>(options);
    return std::nullopt;
}

void takeUserRecord()
{
    // answered is set whatever the reply, so the wait ends on failure too; only a successful
    // envelope stores its data member as the user record.
    bool answered = false;
    QObject requester;
    HttpsManager::get(BackendApi::userInfoPath(DeviceInfoServices::machineSign()), &requester,
                      [&answered](const std::optional<QByteArray>& body) {
                          const std::optional<Json> reply = ReplyJson::decode(body);
                          if (reply && ReplyJson::isSuccess(*reply))
                              Storage::setData(StoreKeys::UserInfo, (*reply)["data"]);
                          answered = true;
                      });
    (void)waitFor([&answered] { return answered; });
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

bool settled(QWidget* window)
{
    // Any open request means not settled. Among the pictures, only visible NetworkImage children
    // that are still loading count; hidden or failed pictures do not hold it up.
    if (HttpsManager::pendingCount() > 0)
        return false;
    for (NetworkImage* image : window->findChildren<NetworkImage*>()) {
        if (image->isVisible() && image->state() == NetworkImage::State::Loading)
            return false;
    }
    return true;
}

void click(QWidget* widget)
{
    // A left click with no modifiers at the centre of the widget's own rectangle.
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

} // namespace kelvatra::test
