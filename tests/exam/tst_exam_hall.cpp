// The exam-hall simulation against the sample backend: selection-only answering committed by "下一题", the grid's
// signs and colours, the true/false signs, the grid's shape by subject, the terminal's keys, the submit dialog,
// the time-out, the result, and the window that the terminal maximises and gives back.
#include "ExamScreensFixture.h"

#include "ManualTimerSource.h"
#include "buttons/WindowButton.h"
#include "buttons/WindowButtons.h"
#include "pages/real/HallAnswerGrid.h"
#include "pages/real/RealSimulationExamEntrancePage.h"
#include "pages/real/RealSimulationExamPage.h"
#include "pages/real/RealSimulationExamSubmetPage.h"
#include "pages/simulated/ConfirmPanel.h"
#include "panels/BackButton.h"
#include "panels/HeaderTitle.h"
#include "widgets/DialogOverlay.h"
#include "widgets/Palette.h"

#include <QLabel>
#include <QPushButton>

using namespace exam_test;

class TestExamHall : public QObject
{
    Q_OBJECT

private:
    // One fixture serves every test function: initTestCase starts its backend once, and each test
    // is framed by init's reset and cleanup's finish, so no state carries from one test into the
    // next.
    ExamScreensFixture m_fixture;

    template <typename T> T* page() { return m_fixture.app().template page<T>(); }

    // Through the entrance into the terminal, waiting for its first question.
    RealSimulationExamPage* startHall()
    {
        // Every failure step returns nullptr, so the caller's QVERIFY on the result fails the test
        // rather than dereferencing a missing page.
        if (!m_fixture.router().go(QStringLiteral("real_simulation_exam_entrance")))
            return nullptr;
        auto* entrance = page<RealSimulationExamEntrancePage>();
        if (!entrance)
            return nullptr;
        // Confirming is what opens the terminal, so the hall page is looked up only after the
        // click.
        click(entrance->confirmButton());
        auto* hall = page<RealSimulationExamPage>();
        // The question comes from the sample backend after the page is shown, so the helper waits
        // up to 20 s for the engine's current question to be non-empty before handing the hall
        // over for clicks on its options.
        if (!hall || !QTest::qWaitFor([this] { return !m_fixture.engine()->currentQuestion().empty(); }, 20000))
            return nullptr;
        return hall;
    }

    // Matches the button whose text is exactly the label, such as "B" or "√", and returns nullptr
    // when no button carries it.
    static QPushButton* optionButton(RealSimulationExamPage* hall, const QString& label)
    {
        for (QPushButton* button : hall->optionButtons()) {
            if (button->text() == label)
                return button;
        }
        return nullptr;
    }

    // "下一题" (or "上一题"), waiting until the question at `expected` is shown.
    bool press(QPushButton* button, int expected)
    {
        click(button);
        // The index alone is not enough. The wait also needs the question record at that index to
        // be non-empty, so that the next clicks find the new question's option buttons.
        return QTest::qWaitFor(
            [this, expected] {
                return m_fixture.engine()->current() == expected && !m_fixture.engine()->currentQuestion().empty();
            },
            20000);
    }

    // The engine's per-question record. Tests read its "selectList" and "work" keys with defaults,
    // so a key that is absent compares as an empty Json or as false.
    const Json& slot(int index) const { return m_fixture.engine()->details()[size_t(index)]; }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.startBackend()); }
    void init() { QVERIFY(m_fixture.reset()); }
    void cleanup() { m_fixture.finish(); }

    void entranceIsTheTerminalsInBothLanguages_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::newRow("zh") << "zh";
        QTest::newRow("uy") << "uy";
    }

    void entranceIsTheTerminalsInBothLanguages()
    {
        QFETCH(QString, lang);
        // The ids helper gives the sample set of 100 questions for the language. Both languages
        // must show the same Chinese terminal.
        QVERIFY(m_fixture.loadExam(lang, ids(lang, 100)));
        QVERIFY(m_fixture.router().go(QStringLiteral("real_simulation_exam_entrance")));
        auto* entrance = page<RealSimulationExamEntrancePage>();
        QVERIFY(entrance);
        // Left to right even for "uy": the terminal does not follow the learner's reading
        // direction.
        QCOMPARE(entrance->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(entrance->confirmButton()->text(), QStringLiteral("确认"));
        QVERIFY(entrance->rulesLabel()->text().startsWith(QStringLiteral("\n           考试须知:\n")));
        QCOMPARE(entrance->confirmButton()->font().family(), QStringLiteral("sourceHanSans"));
        QVERIFY(!m_fixture.shell()->isMaximized()); // the entrance starts nothing
        // Together with the window check above, this shows that only the confirm button starts the
        // timed exam.
        QCOMPARE(m_fixture.engine()->countDownRunning(), false);
        // Leaving by the header goes home, so startHall below enters again from the route, as a
        // learner would.
        click(entrance->findChild<HeaderTitle*>()->backButton());
        QCOMPARE(m_fixture.app().routeName(), QStringLiteral("home"));

        RealSimulationExamPage* hall = startHall();
        QVERIFY(hall);
        QCOMPARE(hall->layoutDirection(), Qt::LeftToRight);
        QVERIFY(m_fixture.shell()->isMaximized());
        // A fresh countdown shows the full 45 minutes.
        QCOMPARE(hall->countDown()->text(), QStringLiteral("45:00"));
        QCOMPARE(m_fixture.engine()->examMode(), 2);
        QCOMPARE(hall->subjectLabel()->text(), QStringLiteral("科目：科目一"));
        QCOMPARE(hall->nextButton()->text(), QStringLiteral("下一题"));
        QCOMPARE(hall->hintLine()->text(), QStringLiteral("操作提示：单选题"));
        QCOMPARE(hall->typeLineLabel()->text(), QStringLiteral("本题为单选题，请判断对错"));
        // A single-choice question lists its four options as lines of text. A true/false question
        // lists none (see trueFalseShowsSigns).
        QCOMPARE(hall->optionLines().size(), 4);
    }

    void emptyUntilTheQuestionArrives()
    {
        // The backend does not know these ids, so the question records never arrive.
        QVERIFY(m_fixture.loadExam(QStringLiteral("zh"), {900001, 900002, 900003}));
        QVERIFY(m_fixture.router().go(QStringLiteral("real_simulation_exam")));
        auto* hall = page<RealSimulationExamPage>();
        QVERIFY(hall);
        // A short wait gives any late answer from the backend a chance to fill the page before the
        // empty checks run.
        QTest::qWait(200);
        QVERIFY(hall->questionTitle()->text().isEmpty());
        QVERIFY(hall->optionButtons().isEmpty());
        QVERIFY(hall->hintLine()->text().isEmpty());
        QVERIFY(hall->typeLineLabel()->text().isEmpty());
        QVERIFY(!hall->answerText()->isVisible());
        // The grid is sized from the id list, so it has its 3 cells even with no question loaded.
        QCOMPARE(hall->grid()->count(), 3);
        QCOMPARE(hall->_examNumType(0).text, QString());
        // Neither a key nor "下一题" may count anything while no question is shown: both counters
        // must stay at 0.
        QTest::keyClick(hall, Qt::Key_A);
        click(hall->nextButton());
        QCOMPARE(m_fixture.engine()->answerNum() + m_fixture.engine()->errorNum(), 0);
    }

    void singleChoiceKeepsTheLastSelection()
    {
        QVERIFY(m_fixture.loadExam(QStringLiteral("zh"), ids(QStringLiteral("zh"), 100)));
        RealSimulationExamPage* hall = startHall();
        QVERIFY(hall);
        click(optionButton(hall, QStringLiteral("B")));
        click(optionButton(hall, QStringLiteral("C")));
        // The second click replaces the first. C is stored as index 2 (A = 0), so the list holds
        // only {2}, and "work" stays false because nothing was committed.
        QCOMPARE(slot(0).value("selectList", Json()), Json::array({2}));
        QCOMPARE(slot(0).value("work", Json(false)), Json(false));
        const RealSimulationExamPage::CellContent cell = hall->_examNumType(0);
        // The grid cell already shows the pending choice, and it is not marked wrong before it is
        // committed.
        QCOMPARE(cell.text, QStringLiteral("C"));
        QVERIFY(!cell.wrong);
        QVERIFY(!hall->answerText()->isVisible()); // nothing committed yet
        QCOMPARE(m_fixture.engine()->answerNum() + m_fixture.engine()->errorNum(), 0);
    }

    void multipleChoiceStaysPendingWithOneOption()
    {
        QVERIFY(m_fixture.loadExam(QStringLiteral("zh"), ids(QStringLiteral("zh"), 100)));
        RealSimulationExamPage* hall = startHall();
        QVERIFY(hall);
        // Moves to question 2 (index 1) without answering question 1.
        QVERIFY(press(hall->nextButton(), 1)); // question 2: multiple choice, right A and C
        QCOMPARE(hall->hintLine()->text(), QStringLiteral("操作提示：多选题"));
        click(optionButton(hall, QStringLiteral("A")));
        // A multiple choice with one of its two right options selected is not committed by "下一题":
        // "work" stays false and answerNum stays 0, yet the cell keeps showing the pending "A".
        QVERIFY(press(hall->nextButton(), 2));
        QCOMPARE(slot(1).value("work", Json(false)), Json(false));
        QCOMPARE(hall->_examNumType(1).text, QStringLiteral("A")); // the pending selection
        QCOMPARE(m_fixture.engine()->answerNum(), 0);
        QVERIFY(press(hall->previousButton(), 1));
        // Back on the question, the kept A plus C gives both right options, so this "下一题" commits:
        // answerNum becomes 1 and the cell reads "AC".
        click(optionButton(hall, QStringLiteral("C")));
        QVERIFY(press(hall->nextButton(), 2));
        QCOMPARE(slot(1).value("work", Json(false)), Json(true));
        QCOMPARE(m_fixture.engine()->answerNum(), 1);
        QCOMPARE(hall->_examNumType(1).text, QStringLiteral("AC"));
        QVERIFY(!hall->_examNumType(1).wrong);
    }

    void committedAnswerIsLockedAndCountedOnce()
    {
        QVERIFY(m_fixture.loadExam(QStringLiteral("zh"), ids(QStringLiteral("zh"), 100)));
        RealSimulationExamPage* hall = startHall();
        QVERIFY(hall);
        click(optionButton(hall, QStringLiteral("A"))); // wrong: the right answer is C
        // Committing the wrong A counts one error.
        QVERIFY(press(hall->nextButton(), 1));
        QCOMPARE(m_fixture.engine()->errorNum(), 1);
        QVERIFY(press(hall->previousButton(), 0));
        // On a committed question the answer line appears with the chosen sign, and the grid cell
        // is marked wrong.
        QVERIFY(hall->answerText()->isVisible());
        QCOMPARE(hall->answerText()->text(), QStringLiteral("您选择的答案："));
        QCOMPARE(hall->answerSigns()->text(), QStringLiteral("A"));
        QVERIFY(hall->_examNumType(0).wrong);
        // A click on a committed question changes nothing: the sign stays "A".
        click(optionButton(hall, QStringLiteral("C"))); // locked
        QCOMPARE(hall->answerSigns()->text(), QStringLiteral("A"));
        // Passing the committed question again counts nothing twice: errors stay at 1 and right
        // answers at 0.
        QVERIFY(press(hall->nextButton(), 1));
        QCOMPARE(m_fixture.engine()->errorNum(), 1);
        QCOMPARE(m_fixture.engine()->answerNum(), 0);
    }

    void nextOnTheLastQuestionCommitsAndStays()
    {
        // Five slots, so index 4 is the last question.
        QVERIFY(m_fixture.loadExam(QStringLiteral("zh"), ids(QStringLiteral("zh"), 5, 4)));
        RealSimulationExamPage* hall = startHall();
        QVERIFY(hall);
        QVERIFY(m_fixture.show(4));
        click(optionButton(hall, QStringLiteral("C")));
        // Committing on the last question does not move past it. The index stays 4 while the
        // answer is counted.
        click(hall->nextButton());
        QTRY_COMPARE(slot(4).value("work", Json(false)), Json(true));
        QCOMPARE(m_fixture.engine()->current(), 4);
        QCOMPARE(m_fixture.engine()->answerNum(), 1);
    }

    void trueFalseShowsSigns()
    {
        QVERIFY(m_fixture.loadExam(QStringLiteral("zh"), ids(QStringLiteral("zh"), 100)));
        RealSimulationExamPage* hall = startHall();
        QVERIFY(hall);
        // Jumps straight to index 2 through the fixture, without answering the questions before
        // it.
        QVERIFY(m_fixture.show(2)); // question 3: true/false
        QVERIFY(hall->optionLines().isEmpty());
        // The two buttons carry the signs "√" and "×" instead of letters.
        QCOMPARE(hall->optionButtons().size(), 2);
        QVERIFY(optionButton(hall, QStringLiteral("√")));
        QCOMPARE(hall->hintLine()->text(), QStringLiteral("操作提示：判断题"));
        click(optionButton(hall, QStringLiteral("×")));
        // Going forward and back again shows the committed "×" as the chosen answer.
        QVERIFY(press(hall->nextButton(), 3));
        QVERIFY(press(hall->previousButton(), 2));
        QCOMPARE(hall->answerSigns()->text(), QStringLiteral("×"));
        QCOMPARE(hall->_examNumType(2).text, QStringLiteral("×"));
        QVERIFY(hall->_examNumType(2).wrong); // right is "√"
    }

    void gridShapeFollowsTheSubject_data()
    {
        QTest::addColumn<int>("subject");
        QTest::addColumn<int>("slots");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("headers");
        QTest::addColumn<double>("aspect");
        // With 10 rows in both rows of data, 100 slots need 10 columns and 50 need 5. There is one
        // header more than columns (11 and 6), and header 0 is the empty corner. The cell aspect
        // is 1.0 for subject 1 and 2.0 for subject 4.
        QTest::newRow("subject 1, 100 slots") << 1 << 100 << 10 << 11 << 1.0;
        QTest::newRow("subject 4, 50 slots") << 4 << 50 << 5 << 6 << 2.0;
    }

    void gridShapeFollowsTheSubject()
    {
        QFETCH(int, subject);
        QFETCH(int, slots);
        QFETCH(int, columns);
        QVERIFY(m_fixture.loadExam(QStringLiteral("zh"), ids(QStringLiteral("zh"), slots), subject));
        // The shape is checked without waiting for a question, because the grid depends only on
        // the slot count and the subject.
        QVERIFY(m_fixture.router().go(QStringLiteral("real_simulation_exam")));
        auto* hall = page<RealSimulationExamPage>();
        QVERIFY(hall);
        HallAnswerGrid* grid = hall->grid();
        QCOMPARE(grid->count(), slots);
        QCOMPARE(grid->columns(), columns);
        QCOMPARE(grid->rows(), 10);
        QFETCH(int, headers);
        QCOMPARE(grid->headerCount(), headers);
        QCOMPARE(grid->headerText(0), QString());
        // Header 3 is the label of row 3, "3行". Headers count from the empty corner at 0.
        QCOMPARE(grid->headerText(3), QStringLiteral("3行"));
        const QRectF cell = grid->cellRect(0);
        QFETCH(double, aspect);
        QVERIFY(qAbs(cell.width() / cell.height() - aspect) < 0.05);
        // The last slot closes the last row, in the last column.
        QCOMPARE(grid->cellRect(slots - 1).right(), grid->cellRect(columns - 1).right());
        // The last slot's bottom must match the tenth row label's bottom within 1.5 units, which
        // allows for rounding in the layout.
        QVERIFY(qAbs(grid->cellRect(slots - 1).bottom() - grid->labelRect(9).bottom()) < 1.5);
        // The subject label follows the subject number passed to loadExam.
        QCOMPARE(hall->subjectLabel()->text(),
                 subject == 1 ? QStringLiteral("科目：科目一") : QStringLiteral("科目：科目四"));
    }

    void terminalKeysWhereverTheFocusIs()
    {
        QVERIFY(m_fixture.loadExam(QStringLiteral("uy"), ids(QStringLiteral("uy"), 100)));
        RealSimulationExamPage* hall = startHall();
        QVERIFY(hall);
        // The focus is put on a header window button, so the keys must reach the exam without the
        // page itself having focus.
        QWidget* focus = hall->findChild<WindowButtons*>()->maximizeButton();
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_B);
        QCOMPARE(hall->_examNumType(0).text, QStringLiteral("B"));
        // The digit 3 picks the third option, C, and replaces the B chosen by letter.
        QTest::keyClick(focus, Qt::Key_3);
        QCOMPARE(hall->_examNumType(0).text, QStringLiteral("C"));
        // Right is "下一题" in both languages: the terminal reads left to right.
        QTest::keyClick(focus, Qt::Key_Right);
        // The Right key commits C as well as moving on, so answerNum is 1.
        QTRY_COMPARE(m_fixture.engine()->current(), 1);
        QCOMPARE(m_fixture.engine()->answerNum(), 1);
        QTest::keyClick(focus, Qt::Key_Left);
        QTRY_COMPARE(m_fixture.engine()->current(), 0);
        // Down also moves forward, just as Right does.
        QTest::keyClick(focus, Qt::Key_Down);
        QTRY_COMPARE(m_fixture.engine()->current(), 1);
    }

    void submitDialogAndResult_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("passed");
        // One right answer is below the pass mark and gives the plain failure message. Ninety-five
        // passes, and the message is spaced out character by character.
        QTest::newRow("failed") << 1
                                << RealSimulationExamSubmetPage::SampleCandidate +
                                       QStringLiteral("考试不合格！成绩1分。")
                                << false;
        QTest::newRow("passed") << 95
                                << RealSimulationExamSubmetPage::SampleCandidate +
                                       QStringLiteral("恭 喜 你  ！ 考 试 合 格  ！ 成 绩 95 分 。")
                                << true;
    }

    void submitDialogAndResult()
    {
        QFETCH(int, right);
        QFETCH(bool, passed);
        QVERIFY(m_fixture.loadExam(QStringLiteral("zh"), ids(QStringLiteral("zh"), 100)));
        RealSimulationExamPage* hall = startHall();
        QVERIFY(hall);
        // Selections committed by "下一题", question after question.
        for (int i = 3; i < 3 + right; ++i) {
            QVERIFY(m_fixture.show(i));
            // The selection goes through the engine rather than the page, so the loop does not
            // have to wait for each question's buttons. The test expects C to be right on every
            // question from index 3 onward.
            m_fixture.engine()->selectClick(QStringLiteral("C"));
            m_fixture.engine()->setCurrentIndex(3, 0);
        }
        // The commits arrive asynchronously, so the count is polled until it equals the number of
        // questions answered.
        QTRY_COMPARE(m_fixture.engine()->answerNum(), right);

        click(hall->submitButton());
        QTRY_VERIFY(DialogOverlay::topmost());
        auto* panel = qobject_cast<ConfirmPanel*>(DialogOverlay::topmost()->panel());
        QVERIFY(panel);
        QCOMPARE(panel->titleLabel()->text(), QStringLiteral("考试确认窗口"));
        // Button 0 is "继续考试". Button 1, clicked later, submits.
        QCOMPARE(panel->button(0)->text(), QStringLiteral("继续考试"));
        // Enter keeps the candidate in the exam.
        QTest::keyClick(DialogOverlay::topmost(), Qt::Key_Return);
        QTRY_VERIFY(!DialogOverlay::topmost());
        // Enter closed the dialog without leaving: the route is still the terminal.
        QCOMPARE(m_fixture.app().routeName(), QStringLiteral("real_simulation_exam"));
        click(hall->submitButton());
        QTRY_VERIFY(DialogOverlay::topmost());
        click(qobject_cast<ConfirmPanel*>(DialogOverlay::topmost()->panel())->button(1));
        QTRY_COMPARE(m_fixture.app().routeName(), QStringLiteral("real_simulation_exam_submet"));
        QVERIFY(!DialogOverlay::topmost());
        // Submitting gives back the window that the terminal maximised, and the dialog goes with
        // the screen.
        QVERIFY(!m_fixture.shell()->isMaximized());
        auto* result = page<RealSimulationExamSubmetPage>();
        QVERIFY(result);
        QFETCH(QString, message);
        QCOMPARE(result->messageLabel()->text(), message);
        // The message is in the plain text colour when the exam is passed and in the wrong colour
        // when it is failed.
        QCOMPARE(result->messageLabel()->palette().color(QPalette::WindowText),
                 passed ? Palette::Text : Palette::Wrong);
        click(result->closeButton());
        QCOMPARE(m_fixture.app().routeName(), QStringLiteral("home"));
    }

    void timeOutLandsOnTheResult()
    {
        QVERIFY(m_fixture.loadExam(QStringLiteral("zh"), ids(QStringLiteral("zh"), 100)));
        // A manual clock lets the test move the countdown forward without waiting for real time.
        ManualTimerSource clock;
        m_fixture.engine()->setTimerSource(&clock);
        RealSimulationExamPage* hall = startHall();
        QVERIFY(hall);
        // Sixty seconds off the 45 minutes leaves "44:00".
        clock.advance(std::chrono::seconds(60));
        QCOMPARE(hall->countDown()->text(), QStringLiteral("44:00"));
        click(hall->submitButton()); // a dialog open at the time-out goes with the screen
        QTRY_VERIFY(DialogOverlay::topmost());
        // Together with the earlier 60 s, the clock is now a minute past the limit.
        clock.advance(std::chrono::seconds(ExamProvider::ExamSeconds));
        QTRY_COMPARE(m_fixture.app().routeName(), QStringLiteral("real_simulation_exam_submet"));
        // The recorded time reads "45:00" even though the clock went past the limit.
        QCOMPARE(m_fixture.engine()->time(), QStringLiteral("45:00"));
        QVERIFY(!m_fixture.shell()->isMaximized());
        QTRY_VERIFY(!DialogOverlay::topmost());
        QCOMPARE(page<RealSimulationExamSubmetPage>()->messageLabel()->text(),
                 RealSimulationExamSubmetPage::SampleCandidate + QStringLiteral("考试不合格！成绩0分。"));
        // Detaches the local clock from the engine before the clock is destroyed at the end of the
        // function.
        m_fixture.engine()->setTimerSource(nullptr);
    }

    void alreadyMaximisedStillStartsTheCountDown()
    {
        QVERIFY(m_fixture.loadExam(QStringLiteral("zh"), ids(QStringLiteral("zh"), 100)));
        // The learner maximises the window before the exam starts.
        m_fixture.shell()->maximizeOrRestore();
        QVERIFY(m_fixture.shell()->isMaximized());
        RealSimulationExamPage* hall = startHall();
        QVERIFY(hall);
        // The terminal records that it did not maximise the window itself, yet the countdown still
        // starts with the full time.
        QVERIFY(!hall->maximisedWindow());
        QVERIFY(m_fixture.engine()->countDownRunning());
        QCOMPARE(m_fixture.engine()->countDownSeconds(), ExamProvider::ExamSeconds);
        click(hall->findChild<HeaderTitle*>()->backButton());
        QCOMPARE(m_fixture.app().routeName(), QStringLiteral("home"));
        QVERIFY(m_fixture.shell()->isMaximized()); // the learner's own choice stays
    }
};

QTEST_MAIN(TestExamHall)
#include "tst_exam_hall.moc"
