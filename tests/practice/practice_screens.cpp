// Takes screenshots of the practice screens for a look by eye: builds the program's root the way the app module
// does (fonts, store, HTTP client), logs nothing in itself, drives the screens like a learner and saves each as PNG.
//
//   practice_screens --api-base URL --ca-file PEM --data-dir DIR --out DIR [--lang zh|uy] [--print-sign]
//
// tests/practice/practice_screens.sh runs it for both languages. --print-sign prints the machine signature of the store
// in DIR and ends, so that the learner can be logged in first (kelvatra-backend scan SIGN --state-dir ...). Run it
// under Xvfb (or offscreen: the same pixels).
#include "PracticeHarness.h"

#include "main/AppFonts.h"
#include "main/MyApp.h"
#include "model/ReplyJson.h"
#include "pages/cate/CatePage.h"
#include "pages/exam/ExamBottomBar.h"
#include "pages/exam/ExamPage.h"
#include "pages/exam/GlyphButton.h"
#include "pages/exam/OptionRow.h"
#include "pages/home/HomeExamPage.h"
#include "pages/home/HomePage.h"
#include "pages/traffic/SignCell.h"
#include "pages/traffic/SignGrid.h"
#include "pages/traffic/TrafficAccidentPage.h"
#include "provider/ExamProvider.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/BackendApi.h"
#include "services/DeviceInfoServices.h"
#include "services/HttpsManager.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "widgets/BottomSheet.h"
#include "widgets/DialogOverlay.h"
#include "widgets/NetworkImage.h"
#include "widgets/Scale.h"
#include "widgets/WindowShell.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 15000)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

// Every network picture in the window has arrived (or failed), and no request is open.
bool settled(QWidget* window)
{
    if (HttpsManager::pendingCount() > 0)
        return false;
    for (NetworkImage* image : window->findChildren<NetworkImage*>()) {
        if (image->isVisible() && image->state() == NetworkImage::State::Loading)
            return false;
    }
    return true;
}

bool shoot(QWidget* window, const QString& directory, const QString& name)
{
    (void)waitFor([window] { return settled(window); }, 8000);
    // Animations (dialog entrance, sheet) end within a few hundred milliseconds.
    QTest::qWait(450);
    const QString file = QDir(directory).filePath(name + QStringLiteral(".png"));
    const bool saved = window->grab().save(file);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(file));
    return saved;
}

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

Json exam(int score, bool passed, const char* time, const char* date)
{
    Json record = Json::object();
    record["answerNum"] = score;
    record["errorNum"] = 100 - score;
    record["time"] = time;
    record["transcriptNum"] = score;
    record["transcript"] = passed;
    record["dateTime"] = date;
    return record;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions(
        {{QStringLiteral("api-base"), QStringLiteral("backend base address"), QStringLiteral("url")},
         {QStringLiteral("ca-file"), QStringLiteral("trusted CA"), QStringLiteral("file")},
         {QStringLiteral("data-dir"), QStringLiteral("store folder"), QStringLiteral("dir")},
         {QStringLiteral("out"), QStringLiteral("screenshot folder"), QStringLiteral("dir")},
         {QStringLiteral("lang"), QStringLiteral("zh or uy"), QStringLiteral("word"), QStringLiteral("zh")},
         {QStringLiteral("print-sign"), QStringLiteral("print the machine signature and end")}});
    parser.process(app);
    if (!Storage::open(parser.value(QStringLiteral("data-dir")))) {
        std::fprintf(stderr, "practice_screens: cannot open the store\n");
        return 1;
    }
    if (parser.isSet(QStringLiteral("print-sign"))) {
        std::printf("%s\n", qPrintable(DeviceInfoServices::machineSign()));
        return 0;
    }
    const QString out = parser.value(QStringLiteral("out"));
    QDir().mkpath(out);
    const QString lang = parser.value(QStringLiteral("lang"));
    const QString dataDir = practice_test::dataDir();
    AppFonts::registerFonts(QDir(dataDir).filePath(QStringLiteral("fonts")));
    HttpsManager::configure(
        {parser.value(QStringLiteral("api-base")), QStringLiteral("qmvaz"), parser.value(QStringLiteral("ca-file"))});
    Storage::setData(StoreKeys::Lang, JsonText::fromQString(lang));

    // The learner scanned the login code beforehand (kelvatra-backend scan): take the user record the backend now
    // has for this machine, as the login poll would.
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

    auto* window = new QWidget(nullptr, Qt::FramelessWindowHint);
    window->resize(Scale::DesignSize);
    AppContext context;
    context.shell = new WindowShell(nullptr, window, window);
    context.assetsDir = QDir(dataDir).filePath(QStringLiteral("assets"));
    auto* root = new MyApp(std::move(context), window);
    root->resize(Scale::DesignSize);
    root->start();
    window->show();
    (void)QTest::qWaitForWindowExposed(window);
    Router& router = *root->context().router;

    // 1. The dashboard.
    auto* home = qobject_cast<HomePage*>(router.currentPage());
    auto* dashboard = home ? qobject_cast<HomeExamPage*>(home->tabContent(0)) : nullptr;
    if (!dashboard || !waitFor([dashboard] { return !dashboard->isLoading(); })) {
        std::fprintf(stderr, "practice_screens: the dashboard did not load\n");
        return 1;
    }
    // On a first run the shell asks for a licence type; the first one offered is already stored.
    if (waitFor([] { return DialogOverlay::topmost() != nullptr; }, 1500))
        DialogOverlay::topmost()->dismiss();
    shoot(window, out, lang + QStringLiteral("_1_dashboard"));

    // 2. The practice screen: a question, then a wrong answer (answer view), then the question behind it.
    click(dashboard->control(HomeExamPage::Action::Practice));
    if (!waitFor([&router] { return router.current().name == QLatin1String("exam"); })) {
        std::fprintf(stderr, "practice_screens: the practice did not open (logged in?)\n");
        shoot(window, out, lang + QStringLiteral("_login"));
        return 1;
    }
    auto* examPage = qobject_cast<ExamPage*>(router.currentPage());
    (void)waitFor([examPage] { return examPage->questionAreaState() == QLatin1String("question"); });
    shoot(window, out, lang + QStringLiteral("_2_question"));
    const QList<OptionRow*> rows = examPage->optionRows();
    OptionRow* wrong = rows.isEmpty() ? nullptr : rows.first();
    // The first option that is not right.
    const Json answer = root->context().providers->exam()->currentQuestion().value("answer", Json::array());
    for (int i = 0; i < rows.size(); ++i) {
        if (std::find(answer.begin(), answer.end(), Json(i)) == answer.end()) {
            wrong = rows.at(i);
            break;
        }
    }
    if (wrong)
        click(wrong);
    shoot(window, out, lang + QStringLiteral("_4_answer_view"));
    if (DialogOverlay* overlay = DialogOverlay::topmost())
        overlay->dismiss();
    shoot(window, out, lang + QStringLiteral("_3_after_wrong"));

    // 3. The settings panel and the answer sheet.
    click(examPage->bottomBar()->settingsButton());
    shoot(window, out, lang + QStringLiteral("_5_settings"));
    if (DialogOverlay* overlay = DialogOverlay::topmost())
        overlay->dismiss();
    click(examPage->bottomBar()->counter());
    shoot(window, out, lang + QStringLiteral("_6_answer_sheet"));
    if (BottomSheet* sheet = BottomSheet::current(examPage))
        sheet->dismiss();
    QTest::qWait(300);

    // 4. Categories, road signs, results.
    router.go(QStringLiteral("cate"));
    auto* cate = qobject_cast<CatePage*>(router.currentPage());
    (void)waitFor([cate] { return !cate->rows().isEmpty(); });
    shoot(window, out, lang + QStringLiteral("_7_categories"));
    router.go(QStringLiteral("traffic_accident"));
    auto* signs = qobject_cast<TrafficAccidentPage*>(router.currentPage());
    (void)waitFor([signs] { return !signs->rows().isEmpty(); });
    if (signs->rows().size() > 1)
        signs->selectGroup(1);
    QTest::qWait(300);
    shoot(window, out, lang + QStringLiteral("_8_road_signs"));
    if (!signs->iconList().isEmpty()) {
        click(signs->grid()->cells().first());
        QTest::qWait(1000); // the card grows in and its picture loads
        shoot(window, out, lang + QStringLiteral("_8_road_sign_card"));
        if (DialogOverlay* overlay = DialogOverlay::topmost())
            overlay->dismiss();
        QTest::qWait(300);
    }

    const QString carName = JsonText::stringAt(Storage::getData(StoreKeys::Car), "name");
    Storage::setData(StoreKeys::examHistoryKey(carName, lang, 1),
                     Json::array({exam(80, false, "44:10", "2024_3_3"), exam(95, true, "20:01", "2024_3_4"),
                                  exam(90, true, "31:00", "2024_3_5")}));
    router.go(QStringLiteral("ranking"));
    shoot(window, out, lang + QStringLiteral("_9_ranking"));

    delete window;
    Storage::close();
    return 0;
}
