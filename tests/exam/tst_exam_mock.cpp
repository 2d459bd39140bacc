// The app-style mock exam against the sample backend: the entrance, the timed exam (judging and its colours, the
// explanation and submit dialogs, the grid, the slider, the keys), the result with its counts and dial, the way
// into the results history, and the window that the exam maximises and gives back on every way out.
#include "ExamScreensFixture.h"

#include "ManualTimerSource.h"
#include "buttons/WindowButton.h"
#include "buttons/WindowButtons.h"
#include "pages/exam/OptionBadge.h"
#include "pages/exam/OptionColors.h"
#include "pages/exam/OptionRow.h"
#include "pages/exam/QuestionTitle.h"
#include "pages/ranking/HistoryRow.h"
#include "pages/ranking/RankingPage.h"
#include "pages/simulated/AnalysisPanel.h"
#include "pages/simulated/ConfirmPanel.h"
#include "pages/simulated/ExamNumberGrid.h"
#include "pages/simulated/SimulatedExam.h"
#include "pages/simulated/SimulatedExamOne.h"
#include "pages/simulated/SimulatedResultExamPage.h"
#include "panels/BackButton.h"
#include "panels/HeaderTitle.h"
#include "provider/SettingsProvider.h"
#include "services/ExamServices.h"
#include "widgets/DialogOverlay.h"
#include "widgets/Fonts.h"
#include "widgets/NetworkImage.h"
#include "widgets/Palette.h"
#include "widgets/ProgressRing.h"
#include "widgets/Scale.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

using namespace exam_test;

class TestExamMock : public QObject
{
    Q_OBJECT

private:
    ExamScreensFixture m_fixture;

    // Reads the WindowText colour from the widget's palette. The colour checks below compare
    // option labels and answer lines through it.
    static QColor textColour(const QWidget* widget) { return widget->palette().color(QPalette::WindowText); }

    template <typename T> T* page() { return m_fixture.app().template page<T>(); }

    // Returns the topmost overlay only when its panel inherits the named class. Otherwise it
    // returns nullptr, so QTRY_VERIFY can wait for a particular kind of dialog and not just any
    // dialog.
    static DialogOverlay* dialogWith(const char* className)
    {
        DialogOverlay* overlay = DialogOverlay::topmost();
        return overlay && overlay->panel()->inherits(className) ? overlay : nullptr;
    }

    // From the entrance into the exam, waiting for its first question.
    SimulatedExam* startExam()
    {
        if (!m_fixture.router().go(QStringLiteral("simulated_exam_one")))
            return nullptr;
        auto* entrance = page<SimulatedExamOne>();
        if (!entrance)
            return nullptr;
        click(entrance->startButton());
        auto* exam = page<SimulatedExam>();
        // The first question comes from the backend after the page opens. The 20 s wait keeps
        // later clicks from landing on an empty exam.
        if (!exam || !QTest::qWaitFor([this] { return !m_fixture.engine()->currentQuestion().empty(); }, 20000))
            return nullptr;
        return exam;
    }

    // Finds the option row by its key, such as "C", rather than by its position.
    OptionRow* option(SimulatedExam* exam, const QString& key)
    {
        for (OptionRow* row : exam->optionRows()) {
            if (row->key() == key)
                return row;
        }
        return nullptr;
    }

    // Submits through the screen's dialog, confirming with its submit button.
    void submitByDialog(SimulatedExam* exam)
    {
        click(exam->submitButton());
        QTRY_VERIFY(dialogWith("ConfirmPanel"));
        auto* panel = qobject_cast<ConfirmPanel*>(DialogOverlay::topmost()->panel());
        // In this dialog button 0 submits, unlike the terminal's dialog, where button 0 keeps the
        // candidate in the exam.
        click(panel->button(0));
        QTRY_COMPARE(m_fixture.app().routeName(), QStringLiteral("simulated_result"));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.startBackend()); }
    void init() { QVERIFY(m_fixture.reset()); }
    void cleanup() { m_fixture.finish(); }

    void entranceShowsTheRulesAndLeadsOn_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("licence");
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("start");
        QTest::newRow("zh") << "zh" << QStringLiteral("驾照项目 C1/C2/C3")
                            << QStringLiteral(" 总分 100 分 90 分以上能合格") << QStringLiteral("开始考试");
        QTest::newRow("uy") << "uy" << QStringLiteral("پىراۋا تۈرى C1/C2/C3")
                            << QStringLiteral(" تولۇق نومۇر 100 نومۇر 90 دىن يۇقىرى ئالسىڭىز لاياقەتلىك بولىسىز")
                            << QStringLiteral("ئىمتاھاننى باشلاش");
    }

    void entranceShowsTheRulesAndLeadsOn()
    {
        QFETCH(QString, lang);
        QVERIFY(m_fixture.loadExam(lang, ids(lang, 100)));
        // The backend's count of questions_exam requests is taken before the entrance opens, so it
        // can be compared after the entrance is shown.
        const int requests = int(practice_test::targets(m_fixture.backend(), QStringLiteral("questions_exam")).size());
        QVERIFY(m_fixture.router().go(QStringLiteral("simulated_exam_one")));
        auto* entrance = page<SimulatedExamOne>();
        QVERIFY(entrance);
        QFETCH(QString, licence);
        QFETCH(QString, rule);
        QFETCH(QString, start);
        QCOMPARE(entrance->licenceLabel()->text(), licence);
        // Only the end of the total label is checked, since its wording before " :100" depends on
        // the language.
        QVERIFY(entrance->totalLabel()->text().endsWith(QStringLiteral(" :100")));
        QCOMPARE(entrance->rulesLabel()->text(), rule);
        QCOMPARE(entrance->startButton()->text(), start);
        // The entrance loads nothing: the list is the one the dashboard loaded.
        QCOMPARE(int(practice_test::targets(m_fixture.backend(), QStringLiteral("questions_exam")).size()), requests);

        // The ways on and back: the hall, home by the header, the exam.
        click(entrance->hallButton());
        // The hall button leads to the terminal's entrance, not straight into the terminal.
        QCOMPARE(m_fixture.app().routeName(), QStringLiteral("real_simulation_exam_entrance"));
        QVERIFY(m_fixture.router().go(QStringLiteral("simulated_exam_one")));
        click(page<SimulatedExamOne>()->findChild<HeaderTitle*>()->backButton());
        QCOMPARE(m_fixture.app().routeName(), QStringLiteral("home"));
    }

    void wrongSingleChoiceIsJudgedAtOnce()
    {
        QVERIFY(m_fixture.loadExam(QStringLiteral("zh"), ids(QStringLiteral("zh"), 100)));
        SimulatedExam* exam = startExam();
        QVERIFY(exam);
        QVERIFY(m_fixture.shell()->isMaximized());
        QCOMPARE(exam->timeText()->text(), QStringLiteral("45:00"));
        // Starting from the entrance runs the countdown with the full exam time.
        QCOMPARE(m_fixture.engine()->countDownSeconds(), ExamProvider::ExamSeconds);
        QVERIFY(!exam->answerLine()->isVisible());

        // The key acts wherever the focus is: here on a window button of the header.
        exam->findChild<WindowButtons*>()->minimizeButton()->setFocus();
        QTest::keyClick(exam->findChild<WindowButtons*>()->minimizeButton(), Qt::Key_A);
        // A wrong answer is judged at once: the chosen A turns to the wrong colour, the right C to
        // the brand colour, and B stays plain.
        QCOMPARE(textColour(option(exam, QStringLiteral("A"))->label()), Palette::Wrong);
        QCOMPARE(textColour(option(exam, QStringLiteral("C"))->label()), Palette::Brand);
        QCOMPARE(textColour(option(exam, QStringLiteral("B"))->label()), OptionColors::text(OptionColors::Look::Plain));
        QCOMPARE(exam->_felterColor(1, 0), Palette::Wrong);
        QCOMPARE(exam->_felterColor(3, 0), Palette::OnBrand);
        QVERIFY(exam->answerLine()->isVisible());
        // Both the right and the chosen answer are spelled out, in the wrong colour.
        QCOMPARE(exam->answerLine()->text(), QStringLiteral("正确答案 (C) 你选的答案 (A )"));
        QCOMPARE(textColour(exam->answerLine()), Palette::Wrong);
        QCOMPARE(m_fixture.engine()->errorNum(), 1);

        // A wrong answer also opens the explanation, which repeats the answer line and shows that
        // question's analysis.
        DialogOverlay* dialog = dialogWith("AnalysisPanel");
        QVERIFY(dialog);
        auto* panel = qobject_cast<AnalysisPanel*>(dialog->panel());
        QCOMPARE(panel->answerLine()->text(), QStringLiteral("正确答案 (C) 你选的答案 (A )"));
        QCOMPARE(textColour(panel->answerLine()), Palette::Wrong);
        QCOMPARE(panel->analysis()->text(), QStringLiteral("解析 1"));
        QCOMPARE(panel->gotItButton()->text(), QStringLiteral("知道了"));
        // Enter presses "知道了".
        QTest::keyClick(dialog, Qt::Key_Return);
        QTRY_VERIFY(!DialogOverlay::topmost());

        // A committed question takes no other answer and opens nothing.
        click(option(exam, QStringLiteral("B")));
        QCOMPARE(textColour(option(exam, QStringLiteral("B"))->label()), OptionColors::text(OptionColors::Look::Plain));
        QVERIFY(!DialogOverlay::topmost());
        // The error count stays at 1 after the ignored click.
        QCOMPARE(m_fixture.engine()->errorNum(), 1);

        // A right answer by a click on the grid and an answer key: blue, no dialog.
        ExamNumberGrid* grid = exam->grid();
        // The click goes to the centre of cell 3 on the grid's viewport, which jumps to question
        // index 3.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(3).center());
        QTRY_COMPARE(m_fixture.engine()->current(), 3);
        // Before the question is answered its grid colour is the light 0xC4EEE3. After the right
        // answer by the C key it becomes the brand colour.
        QCOMPARE(exam->_felterColor(1, 3), QColor(0xC4, 0xEE, 0xE3));
        OptionBadge* keyC = nullptr;
        for (OptionBadge* badge : exam->answerKeys())
            keyC = badge->text() == QLatin1String("C") ? badge : keyC;
        QVERIFY(keyC);
        click(keyC);
        QCOMPARE(exam->_felterColor(1, 3), Palette::Brand);
        QCOMPARE(keyC->fillColor(), Palette::Brand);
        QCOMPARE(textColour(option(exam, QStringLiteral("C"))->label()), Palette::Brand);
        QCOMPARE(textColour(exam->answerLine()), Palette::Brand);
        QVERIFY(!DialogOverlay::topmost());
    }

    void rightAnswerWithAutomaticNextMovesOn()
    {
        QVERIFY(m_fixture.loadExam(QStringLiteral("zh"), ids(QStringLiteral("zh"), 100)));
        // Turns on moving to the next question after a right answer, before the exam opens.
        m_fixture.app().context().providers->settings()->setExamNixt(true);
        SimulatedExam* exam = startExam();
        QVERIFY(exam);
        // The clicked row belongs to the question that the answer leaves behind.
        click(option(exam, QStringLiteral("C")));
        QTRY_COMPARE(m_fixture.engine()->current(), 1);
        // The title changes only when question 2 has arrived, so it is polled.
        QTRY_VERIFY(exam->questionTitle()->text()->text().endsWith(QStringLiteral("题目 2")));
        QCOMPARE(m_fixture.engine()->answerNum(), 1);
        QVERIFY(!DialogOverlay::topmost());
        QVERIFY(m_fixture.show(3));
        // A letter key on question index 3 is right too and moves on to index 4. The answer is
        // counted and the cell turns brand-coloured.
        QTest::keyClick(exam, Qt::Key_C); // by key as well
        QTRY_COMPARE(m_fixture.engine()->current(), 4);
        QCOMPARE(m_fixture.engine()->answerNum(), 2);
        QCOMPARE(exam->_felterColor(1, 3), Palette::Brand);
    }

    void keysFollowTheReadingDirection_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("forward");
        QTest::newRow("zh: right is next") << "zh" << int(Qt::Key_Right);
        QTest::newRow("uy: left is next") << "uy" << int(Qt::Key_Left);
    }

    void keysFollowTheReadingDirection()
    {
        QFETCH(QString, lang);
        QFETCH(int, forward);
        QVERIFY(m_fixture.loadExam(lang, ids(lang, 100)));
        SimulatedExam* exam = startExam();
        QVERIFY(exam);
        // The backward key is the opposite of the forward one: Left for "zh", Right for "uy".
        const Qt::Key back = forward == Qt::Key_Right ? Qt::Key_Left : Qt::Key_Right;
        QTest::keyClick(exam, back); // before the first: stays
        QCOMPARE(m_fixture.engine()->current(), 0);
        QTest::keyClick(exam, Qt::Key(forward));
        QTRY_COMPARE(m_fixture.engine()->current(), 1);
        // The multiple choice: two keys select, Enter confirms (right: A and C).
        QTRY_VERIFY(!m_fixture.engine()->currentQuestion().empty());
        // Key 1 picks the first option, A. On a multiple choice this reveals the confirm button.
        QTest::keyClick(exam, Qt::Key_1);
        QVERIFY(exam->confirmButton()->isVisibleTo(exam));
        QTest::keyClick(exam, Qt::Key_Return); // one option only: the notice, nothing committed
        QCOMPARE(m_fixture.engine()->answerNum(), 0);
        QTest::keyClick(exam, Qt::Key_C);
        // With A and C selected, Enter (like Return) commits. The count becomes 1 and the confirm
        // button hides again.
        QTest::keyClick(exam, Qt::Key_Enter);
        QCOMPARE(m_fixture.engine()->answerNum(), 1);
        QVERIFY(!exam->confirmButton()->isVisibleTo(exam));
        QTest::keyClick(exam, back);
        QTRY_COMPARE(m_fixture.engine()->current(), 0);
        // The buttons: "next" on the last question and "previous" on the first leave the position.
        click(exam->previousButton());
        QCOMPARE(m_fixture.engine()->current(), 0);
        // Index 99 is the last of the 100 questions.
        QVERIFY(m_fixture.show(99));
        click(exam->nextButton());
        // The wait gives a wrongly queued move a chance to happen before the plain compare.
        QTest::qWait(50);
        QCOMPARE(m_fixture.engine()->current(), 99);
    }

    void emptyUntilTheQuestionArrives()
    {
        // Ids the backend does not know: the records never arrive, as while a slow list is still loading.
        QVERIFY(m_fixture.loadExam(QStringLiteral("zh"), {900001, 900002, 900003}));
        QVERIFY(m_fixture.router().go(QStringLiteral("simulated_exam")));
        auto* exam = page<SimulatedExam>();
        QVERIFY(exam);
        QTest::qWait(200);
        QVERIFY(m_fixture.engine()->currentQuestion().empty());
        // With no question, only the question area and the picture hide. The navigation and submit
        // buttons stay visible.
        QVERIFY(!exam->upperArea()->isVisible());
        QVERIFY(exam->submitButton()->isVisible());
        QVERIFY(exam->nextButton()->isVisible());
        QVERIFY(exam->previousButton()->isVisible());
        QVERIFY(!exam->picture()->isVisible());
        // Keys and buttons on no question do nothing harmful.
        QTest::keyClick(exam, Qt::Key_A);
        QTest::keyClick(exam, Qt::Key_Return);
        click(exam->nextButton());
        QVERIFY(!DialogOverlay::topmost());
        QCOMPARE(m_fixture.engine()->answerNum() + m_fixture.engine()->errorNum(), 0);
    }

    void sliderAndPictureKeepTheirSizes()
    {
        QVERIFY(m_fixture.loadExam(QStringLiteral("zh"), ids(QStringLiteral("zh"), 100)));
        // The exam is opened twice, going home in between, so the second opening must size the
        // picture just as the first did.
        for (int opening = 0; opening < 2; ++opening) {
            SimulatedExam* exam = startExam();
            QVERIFY(exam);
            QVERIFY(m_fixture.show(0)); // question 1 has a picture
            QTRY_VERIFY(exam->picture()->isVisible());
            const Scale& scale = *m_fixture.app().context().scale;
            // The picture's height follows the scale of PictureUnits, and its width is larger than
            // that height.
            QTRY_COMPARE(exam->picture()->height(), scale.h(SimulatedExam::PictureUnits));
            QVERIFY(exam->picture()->width() > scale.h(SimulatedExam::PictureUnits));
            m_fixture.router().go(QStringLiteral("home"));
        }
        SimulatedExam* exam = startExam();
        QVERIFY(exam);
        QVERIFY(m_fixture.show(0));
        // A resize keeps the picture at its share of the window.
        m_fixture.app().root()->resize(1200, 800);
        const Scale& scale = *m_fixture.app().context().scale;
        QTRY_COMPARE(exam->picture()->height(), scale.h(SimulatedExam::PictureUnits));
        // Wider than the design: the hundred cells still fit without scrolling.
        QTRY_VERIFY(exam->grid()->cellRect(99).bottom() < exam->grid()->viewport()->height());
        // The hit test maps the centre of cell 99 back to 99, so clicks keep working at the new
        // size.
        QCOMPARE(exam->grid()->cellAt(exam->grid()->cellRect(99).center()), 99);

        // The slider shows and applies its value at once.
        exam->fontSlider()->setValue(20 * SimulatedExam::SliderSteps);
        QCOMPARE(m_fixture.app().context().providers->settings()->fontSize(), 20.0);
        QCOMPARE(exam->optionRows().first()->label()->font().pixelSize(), Fonts::sized(scale, 20).pixelSize());
        QCOMPARE(exam->questionTitle()->tag()->font().pixelSize(), Fonts::sized(scale, 17).pixelSize());
        // The binding goes both ways: setting 12 in the settings moves the slider to 12 ×
        // SliderSteps.
        m_fixture.app().context().providers->settings()->setFontSize(12);
        QCOMPARE(exam->fontSlider()->value(), 12 * SimulatedExam::SliderSteps);
    }

    void resultShowsTheCountsAndLandsInTheHistory()
    {
        QVERIFY(m_fixture.loadExam(QStringLiteral("zh"), ids(QStringLiteral("zh"), 100)));
        SimulatedExam* exam = startExam();
        QVERIFY(exam);
        // The fixture answers 80 right and 5 wrong from index 3, which leaves 100 − 80 − 5 = 15
        // unanswered.
        QVERIFY(m_fixture.answer(3, 80, 5));
        submitByDialog(exam);
        QVERIFY(!m_fixture.shell()->isMaximized());
        QVERIFY(!DialogOverlay::topmost());

        auto* result = page<SimulatedResultExamPage>();
        QVERIFY(result);
        QCOMPARE(result->rightLabel()->text(), QStringLiteral("答对的 : 80"));
        QCOMPARE(result->unansweredLabel()->text(), QStringLiteral("没做的:15"));
        QCOMPARE(result->wrongLabel()->text(), QStringLiteral("错题 : 5"));
        const QString time = m_fixture.engine()->time();
        // The recorded time is two digits, a colon and two digits. The result adds the unit " 分钟"
        // to it.
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(time).hasMatch());
        QCOMPARE(result->timeValue()->text(), time + QStringLiteral(" 分钟"));
        QCOMPARE(result->subjectValue()->text(), QStringLiteral("1- 分类"));
        QCOMPARE(result->licenceValue()->text(), QStringLiteral("小型汽车"));
        QCOMPARE(result->scoreLabel()->text(), QStringLiteral("80 分"));
        // 80 is below the pass mark, so the verdict is "不合格".
        QCOMPARE(result->verdictLabel()->text(), QStringLiteral("不合格"));

        // The results history has it, with its score and time.
        m_fixture.router().go(QStringLiteral("ranking"));
        auto* ranking = page<RankingPage>();
        QVERIFY(ranking);
        // The submission just made is the only row in the history. Column 1 holds its time and
        // column 3 its score.
        QCOMPARE(ranking->rows().size(), 1);
        QCOMPARE(ranking->rows().first()->text(1), time);
        QCOMPARE(ranking->rows().first()->text(3), QStringLiteral("80 分"));
    }

    void scoreAgainstThePassMark_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<bool>("passed");
        // Exactly 90 passes, so the pass mark is inclusive.
        QTest::newRow("equal to the pass mark")
            << "zh" << 90 << QStringLiteral("90 分") << QStringLiteral("合格") << true;
        QTest::newRow("zero") << "zh" << 0 << QStringLiteral("0 分") << QStringLiteral("不合格") << false;
        QTest::newRow("zero, uy") << "uy" << 0 << QStringLiteral("0 نومۇر") << QStringLiteral("لاياقەتسىز") << false;
    }

    void scoreAgainstThePassMark()
    {
        QFETCH(QString, lang);
        QFETCH(int, right);
        QFETCH(bool, passed);
        QVERIFY(m_fixture.loadExam(lang, ids(lang, 100)));
        QVERIFY(startExam());
        QVERIFY(m_fixture.answer(3, right, 0));
        submitByDialog(page<SimulatedExam>());
        auto* result = page<SimulatedResultExamPage>();
        QFETCH(QString, score);
        QCOMPARE(result->scoreLabel()->text(), score);
        QFETCH(QString, verdict);
        QCOMPARE(result->verdictLabel()->text(), verdict);
        // The score is brand-coloured when passed and wrong-coloured when failed. The verdict uses
        // the plain text colour when passed.
        QCOMPARE(textColour(result->scoreLabel()), passed ? Palette::Brand : Palette::Wrong);
        QCOMPARE(textColour(result->verdictLabel()), passed ? Palette::Text : Palette::Wrong);
        // The dial shows right × 100 / 100 for 100 questions: 90 gives 90.0 and 0 gives 0.0.
        QCOMPARE(result->dial()->value(), double(right * 100 / 100));
    }

    void timeIsEmptyBeforeAnySubmission_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("time");
        QTest::newRow("zh") << "zh" << QStringLiteral(" 分钟");
        QTest::newRow("uy") << "uy" << QStringLiteral(" مىنۇت");
    }

    void timeIsEmptyBeforeAnySubmission()
    {
        QFETCH(QString, lang);
        QVERIFY(m_fixture.loadExam(lang, ids(lang, 100)));
        // The result is opened with no exam submitted.
        QVERIFY(m_fixture.router().go(QStringLiteral("simulated_result")));
        QFETCH(QString, time);
        // With no submission the time value is only the unit, and the unanswered count ends in
        // 100.
        QCOMPARE(page<SimulatedResultExamPage>()->timeValue()->text(), time);
        QCOMPARE(page<SimulatedResultExamPage>()->unansweredLabel()->text().right(3), QStringLiteral("100"));
    }

    void againLoadsANewExam()
    {
        QVERIFY(m_fixture.loadExam(QStringLiteral("zh"), ids(QStringLiteral("zh"), 100)));
        QVERIFY(startExam());
        QVERIFY(m_fixture.answer(3, 3, 1));
        submitByDialog(page<SimulatedExam>());
        const int requests = int(practice_test::targets(m_fixture.backend(), QStringLiteral("questions_exam")).size());
        // The stored exam type is set to something else first, so the check below can show that
        // "again" sets it back to "simulatedExam".
        Storage::setData(StoreKeys::ExamType, "practice");
        click(page<SimulatedResultExamPage>()->againButton());
        QCOMPARE(m_fixture.app().routeName(), QStringLiteral("simulated_exam_one"));
        QCOMPARE(Storage::getData(StoreKeys::ExamType), Json("simulatedExam"));
        // "Again" makes exactly one new questions_exam request and clears both counters once the
        // load finishes.
        QTRY_COMPARE(int(practice_test::targets(m_fixture.backend(), QStringLiteral("questions_exam")).size()),
                     requests + 1);
        QTRY_VERIFY(!m_fixture.engine()->loading());
        QCOMPARE(m_fixture.engine()->answerNum(), 0);
        QCOMPARE(m_fixture.engine()->errorNum(), 0);
    }

    void windowIsGivenBackOnEveryWayOut_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("maximisedBefore");
        QTest::addColumn<QString>("route");
        // "back" leaves by the header, "submit" confirms the dialog, "timeout" runs the clock out
        // and "route" navigates away directly. The last row starts already maximised and expects
        // the window to stay maximised.
        QTest::newRow("back button") << "back" << false << "home";
        QTest::newRow("submit") << "submit" << false << "simulated_result";
        QTest::newRow("time-out") << "timeout" << false << "simulated_result";
        QTest::newRow("tray menu route") << "route" << false << "ranking";
        QTest::newRow("maximised before: stays") << "back" << true << "home";
    }

    void windowIsGivenBackOnEveryWayOut()
    {
        QFETCH(QString, way);
        QFETCH(bool, maximisedBefore);
        QVERIFY(m_fixture.loadExam(QStringLiteral("zh"), ids(QStringLiteral("zh"), 100)));
        ManualTimerSource clock;
        // The manual clock is set before the exam starts, so the "timeout" row can force the
        // limit.
        m_fixture.engine()->setTimerSource(&clock);
        if (maximisedBefore) {
            m_fixture.shell()->maximizeOrRestore();
            QVERIFY(m_fixture.shell()->isMaximized());
        }
        SimulatedExam* exam = startExam();
        QVERIFY(exam);
        QVERIFY(m_fixture.shell()->isMaximized());
        // The exam records that it maximised the window only when the window was not maximised
        // already.
        QCOMPARE(exam->maximisedWindow(), !maximisedBefore);
        click(exam->submitButton()); // a dialog is open whichever way the learner leaves
        QTRY_VERIFY(DialogOverlay::topmost());
        if (way == QLatin1String("back")) {
            // The dialog is dismissed first, so the header's back button can be clicked.
            DialogOverlay::topmost()->dismiss();
            click(exam->findChild<HeaderTitle*>()->backButton());
        } else if (way == QLatin1String("submit")) {
            click(qobject_cast<ConfirmPanel*>(DialogOverlay::topmost()->panel())->button(0));
        } else if (way == QLatin1String("timeout")) {
            // One second past the limit still records "45:00".
            clock.advance(std::chrono::seconds(ExamProvider::ExamSeconds + 1));
            QCOMPARE(m_fixture.engine()->time(), QStringLiteral("45:00"));
        } else {
            m_fixture.router().go(QStringLiteral("ranking"));
        }
        QFETCH(QString, route);
        QTRY_COMPARE(m_fixture.app().routeName(), route);
        // Whichever way the exam is left, the window is back in the state it was in before the
        // exam.
        QCOMPARE(m_fixture.shell()->isMaximized(), maximisedBefore);
        QTRY_VERIFY(!DialogOverlay::topmost());
        // Detaches the local clock before it is destroyed at the end of the function.
        m_fixture.engine()->setTimerSource(nullptr);
    }
};

QTEST_MAIN(TestExamMock)
#include "tst_exam_mock.moc"
