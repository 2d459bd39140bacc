// Takes screenshots of the practice screens for a look by eye: the program's root on a test window, logged in with
// the record the backend holds for this machine, driven like a learner; each screen saved as PNG. Options and the
// way it is run: tests/support/ScreenTool.h (tests/practice/practice_screens.sh runs it for both languages).
#include "ScreenTool.h"

#include "main/MyApp.h"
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
#include "router/Router.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "widgets/BottomSheet.h"
#include "widgets/DialogOverlay.h"
#include "widgets/NetworkImage.h"

#include <QApplication>
#include <QDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
using namespace kelvatra::test;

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
    QApplication application(argc, argv);
    ScreenTool tool;
    if (const std::optional<int> ended = startScreenTool("practice_screens", tool, ScreenTool::Login::AtStart))
        return *ended;
    const QString& out = tool.out;
    const QString& lang = tool.lang;
    QWidget* window = tool.app->window();
    MyApp* root = tool.app->root();
    Router& router = *tool.app->router();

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

    tool.app.reset();
    Storage::close();
    return 0;
}
