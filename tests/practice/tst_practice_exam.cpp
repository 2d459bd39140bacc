// The practice question screen against the sample backend: judging and its colours, the answer view, the
// multiple-choice confirm, the answer sheet, the counter, the settings panel and the keyboard. The test content
// (PracticeContent.h): question 1 single choice (right C), 2 multiple choice (right A, C), 3 true/false (right √).
#include "PracticeContent.h"
#include "PracticeHarness.h"

#include "main/MyApp.h"
#include "pages/exam/AnswerSheetGrid.h"
#include "pages/exam/AnswerView.h"
#include "pages/exam/BilingualButton.h"
#include "pages/exam/ExamBottomBar.h"
#include "pages/exam/ExamPage.h"
#include "pages/exam/GlyphButton.h"
#include "pages/exam/OptionBadge.h"
#include "pages/exam/OptionRow.h"
#include "pages/exam/PracticeSettingsPanel.h"
#include "pages/exam/QuestionTitle.h"
#include "provider/ExamProvider.h"
#include "provider/ProviderRegistry.h"
#include "provider/SettingsProvider.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/ExamServices.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "widgets/BottomSheet.h"
#include "widgets/DialogOverlay.h"
#include "widgets/LineGlyph.h"
#include "widgets/NetworkImage.h"
#include "widgets/Palette.h"
#include "widgets/Scale.h"
#include "widgets/SwitchButton.h"
#include "widgets/Toast.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <memory>

using namespace practice_test;
using kelvatra::test::BackendProcess;

// Qt Test case for the practice question screen. initTestCase starts one sample backend for the
// whole run. init and cleanup give every test slot a freshly reset backend and a new app harness,
// so no answers, settings or overlays carry over between slots.
class TestPracticeExam : public QObject
{
    Q_OBJECT

private:
    // Holds the question content written by writeContent; the backend reads it through
    // Options::contentDir, so it must outlive m_backend.
    QTemporaryDir m_content;
    // Started once in initTestCase and reset in init before each test slot.
    std::unique_ptr<BackendProcess> m_backend;
    // Rebuilt in init and destroyed in cleanup, so every slot starts a new app against the same
    // backend.
    std::unique_ptr<PracticeHarness> m_app;

    // Builds the ids of questions first .. first+count-1 in the given language; for example
    // ids("zh", 3) gives the ids of questions 1, 2 and 3, and a count of 0 gives an empty list.
    static QList<qint64> ids(const QString& lang, int count, int first = 1)
    {
        QList<qint64> list;
        for (int n = first; n < first + count; ++n)
            list.append(questionId(n, lang));
        return list;
    }

    // Stores `list` as the practice list, opens the practice screen on it and waits for its question.
    ExamPage* openExam(const QString& lang, const QList<qint64>& list, int current = 0, bool examNixt = true)
    {
        // The learner and the list are stored before start() so the app finds them when it opens.
        storeLearner(*m_backend, lang, 1, false);
        // current is a zero-based index into list: 0 opens question 1, and 1 opens question 2, the
        // multiple choice.
        storeList(QStringLiteral("practice"), list, lang, 1, current);
        // Written before start(); with true a right answer moves on by itself, and with false the
        // page stays on the judged question.
        Storage::setData(StoreKeys::ExamNixt, examNixt);
        m_app->start();
        // A null source opens the stored practice list; emptyWrongListShowsTheEmptyText passes
        // "errorList" instead and gets a different list.
        m_app->router().go(QStringLiteral("exam"),
                           {{QStringLiteral("suject"), QStringLiteral("1")}, {QStringLiteral("source"), QVariant()}});
        auto* exam = m_app->page<ExamPage>();
        // Returns nullptr when there is no page or the question does not appear within 20 s, so
        // callers fail on QVERIFY(exam) rather than dereferencing a bad page.
        if (!exam || !QTest::qWaitFor([exam] { return exam->questionAreaState() == QLatin1String("question"); }, 20000))
            return nullptr;
        return exam;
    }

    // The app's exam provider; tests use it to read the current index, the current question's
    // "work" flag and numList.
    ExamProvider* engine() const { return m_app->context().providers->exam(); }

    // Linear search of the page's rows by key; returns nullptr when no row has that key.
    static OptionRow* option(ExamPage* exam, const QString& key)
    {
        for (OptionRow* row : exam->optionRows()) {
            if (row->key() == key)
                return row;
        }
        return nullptr;
    }

    // Label colours are checked through the WindowText palette role; paintsColour additionally
    // checks what is actually drawn.
    static QColor textColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

    // Clicks at the centre of the widget with no modifiers, as a user would.
    static void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center()); }

    // The stored answers of the practice list, as JSON text ("" before the first answer).
    static QString storedAnswers(const QString& lang = QStringLiteral("zh"))
    {
        // Reads the stored record for C1, the language and 1, the record in which the practice
        // answers are kept.
        const std::optional<Json> record = ExamServices::getQuestionsStorage(QStringLiteral("C1"), lang, 1);
        if (!record || !(*record)["practice"]["list"].is_string())
            return QStringLiteral("<none>");
        // The list is stored as JSON text; after a right answer to question 1 in Chinese the tests
        // expect {"1":true}.
        return JsonText::toQString((*record)["practice"]["list"].get<std::string>());
    }

    // Returns nullptr both when no overlay is open and when the topmost overlay holds something
    // else, such as the settings panel.
    static AnswerView* answerView()
    {
        DialogOverlay* overlay = DialogOverlay::topmost();
        return overlay ? qobject_cast<AnswerView*>(overlay->panel()) : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Writes 100 questions; the tests rely on questions 1 to 3 being a single choice, a
        // multiple choice and a true/false question.
        QVERIFY(writeContent(m_content.path(), 100));
        BackendProcess::Options options;
        options.contentDir = m_content.path();
        m_backend = std::make_unique<BackendProcess>(options);
        // On failure the message carries the backend's own error text.
        QVERIFY2(m_backend->start(), qPrintable(m_backend->errorString()));
        // Points the app's services at this backend before any harness is created.
        useBackend(*m_backend);
    }

    void init()
    {
        // Clears state stored by the previous slot, so stored answers start out empty.
        QVERIFY(m_backend->reset());
        m_app = std::make_unique<PracticeHarness>();
        // Every test reads and writes Storage, so the store has to open before anything else runs.
        QVERIFY(m_app->storeOpen());
    }

    // Destroying the harness closes its window and overlays, so DialogOverlay::topmost() starts
    // out null in the next slot.
    void cleanup() { m_app.reset(); }

    void singleChoiceIsJudgedAtOnce_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("examNixt");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<bool>("opensAnswerView");
        QTest::addColumn<QString>("answers");
        // The counter reads total/position with a one-based position, so "100/2" means the page
        // has moved on to question 2.
        QTest::newRow("right with automatic next moves on") << "C" << true << "100/2" << false << R"({"1":true})";
        // With automatic next off, a right answer is judged but the page stays on question 1.
        QTest::newRow("right without automatic next stays") << "C" << false << "100/1" << false << R"({"1":true})";
        // A wrong answer stays on question 1 even with automatic next on, and it opens the answer
        // view.
        QTest::newRow("wrong stays and explains") << "A" << true << "100/1" << true << R"({"1":false})";
    }

    void singleChoiceIsJudgedAtOnce()
    {
        QFETCH(QString, key);
        QFETCH(bool, examNixt);
        QFETCH(QString, counter);
        QFETCH(bool, opensAnswerView);
        QFETCH(QString, answers);
        ExamPage* exam = openExam(QStringLiteral("zh"), ids(QStringLiteral("zh"), 100), 0, examNixt);
        QVERIFY(exam);
        // The title text starts with QuestionTitle::IndentSpaces spaces before the question's own
        // text.
        QCOMPARE(exam->questionTitle()->text()->text(), QString(QuestionTitle::IndentSpaces, u' ') + "题目 1");
        QCOMPARE(exam->questionTitle()->tag()->text(), QStringLiteral("单选题"));
        // Before answering every option is plain.
        for (OptionRow* row : exam->optionRows())
            QCOMPARE(textColour(row->label()), Palette::TextSecondary);

        click(option(exam, key));
        // QTRY_ because moving to the next question may finish after the click returns.
        QTRY_COMPARE(exam->bottomBar()->counter()->text(), counter);
        QCOMPARE(answerView() != nullptr, opensAnswerView);
        QCOMPARE(storedAnswers(), answers);
        // Colours are checked only in the rows that stay on question 1; in the moving row question
        // 2 is shown and nothing on it is judged.
        if (counter == QLatin1String("100/1")) {
            // The right option turns blue; a wrong choice turns red; the rest stay plain.
            OptionRow* right = option(exam, QStringLiteral("C"));
            // The right option is marked even when the learner chose a wrong one.
            QCOMPARE(right->badge()->fillColor(), Palette::Brand);
            QCOMPARE(right->badge()->letterColor(), Palette::OnBrand);
            QCOMPARE(textColour(right->label()), Palette::Brand);
            QVERIFY(paintsColour(right->label(), Palette::Brand));
            OptionRow* plain = option(exam, QStringLiteral("D"));
            // An option that is neither right nor chosen keeps the plain surface badge and grey
            // text.
            QCOMPARE(plain->badge()->fillColor(), Palette::Surface);
            QCOMPARE(textColour(plain->label()), Palette::TextSecondary);
            if (key != QLatin1String("C")) {
                OptionRow* wrong = option(exam, key);
                // A wrong choice keeps the surface fill; only its letter and its text turn red.
                QCOMPARE(wrong->badge()->fillColor(), Palette::Surface);
                QCOMPARE(wrong->badge()->letterColor(), Palette::Wrong);
                QCOMPARE(textColour(wrong->label()), Palette::Wrong);
                QVERIFY(paintsColour(wrong->label(), Palette::Wrong));
                // A wrong answer counts 1 in the wrong counter, and a right one counts 1 in the
                // right counter.
                QCOMPARE(exam->bottomBar()->wrongCounter()->text(), QStringLiteral("1"));
            } else {
                QCOMPARE(exam->bottomBar()->rightCounter()->text(), QStringLiteral("1"));
            }
        }
    }

    void answerViewShowsTheRightAndTheChosenAnswer_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("analysis");
        QTest::addColumn<QString>("gotIt");
        // Each row holds the expected texts in one language; the answer to question 1 is C, and
        // the wrong choice made below is A.
        QTest::newRow("Chinese") << "zh"
                                 << "正确答案( C )"
                                 << "你选的答案( A )"
                                 << "解析 1"
                                 << "知道了";
        QTest::newRow("Uyghur") << "uy"
                                << "توغرا جاۋاپ( C )"
                                << "سىزنىڭ تاللىغىنىڭىز( A )"
                                << "ئىزاھات 1"
                                << "بىلدىم";
    }

    void answerViewShowsTheRightAndTheChosenAnswer()
    {
        QFETCH(QString, lang);
        QFETCH(QString, right);
        QFETCH(QString, chosen);
        QFETCH(QString, analysis);
        QFETCH(QString, gotIt);
        ExamPage* exam = openExam(lang, ids(lang, 100));
        QVERIFY(exam);

        // Opened before answering: only the right answer, in dark grey; nothing is judged.
        click(exam->bottomBar()->showAnswerButton());
        // Opened from the bottom bar before any answer, the view shows only the right answer, in
        // plain text colour.
        AnswerView* view = answerView();
        QVERIFY(view);
        QCOMPARE(view->rightAnswer()->text(), right);
        QCOMPARE(textColour(view->rightAnswer()), Palette::Text);
        // isVisibleTo(view) checks that the chosen-answer line is hidden within the view itself,
        // whatever the state of the window.
        QVERIFY(!view->chosenAnswer()->isVisibleTo(view));
        QCOMPARE(view->analysis()->text(), analysis);
        // Opening the view does not count as answering: the record still holds an empty answer
        // text.
        QCOMPARE(storedAnswers(lang), QString());
        // Escape closes it (it closes on a click outside too).
        QTRY_VERIFY(!DialogOverlay::topmost()->isAnimating());
        QTest::keyClick(DialogOverlay::topmost(), Qt::Key_Escape);
        // Escape closes the view at once, with no closing delay to wait for.
        QVERIFY(!DialogOverlay::topmost());

        // A wrong answer opens it at once, both texts red.
        click(option(exam, QStringLiteral("A")));
        view = answerView();
        QVERIFY(view);
        QCOMPARE(view->rightAnswer()->text(), right);
        QCOMPARE(view->chosenAnswer()->text(), chosen);
        QVERIFY(view->chosenAnswer()->isVisibleTo(view));
        // After a wrong choice both lines use the wrong colour instead of the plain one.
        QCOMPARE(textColour(view->rightAnswer()), Palette::Wrong);
        QCOMPARE(textColour(view->chosenAnswer()), Palette::Wrong);
        QCOMPARE(view->gotItButton()->text(), gotIt);
        // The button may become visible only after the view's animation, hence QTRY_.
        QTRY_VERIFY(view->gotItButton()->isVisible());
        click(view->gotItButton());
        QVERIFY(!DialogOverlay::topmost());
        // The wrong answer leaves the page on question 1 even though automatic next is on.
        QCOMPARE(exam->bottomBar()->counter()->text(), QStringLiteral("100/1"));
    }

    void multipleChoiceNeedsTwoOptions()
    {
        // current = 1 opens question 2, the multiple choice, whose answer is A and C.
        ExamPage* exam = openExam(QStringLiteral("zh"), ids(QStringLiteral("zh"), 100), 1);
        QVERIFY(exam);
        QCOMPARE(exam->questionTitle()->tag()->text(), QStringLiteral("多选题"));
        // The confirm button appears only once at least one option has been chosen.
        QVERIFY(!exam->confirmButton()->isVisible());
        click(option(exam, QStringLiteral("A")));
        QVERIFY(exam->confirmButton()->isVisible());
        QCOMPARE(exam->confirmButton()->text(), QStringLiteral("确定"));
        // A chosen but uncommitted option already shows the brand fill.
        QCOMPARE(option(exam, QStringLiteral("A"))->badge()->fillColor(), Palette::Brand);

        click(exam->confirmButton());
        // Confirming with only one option raises a toast on the page instead of judging.
        Toast* toast = Toast::current(exam);
        QVERIFY(toast);
        QCOMPARE(toast->title(), ExamPage::MultipleChoiceTitle);
        QCOMPARE(toast->text(), ExamPage::MultipleChoiceText);
        // Nothing committed: no answer stored, still open for choosing, no answer view.
        QCOMPARE(storedAnswers(), QString());
        QVERIFY(exam->confirmButton()->isVisible());
        QVERIFY(!DialogOverlay::topmost());
        // "work" stays false, so the question still counts as unanswered in the provider.
        QCOMPARE(engine()->currentQuestion()["work"], Json(false));

        // A second option and Enter commit the pair: right, so the next question follows.
        click(option(exam, QStringLiteral("C")));
        // Return acts as the confirm button.
        QTest::keyClick(exam, Qt::Key_Return);
        // A and C are right and automatic next is on, so the page moves to question 3.
        QTRY_COMPARE(exam->bottomBar()->counter()->text(), QStringLiteral("100/3"));
        QCOMPARE(storedAnswers(), QStringLiteral(R"({"2":true})"));
    }

    void answerSheetKeysAndCells()
    {
        // The true/false question first, then a single choice.
        ExamPage* exam =
            openExam(QStringLiteral("zh"), {questionId(3, QStringLiteral("zh")), questionId(1, QStringLiteral("zh"))});
        QVERIFY(exam);
        QCOMPARE(exam->questionTitle()->tag()->text(), QStringLiteral("判断题"));
        // A click on the counter opens the answer sheet.
        click(exam->bottomBar()->counter());
        BottomSheet* sheet = exam->answerSheet();
        QVERIFY(sheet);
        QCOMPARE(BottomSheet::current(exam), sheet);
        auto* head = sheet->findChild<ExamBottomBar*>();
        QVERIFY(head);
        // The sheet's head is a second ExamBottomBar whose kind and keys follow the current
        // question: two keys here for true/false.
        QCOMPARE(head->kind(), 2);
        QCOMPARE(head->prompt()->text(), QStringLiteral("请选择正确答案"));
        QCOMPARE(head->answerKeys().size(), 2);
        QCOMPARE(head->answerKeys().at(0)->text(), QStringLiteral("×"));
        QCOMPARE(head->answerKeys().at(1)->text(), QStringLiteral("√"));
        AnswerSheetGrid* grid = exam->answerSheetGrid();
        QCOMPARE(grid->count(), 2);
        // Before any answer, cell 0 has the open fill and the border of the current question.
        QCOMPARE(exam->_examNumBgColor(0), Palette::SheetOpen);
        QCOMPARE(exam->_examNumBorderColor(0), Palette::SheetCurrentOpen);

        // "√" answers with key A: right, and the sheet stays open on the next question's keys.
        QTRY_VERIFY(!sheet->isAnimating());
        // √ is the second key, which answers with key A; it is right, and with automatic next on
        // the page moves to question 1.
        click(head->answerKeys().at(1));
        // With two questions, "2/2" means the second question is now shown.
        QTRY_COMPARE(exam->bottomBar()->counter()->text(), QStringLiteral("2/2"));
        QCOMPARE(storedAnswers(), QString::fromUtf8(R"({"3":true})"));
        QCOMPARE(BottomSheet::current(exam), sheet);
        QCOMPARE(head->counter()->text(), QStringLiteral("2/2"));
        // The head now shows the four keys of the single choice, A to D.
        QCOMPARE(head->answerKeys().size(), 4);
        QCOMPARE(head->answerKeys().at(2)->text(), QStringLiteral("C"));
        // The cell states are read when the sheet opens, not while it is open.
        QCOMPARE(exam->_examNumBgColor(0), Palette::SheetOpen);

        // A wrong key opens the answer view over the sheet.
        click(head->answerKeys().at(0));
        QVERIFY(answerView());
        QTest::keyClick(DialogOverlay::topmost(), Qt::Key_Escape);

        // Closing and reopening the sheet makes it read the cell states again.
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTRY_VERIFY(!exam->answerSheet());
        click(exam->bottomBar()->counter());
        // Cell 0 (right) and cell 1 (wrong) now show their judged colours.
        QCOMPARE(exam->_examNumBgColor(0), Palette::SheetRight);
        QCOMPARE(exam->_examNumBgColor(1), Palette::SheetWrong);
        QCOMPARE(exam->_examNumTextColor(0), Palette::OnBrand);
        // Cell 1, the current question, has the answered-current border; cell 0 falls back to the
        // surface border.
        QCOMPARE(exam->_examNumBorderColor(1), Palette::SheetCurrentAnswered);
        QCOMPARE(exam->_examNumBorderColor(0), Palette::Surface);
    }

    void counterAndSheetCells_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::newRow("Chinese, left to right") << "zh";
        QTest::newRow("Uyghur, right to left") << "uy";
    }

    // Runs the same checks in a left-to-right and a right-to-left language.
    void counterAndSheetCells()
    {
        QFETCH(QString, lang);
        ExamPage* exam = openExam(lang, ids(lang, 100));
        QVERIFY(exam);
        QCOMPARE(exam->bottomBar()->counter()->text(), QStringLiteral("100/1"));
        click(exam->bottomBar()->counter());
        AnswerSheetGrid* grid = exam->answerSheetGrid();
        QVERIFY(grid);
        // Geometry is read only once the sheet has finished animating in.
        QTRY_VERIFY(!exam->answerSheet()->isAnimating());
        QCOMPARE(grid->count(), 100);
        // The first question sits at the start of the first row: left in Chinese, right in Uyghur.
        const QRect first = grid->cellRect(0);
        const bool rtl = lang == QLatin1String("uy");
        // The first cell's centre lies in the right half of the viewport exactly when the language
        // is Uyghur.
        QCOMPARE(first.center().x() > grid->viewport()->width() / 2, rtl);
        // In right-to-left order the second cell lies to the left of the first.
        QCOMPARE(grid->cellRect(1).x() < first.x(), rtl);

        // Scrolls so the last cell lies in the viewport; cellRect is then read in viewport
        // coordinates for the click.
        grid->scrollToCell(99);
        const QRect last = grid->cellRect(99);
        QVERIFY(grid->viewport()->rect().contains(last));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, last.center());
        QTRY_COMPARE(exam->bottomBar()->counter()->text(), QStringLiteral("100/100"));
        QCOMPARE(exam->answerSheet(), BottomSheet::current(exam)); // the sheet stays open
        // current() is zero-based, so the 100th question is index 99.
        QCOMPARE(engine()->current(), 99);
        // The title ends with " 100" once question 100 is shown.
        QTRY_VERIFY(exam->questionTitle()->text()->text().endsWith(QStringLiteral(" 100")));
        // Next on the last question moves nowhere.
        QTest::keyClick(exam->answerSheet(), Qt::Key_Escape);
        QTRY_VERIFY(!exam->answerSheet());
        click(exam->bottomBar()->nextButton());
        // Nothing is expected to change, so there is no condition to wait on; a short fixed wait
        // gives any wrong move time to show.
        QTest::qWait(50);
        QCOMPARE(exam->bottomBar()->counter()->text(), QStringLiteral("100/100"));
    }

    void settingsPanel_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::newRow("Chinese") << "zh";
        QTest::newRow("Uyghur") << "uy";
    }

    void settingsPanel()
    {
        QFETCH(QString, lang);
        ExamPage* exam = openExam(lang, ids(lang, 100));
        QVERIFY(exam);
        // The settings provider and the scale are read from the same context the page uses.
        SettingsProvider* settings = m_app->context().providers->settings();
        const Scale& scale = *m_app->context().scale;
        click(exam->bottomBar()->settingsButton());
        DialogOverlay* overlay = exam->settingsDialog();
        QVERIFY(overlay);
        auto* panel = qobject_cast<PracticeSettingsPanel*>(overlay->panel());
        QVERIFY(panel);
        QTRY_VERIFY(panel->card()->isVisible());
        // Near the lower left corner in both languages.
        const QRect card = panel->card()->geometry();
        // The card sits LeftUnits from the left edge in both languages; it is not mirrored for
        // Uyghur.
        QCOMPARE(card.x(), scale.w(PracticeSettingsPanel::LeftUnits));
        // QRect::bottom() is top + height - 1, so this is the gap below the card: a panel 800 high
        // with card bottom 779 gives 800 - 779 - 1 = 20.
        QCOMPARE(panel->height() - card.bottom() - 1, scale.h(PracticeSettingsPanel::BottomUnits));

        // The slider cannot leave 12..30, and the question text follows at once.
        QSlider* slider = panel->fontSlider();
        slider->setFocus();
        // End moves the slider to its maximum, 30.
        QTest::keyClick(slider, Qt::Key_End);
        QCOMPARE(settings->fontSize(), 30.0);
        // The question title is resized at once, in scaled pixels.
        QCOMPARE(exam->questionTitle()->text()->font().pixelSize(), scale.sp(30));
        // PageUp at the maximum stays at 30, and PageDown at the minimum stays at 12.
        QTest::keyClick(slider, Qt::Key_PageUp);
        QCOMPARE(settings->fontSize(), 30.0);
        QTest::keyClick(slider, Qt::Key_Home);
        QCOMPARE(settings->fontSize(), 12.0);
        QCOMPARE(exam->optionRows().first()->label()->font().pixelSize(), scale.sp(12));
        QTest::keyClick(slider, Qt::Key_PageDown);
        QCOMPARE(settings->fontSize(), 12.0);
        // An out-of-range value is clamped to the slider's range, so 1000 gives 30.
        slider->setValue(1000);
        QCOMPARE(settings->fontSize(), 30.0);

        // The switches show and change the settings; automatic next is stored.
        QVERIFY(panel->nextSwitch()->isChecked());
        click(panel->nextSwitch());
        QCOMPARE(settings->examNixt(), false);
        // Switching automatic next off is also written to Storage under ExamNixt, where openExam
        // wrote it.
        QCOMPARE(Storage::getData(StoreKeys::ExamNixt), Json(false));
        click(panel->audioSwitch());
        QCOMPARE(settings->examAudio(), false);

        // A click beside the card closes the panel.
        QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(panel->width() - 10, 10));
        QVERIFY(!exam->settingsDialog());
    }

    void keyboardFollowsTheReadingDirection_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("forward");
        QTest::addColumn<int>("backward");
        QTest::newRow("Chinese: right is next") << "zh" << int(Qt::Key_Right) << int(Qt::Key_Left);
        QTest::newRow("Uyghur: left is next") << "uy" << int(Qt::Key_Left) << int(Qt::Key_Right);
    }

    void keyboardFollowsTheReadingDirection()
    {
        QFETCH(QString, lang);
        QFETCH(int, forward);
        QFETCH(int, backward);
        // Automatic next is off, so the answer given below leaves the page on question 1.
        ExamPage* exam = openExam(lang, ids(lang, 100), 0, false);
        QVERIFY(exam);
        QTest::keyClick(exam, Qt::Key(forward));
        QTRY_COMPARE(exam->bottomBar()->counter()->text(), QStringLiteral("100/2"));
        QTest::keyClick(exam, Qt::Key(backward));
        QTRY_COMPARE(exam->bottomBar()->counter()->text(), QStringLiteral("100/1"));

        // "3" is the third option, C: right.
        QTest::keyClick(exam, Qt::Key_3);
        // The stored key is the question id, so it is built with questionId rather than written
        // out.
        QCOMPARE(storedAnswers(lang), QStringLiteral(R"({"%1":true})").arg(questionId(1, lang)));
        QCOMPARE(option(exam, QStringLiteral("C"))->badge()->fillColor(), Palette::Brand);
        // On the next question, "b" chooses B: wrong, and the answer view opens.
        QTest::keyClick(exam, Qt::Key(forward));
        QTRY_COMPARE(exam->bottomBar()->counter()->text(), QStringLiteral("100/2"));
        QTest::keyClick(exam, Qt::Key(forward));
        QTRY_COMPARE(exam->bottomBar()->counter()->text(), QStringLiteral("100/3"));
        QTest::keyClick(exam, Qt::Key(forward));
        QTRY_COMPARE(exam->bottomBar()->counter()->text(), QStringLiteral("100/4"));
        QTest::keyClick(exam, Qt::Key_B);
        QVERIFY(answerView());
    }

    // The question picture fills a box of the design's 150 units in height with its own proportions (the test
    // picture is square), on the first opening, on every later one and after the window has grown.
    void pictureKeepsItsSizeOnEveryOpeningAndSize_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::newRow("Chinese") << "zh";
        QTest::newRow("Uyghur") << "uy";
    }

    void pictureKeepsItsSizeOnEveryOpeningAndSize()
    {
        QFETCH(QString, lang);
        // Waits up to 5 s for the picture to be ready and to measure side by side pixels, with
        // side taken from the scale of PictureHeightUnits; on failure it logs the size it did get.
        const auto expectSquarePicture = [this](ExamPage* exam) {
            NetworkImage* picture = exam->picture();
            const int side = m_app->context().scale->h(ExamPage::PictureHeightUnits);
            const bool sized = QTest::qWaitFor(
                [&] { return picture->state() == NetworkImage::State::Ready && picture->size() == QSize(side, side); },
                5000);
            if (!sized)
                qWarning() << "picture" << picture->size() << "expected side" << side;
            return sized && picture->isVisible();
        };
        ExamPage* exam = openExam(lang, ids(lang, 100));
        QVERIFY(exam);
        QVERIFY(expectSquarePicture(exam));
        // Openings 2 and 3 go home and back to the exam; the page is looked up again each time
        // rather than reusing the old pointer.
        for (int opening = 2; opening <= 3; ++opening) {
            QVERIFY(m_app->router().go(QStringLiteral("home")));
            QVERIFY(m_app->router().go(QStringLiteral("exam"), {{QStringLiteral("suject"), QStringLiteral("1")},
                                                                {QStringLiteral("source"), QVariant()}}));
            exam = m_app->page<ExamPage>();
            QTRY_COMPARE(exam->questionAreaState(), QStringLiteral("question"));
            QVERIFY2(expectSquarePicture(exam), qPrintable(QStringLiteral("opening %1").arg(opening)));
        }
        // A larger window: the box grows with the design units.
        m_app->window()->resize(1380, 981);
        m_app->root()->resize(1380, 981);
        // QTRY_ because the scale follows the new size asynchronously; the picture is checked only
        // after it has changed.
        QTRY_COMPARE(m_app->context().scale->h(ExamPage::PictureHeightUnits), 225);
        QVERIFY(expectSquarePicture(exam));
    }

    // A click on a switch shows the new value at once (the knob moves), and the next click moves it back.
    void switchesShowTheValueAfterEachClick_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("which");
        // Every combination of language and switch becomes its own row.
        for (const char* lang : {"zh", "uy"}) {
            QTest::addRow("%s automatic next", lang) << lang << "next";
            QTest::addRow("%s read aloud", lang) << lang << "audio";
        }
    }

    void switchesShowTheValueAfterEachClick()
    {
        QFETCH(QString, lang);
        QFETCH(QString, which);
        ExamPage* exam = openExam(lang, ids(lang, 100));
        QVERIFY(exam);
        SettingsProvider* settings = m_app->context().providers->settings();
        click(exam->bottomBar()->settingsButton());
        auto* panel = qobject_cast<PracticeSettingsPanel*>(exam->settingsDialog()->panel());
        QTRY_VERIFY(panel->card()->isVisible());
        // The same loop drives either switch; value() reads the matching setting.
        SwitchButton* button = which == QLatin1String("next") ? panel->nextSwitch() : panel->audioSwitch();
        const auto value = [settings, which] {
            return which == QLatin1String("next") ? settings->examNixt() : settings->examAudio();
        };
        // Three rounds check the switch going both ways and then once more.
        for (int round = 0; round < 3; ++round) {
            const bool before = value();
            // The knob's position is 1.0 when the setting is on and 0.0 when it is off.
            QCOMPARE(button->knobPosition(), before ? 1.0 : 0.0);
            click(button);
            // The setting and the checked state change synchronously on the click; only the knob
            // animates, so it alone is polled.
            QCOMPARE(value(), !before);
            QCOMPARE(button->isChecked(), !before);
            // The picture follows: the knob slides to the other end.
            QTRY_COMPARE(button->knobPosition(), before ? 0.0 : 1.0);
        }
    }

    // The keys act the same wherever the focus is on the practice screen: a focused button may show its ring,
    // but 1-4, Enter and the arrows stay the screen's. Question 2 is a multiple choice, right A and C.
    void keysActWhereverTheFocusIs_data()
    {
        QTest::addColumn<QString>("lang");
        // The widgets are found by object name under the page.
        QTest::addColumn<QString>("focus"); // object name of the focused widget ("" the page itself)
        QTest::addColumn<int>("forward");
        QTest::addColumn<int>("backward");
        for (const char* lang : {"zh", "uy"}) {
            // The forward key follows the reading direction: Right in Chinese, Left in Uyghur.
            const int forward = QString::fromLatin1(lang) == QLatin1String("zh") ? Qt::Key_Right : Qt::Key_Left;
            const int backward = forward == Qt::Key_Right ? Qt::Key_Left : Qt::Key_Right;
            // "" keeps the focus on the page itself; every other entry moves it to that button or
            // to the counter first.
            for (const char* focus : {"", "confirmButton", "nextButton", "previousButton", "showAnswerButton",
                                      "settingsButton", "saveButton", "examCounter"})
                QTest::addRow("%s focus on %s", lang, *focus ? focus : "the page")
                    << lang << focus << forward << backward;
        }
    }

    void keysActWhereverTheFocusIs()
    {
        QFETCH(QString, lang);
        QFETCH(QString, focus);
        QFETCH(int, forward);
        QFETCH(int, backward);
        // current = 1 opens question 2 (answer A and C); automatic next is off, so committing
        // keeps the page on question 2.
        ExamPage* exam = openExam(lang, ids(lang, 100), 1, false);
        QVERIFY(exam);
        // The window has to be active before any widget can hold the keyboard focus.
        m_app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_app->window()));
        // Sends keys to wherever the focus really is inside the page, or to the page when the
        // focus is elsewhere, as a real key press would go.
        const auto focused = [exam] {
            QWidget* widget = QApplication::focusWidget();
            return widget && exam->isAncestorOf(widget) ? widget : static_cast<QWidget*>(exam);
        };
        exam->setFocus();
        // Key 1 chooses A, so the confirm button appears.
        QTest::keyClick(focused(), Qt::Key_1);
        QVERIFY(exam->confirmButton()->isVisible());
        if (!focus.isEmpty()) {
            auto* target = exam->findChild<QWidget*>(focus);
            QVERIFY(target);
            // TabFocusReason gives the target keyboard focus of the kind that shows a focus ring.
            target->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(target->hasFocus());
        }
        // With the focus on the chosen widget, 3 adds C and Return commits A and C, which is
        // right.
        QTest::keyClick(focused(), Qt::Key_3);
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(storedAnswers(lang), QStringLiteral(R"({"%1":true})").arg(questionId(2, lang)));
        // After the commit the confirm button is hidden again and no answer view opens.
        QVERIFY(!exam->confirmButton()->isVisible());
        QVERIFY(!answerView());

        // Wherever the focus went, the arrows move between questions.
        QTest::keyClick(focused(), Qt::Key(forward));
        QTRY_COMPARE(exam->bottomBar()->counter()->text(), QStringLiteral("100/3"));
        QTest::keyClick(focused(), Qt::Key(backward));
        QTRY_COMPARE(exam->bottomBar()->counter()->text(), QStringLiteral("100/2"));
        QTest::keyClick(focused(), Qt::Key(backward));
        QTRY_COMPARE(exam->bottomBar()->counter()->text(), QStringLiteral("100/1"));
        // And a digit answers: "2" is B, wrong, and the answer view opens.
        QTest::keyClick(focused(), Qt::Key_2);
        QVERIFY(answerView());
    }

    // Enter and Space press the answer view's button (it closes), wherever the focus is in the view.
    void enterAndSpaceCloseTheAnswerView_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("key");
        for (const char* lang : {"zh", "uy"}) {
            // Return, Enter and Space each get a row in both languages.
            QTest::addRow("%s Return", lang) << lang << int(Qt::Key_Return);
            QTest::addRow("%s Enter", lang) << lang << int(Qt::Key_Enter);
            QTest::addRow("%s Space", lang) << lang << int(Qt::Key_Space);
        }
    }

    void enterAndSpaceCloseTheAnswerView()
    {
        QFETCH(QString, lang);
        QFETCH(int, key);
        ExamPage* exam = openExam(lang, ids(lang, 100));
        QVERIFY(exam);
        m_app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_app->window()));
        // B is wrong on question 1, so the answer view opens.
        QTest::keyClick(exam, Qt::Key_B); // wrong: the answer view opens
        QVERIFY(answerView());
        // The focus is read only once the view has finished animating in.
        QTRY_VERIFY(!DialogOverlay::topmost()->isAnimating());
        // The key goes to whichever widget holds the focus inside the view.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key(key));
        // The view is gone from the page; it closes through its own button.
        QTRY_VERIFY(!exam->answerDialog());
        // Back on the page, the keys are the page's again.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : exam,
                        lang == QLatin1String("zh") ? Qt::Key_Right : Qt::Key_Left);
        // The wrong answer did not move the page, so one forward step shows question 2.
        QTRY_COMPARE(exam->bottomBar()->counter()->text(), QStringLiteral("100/2"));
    }

    void markingFollowsTheSaveButton()
    {
        ExamPage* exam = openExam(QStringLiteral("zh"), ids(QStringLiteral("zh"), 100));
        QVERIFY(exam);
        GlyphButton* save = exam->bottomBar()->saveButton();
        QCOMPARE(save->text(), QStringLiteral("保存"));
        // Unmarked, the save glyph uses the plain text colour.
        QCOMPARE(save->glyph()->color(), Palette::Text);
        click(save);
        // Marking question 1 turns the glyph red.
        QCOMPARE(save->glyph()->color(), Palette::Wrong);
        const std::optional<Json> record =
            ExamServices::getQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1);
        // The marked question is written to the record's collectList as the text "1".
        QCOMPARE((*record)["collectList"], Json("1"));
        click(save);
        // A second click unmarks it and the glyph returns to the plain colour.
        QCOMPARE(save->glyph()->color(), Palette::Text);
    }

    void emptyWrongListShowsTheEmptyText()
    {
        storeLearner(*m_backend, QStringLiteral("zh"), 1, false);
        // A 10-question practice list is stored, but the exam below is opened on the "errorList"
        // source.
        storeList(QStringLiteral("practice"), ids(QStringLiteral("zh"), 10), QStringLiteral("zh"), 1);
        m_app->start();
        // Earlier requests are cleared so the check below sees only those made by this opening.
        QVERIFY(m_backend->clearRequests());
        m_app->router().go(QStringLiteral("exam"), {{QStringLiteral("suject"), QStringLiteral("1")},
                                                    {QStringLiteral("source"), QStringLiteral("errorList")}});
        auto* exam = m_app->page<ExamPage>();
        QVERIFY(exam);
        QTRY_COMPARE(exam->questionAreaState(), QStringLiteral("empty"));
        QCOMPARE(exam->emptyText()->text(), ExamPage::EmptyListText);
        // An empty list makes no questions_details request to the backend.
        QVERIFY(targets(*m_backend, QStringLiteral("questions_details")).isEmpty());
        // The bottom bar stays usable.
        click(exam->bottomBar()->settingsButton());
        QVERIFY(exam->settingsDialog());
    }

    void bottomBarAsksItsScreenBySignals()
    {
        ExamPage* page = openExam(QStringLiteral("zh"), ids(QStringLiteral("zh"), 5));
        QVERIFY(page);
        // A bar outside any screen only asks: nothing opens until a screen answers its signals.
        ExamBottomBar bar(m_app->context(), 1);
        QSignalSpy answer(&bar, &ExamBottomBar::answerRequested);
        QSignalSpy settings(&bar, &ExamBottomBar::settingsRequested);
        QSignalSpy sheet(&bar, &ExamBottomBar::answerSheetRequested);
        bar.showAnswerButton()->click();
        bar.settingsButton()->click();
        bar.counter()->click();
        // Each click emits its request signal exactly once.
        QCOMPARE(answer.size(), 1);
        QCOMPARE(settings.size(), 1);
        QCOMPARE(sheet.size(), 1);
        // With nothing connected to those signals, no overlay and no sheet opens.
        QVERIFY(!DialogOverlay::topmost());
        QVERIFY(!page->answerSheet());
        // The answer states are read before the sheet is asked for.
        QCOMPARE(engine()->numList().size(), 5);

        // The screen's own bar is answered by its screen.
        page->bottomBar()->settingsButton()->click();
        QVERIFY(page->settingsDialog());
        // The settings overlay is dismissed before the sheet is asked for.
        page->settingsDialog()->dismiss();
        page->bottomBar()->counter()->click();
        QVERIFY(page->answerSheet());
    }
};

// QTEST_MAIN supplies main() and a QApplication for the widget tests; the .moc include is needed
// because this Q_OBJECT class is defined in the .cpp file.
QTEST_MAIN(TestPracticeExam)
#include "tst_practice_exam.moc"
