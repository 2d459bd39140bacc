// Screenshots of the places where a learner used to get stuck (not a test): the screens behind the dashboard's
// controls, the side menu and the subject tabs, the login dialog (also with the backend out of reach), the
// question picture on a second opening and in a larger window, the practice switches right after a click, the
// keyboard on a multiple choice and in the answer view, the practice position after a language switch and the
// small layout places (toast, bottom bar, answer sheet, lists, licence-type dialog).
//
// Options and the way it is run: tests/support/ScreenTool.h (tests/practice/fault_screens.sh runs it for both
// languages). The learner starts logged out (for the login dialog) and is logged in half way with the user record
// the backend holds for this machine, scanned beforehand.
#include "ScreenTool.h"

#include "ManualTimerSource.h"
#include "main/MyApp.h"
#include "pages/exam/AnswerSheetGrid.h"
#include "pages/exam/ExamBottomBar.h"
#include "pages/exam/ExamPage.h"
#include "pages/exam/GlyphButton.h"
#include "pages/exam/OptionRow.h"
#include "pages/exam/PracticeSettingsPanel.h"
#include "pages/home/HomeExamPage.h"
#include "pages/home/HomePage.h"
#include "pages/navigation/LanguageMenu.h"
#include "pages/navigation/NavigationPage.h"
#include "pages/navigation/SideMenuEntry.h"
#include "pages/navigation/TitleBarBox.h"
#include "provider/ExamProvider.h"
#include "provider/ProviderRegistry.h"
#include "provider/UserProvider.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/ExamServices.h"
#include "services/HttpsManager.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "widgets/BottomSheet.h"
#include "widgets/DialogOverlay.h"
#include "widgets/Scale.h"
#include "widgets/SwitchButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <functional>

namespace {
using namespace kelvatra::test;

QString g_out;
QString g_lang;

void shoot(QWidget* window, const QString& name)
{
    (void)waitFor([window] { return settled(window); }, 8000);
    QTest::qWait(450); // dialog entrance, switch and sheet animations
    QImage picture = window->grab().toImage();
    // The focus ring matters for the keyboard pictures: mark the focused widget with a thin magenta frame.
    if (QWidget* focus = QApplication::focusWidget(); focus && window->isAncestorOf(focus)) {
        QPainter painter(&picture);
        painter.setPen(QPen(Qt::magenta, 2, Qt::DashLine));
        painter.drawRect(QRect(focus->mapTo(window, QPoint(0, 0)), focus->size()).adjusted(1, 1, -2, -2));
    }
    const QString file = QDir(g_out).filePath(g_lang + QLatin1Char('_') + name + QStringLiteral(".png"));
    std::printf("%s %s\n", picture.save(file) ? "saved" : "FAILED", qPrintable(file));
}

// A key press where the keyboard focus is (the window itself when nothing inside has it).
void key(QWidget* window, Qt::Key key)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && window->isAncestorOf(focus) ? focus : window, key);
}

void dismissDialogs()
{
    for (DialogOverlay* overlay : DialogOverlay::openDialogs())
        overlay->dismiss();
    QTest::qWait(50);
}

HomeExamPage* dashboard(Router& router)
{
    auto* home = qobject_cast<HomePage*>(router.currentPage());
    return home ? qobject_cast<HomeExamPage*>(home->tabContent(0)) : nullptr;
}

HomeExamPage* goHome(Router& router)
{
    router.go(QStringLiteral("home"));
    HomeExamPage* page = nullptr;
    (void)waitFor([&] { return (page = dashboard(router)) && !page->isLoading(); });
    return page;
}

ExamPage* waitForQuestion(Router& router)
{
    ExamPage* exam = nullptr;
    (void)waitFor([&] {
        exam = qobject_cast<ExamPage*>(router.currentPage());
        return exam && exam->questionAreaState() != QLatin1String("loading");
    });
    return exam;
}

int firstOfType(ExamProvider* exam, int type)
{
    const std::vector<Json>& details = exam->details();
    for (size_t i = 0; i < details.size(); ++i) {
        if (details[i].is_object() && details[i].value("type", Json()) == type)
            return int(i);
    }
    return -1;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    ManualTimerSource loginClock;
    AppRoot::Options options;
    options.beforeStart = [&loginClock](MyApp& root) { root.context().providers->user()->setTimerSource(&loginClock); };
    ScreenTool tool;
    if (const std::optional<int> ended = startScreenTool("fault_screens", tool, ScreenTool::Login::Later, options))
        return *ended;
    g_out = tool.out;
    g_lang = tool.lang;
    const HttpSettings reachable = HttpsManager::settings();
    QWidget* window = tool.app->window();
    MyApp* root = tool.app->root();
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    Router& router = *root->context().router;
    ProviderRegistry& providers = *root->context().providers;

    HomeExamPage* home = dashboard(router);
    if (!home || !waitFor([home] { return !home->isLoading(); })) {
        std::fprintf(stderr, "fault_screens: the dashboard did not load\n");
        return 1;
    }
    if (waitFor([] { return DialogOverlay::topmost() != nullptr; }, 1500))
        dismissDialogs();

    // 2. The login dialog: the picture, the picture expired (refresh button), and the backend out of reach.
    click(home->control(HomeExamPage::Action::Practice));
    shoot(window, QStringLiteral("2a_login"));
    // The machine is scanned already: with the backend reachable the next poll would log the learner in.
    HttpSettings unreachable = reachable;
    unreachable.baseUrl = QStringLiteral("https://127.0.0.1:9/computer/"); // nothing listens on port 9
    HttpsManager::configure(unreachable);
    loginClock.advance(std::chrono::seconds(121));
    (void)waitFor([] { return HttpsManager::pendingCount() == 0; });
    shoot(window, QStringLiteral("2b_login_expired"));
    if (auto* refresh = window->findChild<QAbstractButton*>(QStringLiteral("loginCodeRefresh")))
        click(refresh);
    else
        providers.user()->getLoginCode();
    (void)waitFor([] { return HttpsManager::pendingCount() == 0; });
    loginClock.advance(std::chrono::seconds(121));
    shoot(window, QStringLiteral("2c_login_offline"));
    HttpsManager::configure(reachable);
    dismissDialogs();

    // Logged in from here on: the user record the backend holds for this machine, as the login poll would take it.
    takeUserRecord();
    providers.user()->getUserInfo();

    // 1. Where the controls lead.
    click(home->control(HomeExamPage::Action::MockExam));
    shoot(window, QStringLiteral("1a_mock_exam"));
    home = goHome(router);
    click(home->control(HomeExamPage::Action::ExamHall));
    shoot(window, QStringLiteral("1b_exam_hall"));
    home = goHome(router);
    click(home->control(HomeExamPage::Action::Skills));
    shoot(window, QStringLiteral("1c_skills"));
    home = goHome(router);
    auto* shell = qobject_cast<NavigationPage*>(router.currentShell());
    click(shell->menuEntries().at(2));
    shoot(window, QStringLiteral("1d_customer"));
    click(shell->menuEntries().at(0));
    home = goHome(router);
    if (auto* homePage = qobject_cast<HomePage*>(router.currentPage())) {
        if (auto* tab = homePage->findChild<QAbstractButton*>(QStringLiteral("subjectTab2")))
            click(tab);
    }
    shoot(window, QStringLiteral("1e_subject2"));
    home = goHome(router);

    // 3. The question picture: first opening, second opening, larger window.
    Storage::setData(StoreKeys::ExamNixt, false);
    click(home->control(HomeExamPage::Action::Practice));
    ExamPage* exam = waitForQuestion(router);
    if (!exam) {
        std::fprintf(stderr, "fault_screens: the practice did not open\n");
        return 1;
    }
    shoot(window, QStringLiteral("3a_picture_first"));
    home = goHome(router);
    click(home->control(HomeExamPage::Action::Practice));
    exam = waitForQuestion(router);
    shoot(window, QStringLiteral("3b_picture_second"));
    window->resize(1300, 925);
    root->resize(window->size());
    QTest::qWait(200);
    shoot(window, QStringLiteral("3c_picture_larger"));
    window->resize(Scale::DesignSize);
    root->resize(Scale::DesignSize);
    QTest::qWait(200);

    // 4. The switches right after a click.
    click(exam->bottomBar()->settingsButton());
    QTest::qWait(400);
    if (auto* panel = qobject_cast<PracticeSettingsPanel*>(DialogOverlay::topmost()->panel())) {
        click(panel->nextSwitch());
        click(panel->audioSwitch());
    }
    shoot(window, QStringLiteral("4_switches_after_click"));
    dismissDialogs();

    // 5 and 7. A multiple choice (subject 4 has them): the toast of a single option, then two options, Enter, Right.
    home = goHome(router);
    if (auto* homePage = qobject_cast<HomePage*>(router.currentPage())) {
        if (auto* tab = homePage->findChild<QAbstractButton*>(QStringLiteral("subjectTab4")))
            click(tab);
        if (auto* four = qobject_cast<HomeExamPage*>(homePage->tabContent(3)))
            click(four->control(HomeExamPage::Action::Practice));
    }
    exam = waitForQuestion(router);
    if (!exam) {
        std::fprintf(stderr, "fault_screens: the subject-4 practice did not open\n");
        return 1;
    }
    ExamProvider* engine = providers.exam();
    const int multiple = firstOfType(engine, 2);
    if (multiple >= 0) {
        engine->setCurrentIndex(4, multiple);
        (void)waitFor([&] { return engine->current() == multiple; });
        QTest::qWait(100);
        exam->setFocus();
        key(window, Qt::Key_1);
        key(window, Qt::Key_Return);
        shoot(window, QStringLiteral("7a_toast"));
        key(window, Qt::Key_2);
        key(window, Qt::Key_Return);
        dismissDialogs(); // a wrong answer opens the answer view
        shoot(window, QStringLiteral("5a_after_enter"));
        key(window, g_lang == QLatin1String("uy") ? Qt::Key_Left : Qt::Key_Right);
        QTest::qWait(200);
        shoot(window, QStringLiteral("5b_after_arrow"));
    }
    // The answer view and Enter.
    exam->setFocus();
    click(exam->bottomBar()->findChild<QAbstractButton*>(QStringLiteral("showAnswerButton")));
    QTest::qWait(400);
    key(window, Qt::Key_Return);
    shoot(window, QStringLiteral("5c_answer_view_after_enter"));
    dismissDialogs();

    // 7. The answer sheet near its end.
    click(exam->bottomBar()->counter());
    QTest::qWait(400);
    if (AnswerSheetGrid* grid = exam->answerSheetGrid())
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    shoot(window, QStringLiteral("7b_answer_sheet"));
    if (BottomSheet* sheet = BottomSheet::current(exam))
        sheet->dismiss();
    QTest::qWait(300);

    // 6. The practice position after a language switch: the other language's record stands at question 7.
    const QString carName = JsonText::stringAt(Storage::getData(StoreKeys::Car), "name");
    const QString other = g_lang == QLatin1String("zh") ? QStringLiteral("uy") : QStringLiteral("zh");
    if (std::optional<Json> record = ExamServices::getQuestionsStorage(carName, g_lang, 1)) {
        (*record)["practice"]["current"] = 6;
        Storage::setData(ExamServices::questionsKey(carName, other, 1), *record);
    }
    Storage::setData(StoreKeys::ExamType, "practice");
    home = goHome(router);
    shoot(window, QStringLiteral("6a_position_before_switch"));
    shell = qobject_cast<NavigationPage*>(router.currentShell());
    click(shell->languageBox());
    (void)waitFor([shell] { return shell->languageMenu() != nullptr; });
    if (LanguageMenu* menu = shell->languageMenu())
        click(other == QLatin1String("zh") ? menu->chineseButton() : menu->uyghurButton());
    QTest::qWait(200);
    shoot(window, QStringLiteral("6b_position_after_switch"));
    click(shell->languageBox());
    (void)waitFor([shell] { return shell->languageMenu() != nullptr; });
    if (LanguageMenu* menu = shell->languageMenu())
        click(g_lang == QLatin1String("zh") ? menu->chineseButton() : menu->uyghurButton());
    QTest::qWait(200);

    // 7. The lists and the licence-type dialog scrolled.
    router.go(QStringLiteral("cate"));
    QTest::qWait(800);
    shoot(window, QStringLiteral("7c_categories"));
    router.go(QStringLiteral("ranking"));
    shoot(window, QStringLiteral("7d_ranking"));
    goHome(router);
    shell = qobject_cast<NavigationPage*>(router.currentShell());
    click(shell->carTypeBox());
    QTest::qWait(400);
    if (DialogOverlay* overlay = DialogOverlay::topmost()) {
        const auto areas = overlay->panel()->findChildren<QScrollArea*>();
        if (!areas.isEmpty())
            areas.first()->verticalScrollBar()->setValue(areas.first()->verticalScrollBar()->maximum());
    }
    shoot(window, QStringLiteral("7e_licence_dialog_scrolled"));
    dismissDialogs();

    tool.app.reset();
    Storage::close();
    return 0;
}
