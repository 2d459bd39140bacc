// Takes screenshots of the exam screens for a look by eye: the program's root on a test window, logged in with the
// record the backend holds for this machine, drives the mock exam and the exam hall like a learner and saves each
// screen as PNG. Options and the way it is run: tests/support/ScreenTool.h (tests/exam/exam_screens.sh runs it for
// both languages).
#include "ScreenTool.h"

#include "main/MyApp.h"
#include "pages/exam/OptionRow.h"
#include "pages/home/HomeExamPage.h"
#include "pages/home/HomePage.h"
#include "pages/real/RealSimulationExamEntrancePage.h"
#include "pages/real/RealSimulationExamPage.h"
#include "pages/simulated/ConfirmPanel.h"
#include "pages/simulated/SimulatedExam.h"
#include "pages/simulated/SimulatedExamOne.h"
#include "pages/simulated/SimulatedResultExamPage.h"
#include "provider/ExamProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/Storage.h"
#include "widgets/DialogOverlay.h"
#include "widgets/Scale.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <functional>

namespace {
using namespace kelvatra::test;

// Bare Xvfb has no window manager to carry out a maximise: do its part, so the exams are seen as a learner sees
// them (the whole screen), and the other screens at the size the exam gave back.
void followWindowState(QWidget* window)
{
    QWidget* root = window->findChild<MyApp*>();
    const QSize size =
        window->isMaximized() && window->screen() ? window->screen()->availableGeometry().size() : Scale::DesignSize;
    if (window->size() != size) {
        const bool maximised = window->isMaximized();
        window->setGeometry(QRect(QPoint(0, 0), size));
        if (maximised && !window->isMaximized())
            window->setWindowState(window->windowState() | Qt::WindowMaximized);
        if (root)
            root->setGeometry(window->rect()); // as the host's window does with the root
        QTest::qWait(100);
    }
}

void shoot(QWidget* window, const QString& directory, const QString& name)
{
    followWindowState(window);
    (void)waitFor([window] { return settled(window); }, 8000);
    QTest::qWait(450); // dialog entrances end within a few hundred milliseconds
    const QString file = QDir(directory).filePath(name + QStringLiteral(".png"));
    const bool saved = window->grab().save(file);
    std::printf("%s %s (%dx%d)\n", saved ? "saved" : "FAILED", qPrintable(file), window->width(), window->height());
}

// The first option of the question on screen that is not right.
QString wrongKey(const Json& question)
{
    const Json answer = question.value("answer", Json::array());
    const Json options = question.value("testList", Json::array());
    for (size_t i = 0; i < options.size(); ++i) {
        if (std::find(answer.begin(), answer.end(), Json(i)) == answer.end())
            return JsonText::stringAt(options[i], "key");
    }
    return QStringLiteral("A");
}

ConfirmPanel* confirmPanel()
{
    DialogOverlay* overlay = DialogOverlay::topmost();
    return overlay ? qobject_cast<ConfirmPanel*>(overlay->panel()) : nullptr;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The learner logs in first (the hall shows the user's picture and nickname).
    ScreenTool tool;
    if (const std::optional<int> ended = startScreenTool("exam_screens", tool, ScreenTool::Login::AtStart))
        return *ended;
    const QString& out = tool.out;
    const QString& lang = tool.lang;
    QWidget* window = tool.app->window();
    // As the host's shell does: the window's own minimum is the design size, whatever a page's layout asks.
    window->setMinimumSize(Scale::DesignSize);
    Router& router = *tool.app->router();
    ExamProvider* exam = tool.app->providers()->exam();

    auto* home = qobject_cast<HomePage*>(router.currentPage());
    auto* dashboard = home ? qobject_cast<HomeExamPage*>(home->tabContent(0)) : nullptr;
    if (!dashboard || !waitFor([dashboard] { return !dashboard->isLoading(); })) {
        std::fprintf(stderr, "exam_screens: the dashboard did not load\n");
        return 1;
    }
    if (waitFor([] { return DialogOverlay::topmost() != nullptr; }, 1500))
        DialogOverlay::topmost()->dismiss();

    // 1. The mock exam: entrance (from the dashboard's card), a question, a wrong answer and its explanation,
    //    the submit dialog and the result.
    click(dashboard->control(HomeExamPage::Action::MockExam));
    if (!waitFor([&router] { return router.current().name == QLatin1String("simulated_exam_one"); })) {
        std::fprintf(stderr, "exam_screens: the mock exam did not open (logged in?)\n");
        return 1;
    }
    (void)waitFor([exam] { return !exam->loading(); });
    shoot(window, out, lang + QStringLiteral("_01_mock_entrance"));
    click(qobject_cast<SimulatedExamOne*>(router.currentPage())->startButton());
    auto* mock = qobject_cast<SimulatedExam*>(router.currentPage());
    (void)waitFor([exam] { return !exam->currentQuestion().empty(); });
    shoot(window, out, lang + QStringLiteral("_02_mock_question"));
    mock->chooseOption(wrongKey(exam->currentQuestion()));
    shoot(window, out, lang + QStringLiteral("_03_mock_explanation"));
    if (DialogOverlay* overlay = DialogOverlay::topmost())
        overlay->dismiss();
    shoot(window, out, lang + QStringLiteral("_04_mock_after_wrong"));
    // A few more answers (right ones), so the grid and the result show some colour.
    for (int i = 0; i < 6; ++i) {
        exam->setCurrentIndex(1, 0);
        (void)waitFor([exam] { return !exam->currentQuestion().empty() && !exam->fetching(); });
        const Json answer = exam->currentQuestion().value("answer", Json::array());
        const Json options = exam->currentQuestion().value("testList", Json::array());
        if (!answer.empty() && answer.front().is_number_integer() && answer.front().get<int>() < int(options.size()))
            mock->chooseOption(JsonText::stringAt(options[answer.front().get<size_t>()], "key"));
        if (DialogOverlay* overlay = DialogOverlay::topmost())
            overlay->dismiss();
    }
    click(mock->submitButton());
    shoot(window, out, lang + QStringLiteral("_05_mock_submit_dialog"));
    if (ConfirmPanel* panel = confirmPanel())
        click(panel->button(0));
    (void)waitFor([&router] { return router.current().name == QLatin1String("simulated_result"); });
    shoot(window, out, lang + QStringLiteral("_06_mock_result"));

    // 2. The exam hall, from the result's button: entrance, the terminal before and after answers, submit, result.
    click(qobject_cast<SimulatedResultExamPage*>(router.currentPage())->hallButton());
    (void)waitFor([exam] { return !exam->loading(); });
    shoot(window, out, lang + QStringLiteral("_07_hall_entrance"));
    click(qobject_cast<RealSimulationExamEntrancePage*>(router.currentPage())->confirmButton());
    auto* hall = qobject_cast<RealSimulationExamPage*>(router.currentPage());
    (void)waitFor([exam] { return !exam->currentQuestion().empty(); });
    shoot(window, out, lang + QStringLiteral("_08_hall_terminal"));
    for (int i = 0; i < 12; ++i) {
        (void)waitFor([exam] { return !exam->currentQuestion().empty() && !exam->fetching(); });
        const QList<QPushButton*> buttons = hall->optionButtons();
        if (!buttons.isEmpty())
            click(buttons.at(i % buttons.size()));
        if (i < 11)
            click(hall->nextButton());
    }
    click(hall->previousButton());
    shoot(window, out, lang + QStringLiteral("_09_hall_answered"));
    click(hall->submitButton());
    shoot(window, out, lang + QStringLiteral("_10_hall_submit_dialog"));
    if (ConfirmPanel* panel = confirmPanel())
        click(panel->button(1));
    (void)waitFor([&router] { return router.current().name == QLatin1String("real_simulation_exam_submet"); });
    shoot(window, out, lang + QStringLiteral("_11_hall_result"));

    tool.app.reset();
    Storage::close();
    return 0;
}
