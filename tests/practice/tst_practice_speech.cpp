// Reading questions aloud on the practice screen, through a stand-in for the speech plugin: the text and language
// handed to the engine for each kind of question in both banks, the reading ending on a move and on leaving, the
// replay control (mouse and keys, both languages, its place in right-to-left), the switch off meaning silence,
// and the learner's choice kept in the store. The test content (PracticeContent.h): question 1 single choice,
// 2 multiple choice, 3 true/false.
#include "FakeSpeech.h"
#include "PracticeContent.h"
#include "PracticeHarness.h"

#include "main/MyApp.h"
#include "pages/exam/ExamBottomBar.h"
#include "pages/exam/ExamPage.h"
#include "pages/exam/GlyphButton.h"
#include "pages/exam/OptionRow.h"
#include "pages/exam/PracticeSettingsPanel.h"
#include "pages/exam/QuestionReader.h"
#include "pages/exam/QuestionTitle.h"
#include "provider/ProviderRegistry.h"
#include "provider/SettingsProvider.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "widgets/DialogOverlay.h"
#include "widgets/SwitchButton.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace practice_test;
using kelvatra::test::BackendProcess;

class TestPracticeSpeech : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_content;
    std::unique_ptr<BackendProcess> m_backend;
    std::unique_ptr<SpeechRegistrar> m_plugins;
    std::unique_ptr<PracticeHarness> m_app;

    static QList<qint64> ids(const QString& lang, int count)
    {
        QList<qint64> list;
        for (int n = 1; n <= count; ++n)
            list.append(questionId(n, lang));
        return list;
    }

    FakeSpeech& speech() const { return m_plugins->speech; }

    // Stores a ten-question practice list, starts on the home page, then opens the practice screen at question
    // `current` + 1 and waits for it.
    ExamPage* openExam(const QString& lang, int current = 0)
    {
        storeLearner(*m_backend, lang, 1, false);
        storeList(QStringLiteral("practice"), ids(lang, 10), lang, 1, current);
        m_app->setPlugins(m_plugins.get());
        m_app->start();
        m_app->router().go(QStringLiteral("exam"),
                           {{QStringLiteral("suject"), QStringLiteral("1")}, {QStringLiteral("source"), QVariant()}});
        auto* exam = m_app->page<ExamPage>();
        if (!exam || !QTest::qWaitFor([exam] { return exam->questionAreaState() == QLatin1String("question"); }, 20000))
            return nullptr;
        return exam;
    }

    static void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center()); }

    static QString title(ExamPage* exam) { return exam->questionTitle()->text()->text().trimmed(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(writeContent(m_content.path(), 20));
        BackendProcess::Options options;
        options.contentDir = m_content.path();
        m_backend = std::make_unique<BackendProcess>(options);
        QVERIFY2(m_backend->start(), qPrintable(m_backend->errorString()));
        useBackend(*m_backend);
    }

    void init()
    {
        QVERIFY(m_backend->reset());
        m_plugins = std::make_unique<SpeechRegistrar>();
        m_app = std::make_unique<PracticeHarness>();
        QVERIFY(m_app->storeOpen());
    }

    void cleanup()
    {
        m_app.reset();
        m_plugins.reset();
    }

    // Opening a question hands the engine its type, text and options in the language of the bank.
    void openingAQuestionReadsItInTheBanksLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("language");
        const int zh = QLocale::Chinese;
        const int uy = QLocale::Uyghur;
        QTest::newRow("zh single choice")
            << "zh" << 0 << "单选题。题目 1。A，选项 A。B，选项 B。C，选项 C。D，选项 D。" << zh;
        QTest::newRow("zh multiple choice")
            << "zh" << 1 << "多选题。题目 2。A，选项 A。B，选项 B。C，选项 C。D，选项 D。" << zh;
        QTest::newRow("zh true/false") << "zh" << 2 << "判断题。题目 3。A，正确。B，错误。" << zh;
        QTest::newRow("uy single choice")
            << "uy" << 0 << "تاق تاللاش. سوئال 1. A، تاللاش A. B، تاللاش B. C، تاللاش C. D، تاللاش D." << uy;
        QTest::newRow("uy multiple choice")
            << "uy" << 1 << "كۆپ تاللاش. سوئال 2. A، تاللاش A. B، تاللاش B. C، تاللاش C. D، تاللاش D." << uy;
        QTest::newRow("uy true/false") << "uy" << 2 << "ھۆكۈم قىلىش. سوئال 3. A، توغرا. B، خاتا." << uy;
    }

    void openingAQuestionReadsItInTheBanksLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(int, current);
        QFETCH(QString, text);
        QFETCH(int, language);
        ExamPage* exam = openExam(lang, current);
        QVERIFY(exam);
        QTRY_COMPARE(speech().texts.size(), 1);
        QCOMPARE(speech().texts.first(), text);
        QCOMPARE(int(speech().languages.first()), language);
        QCOMPARE(speech().reading, text);
        QCOMPARE(m_plugins->lookups, 1);
    }

    // What is read of records the screen cannot show as they are: marks for true and false, line breaks,
    // empty options, a text that already ends its sentence.
    void spokenTextOfUnusualRecords_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("text");
        QTest::newRow("marks of a true/false question")
            << R"({"type":3,"title":"路口可以掉头","testList":[{"key":"A","name":"√"},{"key":"B","name":"×"}]})"
            << "zh"
            << "判断题。路口可以掉头。A，正确。B，错误。";
        QTest::newRow("Uyghur marks")
            << R"({"type":3,"title":"توختاش","testList":[{"key":"A","name":"√"},{"key":"B","name":"×"}]})"
            << "uy"
            << "ھۆكۈم قىلىش. توختاش. A، توغرا. B، خاتا.";
        QTest::newRow("line breaks, an empty option, a question mark")
            << R"({"type":1,"title":"哪个\n正确？","testList":[{"key":"A","name":" 甲 "},{"key":"B","name":""}]})"
            << "zh"
            << "单选题。哪个 正确？A，甲。";
        QTest::newRow("no type, no options") << R"({"title":"题"})"
                                             << "zh"
                                             << "题。";
        QTest::newRow("nothing to read") << R"({"type":"x","testList":"y"})"
                                         << "uy"
                                         << "";
    }

    void spokenTextOfUnusualRecords()
    {
        QFETCH(QString, record);
        QFETCH(QString, lang);
        QFETCH(QString, text);
        const std::optional<Json> question = JsonText::parse(record.toUtf8());
        QVERIFY(question);
        QCOMPARE(QuestionReader::spokenText(*question, lang), text);
    }

    // Moving to another question ends the reading and reads the new one; so does a jump from the answer sheet
    // and the way back.
    void movingEndsTheReadingAndReadsTheNext()
    {
        ExamPage* exam = openExam(QStringLiteral("zh"));
        QVERIFY(exam);
        QTRY_COMPARE(speech().texts.size(), 1);
        speech().clear();
        QTest::keyClick(exam, Qt::Key_Right);
        QTRY_COMPARE(title(exam), QStringLiteral("题目 2"));
        QTRY_COMPARE(speech().texts.size(), 1);
        QCOMPARE(speech().calls.first(), QStringLiteral("stop"));
        QVERIFY(speech().reading.startsWith(QStringLiteral("多选题。题目 2。")));

        speech().clear();
        QTest::keyClick(exam, Qt::Key_Left);
        QTRY_COMPARE(title(exam), QStringLiteral("题目 1"));
        QTRY_COMPARE(speech().texts.size(), 1);
        QCOMPARE(speech().calls.first(), QStringLiteral("stop"));
        QVERIFY(speech().reading.startsWith(QStringLiteral("单选题。题目 1。")));

        // A right answer with automatic next moves on: the next question is read.
        speech().clear();
        for (OptionRow* row : exam->optionRows()) {
            if (row->key() == QLatin1String("C"))
                click(row);
        }
        QTRY_COMPARE(title(exam), QStringLiteral("题目 2"));
        QTRY_VERIFY(speech().reading.startsWith(QStringLiteral("多选题。题目 2。")));
        // Answering without moving reads nothing more.
        const int said = speech().texts.size();
        click(exam->optionRows().first());
        QTest::qWait(50);
        QCOMPARE(speech().texts.size(), said);
    }

    // Leaving the screen ends the reading; coming back reads the question again.
    void leavingEndsTheReading()
    {
        ExamPage* exam = openExam(QStringLiteral("uy"));
        QVERIFY(exam);
        QTRY_VERIFY(!speech().reading.isEmpty());
        m_app->router().go(QStringLiteral("home"));
        QTRY_VERIFY(!m_app->page<ExamPage>());
        QVERIFY(speech().reading.isEmpty());
        QCOMPARE(speech().calls.last(), QStringLiteral("stop"));

        speech().clear();
        m_app->router().go(QStringLiteral("exam"),
                           {{QStringLiteral("suject"), QStringLiteral("1")}, {QStringLiteral("source"), QVariant()}});
        QTRY_VERIFY(m_app->page<ExamPage>());
        QTRY_VERIFY2(speech().reading.startsWith(QStringLiteral("تاق تاللاش. سوئال 1.")),
                     qPrintable(speech().calls.join(u',')));
        QCOMPARE(speech().texts.size(), 1);
    }

    // The replay control reads the question again: a click, Enter and Space when it has the keyboard. It is
    // labelled in the interface language and sits at the end of the line: the right in Chinese, the left in
    // Uyghur.
    void replayReadsAgain_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("onTheLeft");
        QTest::newRow("Chinese") << "zh"
                                 << "重新朗读"
                                 << "再读一遍题目" << false;
        QTest::newRow("Uyghur") << "uy"
                                << "قايتا ئوقۇش"
                                << "سۇئالنى قايتا ئوقۇپ بىرىش" << true;
    }

    void replayReadsAgain()
    {
        QFETCH(QString, lang);
        QFETCH(QString, label);
        QFETCH(QString, name);
        QFETCH(bool, onTheLeft);
        ExamPage* exam = openExam(lang);
        QVERIFY(exam);
        QTRY_COMPARE(speech().texts.size(), 1);
        const QString text = speech().texts.first();
        GlyphButton* replay = exam->replayButton();
        QVERIFY(replay->isVisible());
        QCOMPARE(replay->label()->text(), label);
        QCOMPARE(replay->accessibleName(), name);
        QCOMPARE(replay->toolTip(), name);
        QCOMPARE(replay->layoutDirection(), onTheLeft ? Qt::RightToLeft : Qt::LeftToRight);
        // Above the question text.
        QVERIFY(replay->mapTo(exam, QPoint(0, replay->height())).y() <=
                exam->questionTitle()->mapTo(exam, QPoint()).y());
        QCOMPARE(replay->mapTo(exam, replay->rect().center()).x() < exam->width() / 2, onTheLeft);
        // The sound waves go towards the end of the line too.
        QCOMPARE(replay->glyph()->layoutDirection(), onTheLeft ? Qt::RightToLeft : Qt::LeftToRight);

        speech().clear();
        click(replay);
        QCOMPARE(speech().texts, QStringList{text});
        QCOMPARE(speech().reading, text);

        // With the keyboard: Tab reaches it; Enter and Space read; the screen's other keys stay the screen's.
        replay->setFocus(Qt::TabFocusReason);
        QVERIFY(replay->hasFocus());
        QTest::keyClick(replay, Qt::Key_Return);
        QCOMPARE(speech().texts.size(), 2);
        QTest::keyClick(replay, Qt::Key_Space);
        QCOMPARE(speech().texts.size(), 3);
        QCOMPARE(speech().texts, (QStringList{text, text, text}));
        QTest::keyClick(replay, lang == QLatin1String("zh") ? Qt::Key_Right : Qt::Key_Left);
        QTRY_COMPARE(title(exam), lang == QLatin1String("zh") ? QStringLiteral("题目 2") : QStringLiteral("سوئال 2"));

        // After a resize it is still at the end of the line.
        m_app->window()->resize(1200, 800);
        QTRY_COMPARE(exam->width() > 1000, true);
        QCOMPARE(replay->mapTo(exam, replay->rect().center()).x() < exam->width() / 2, onTheLeft);
    }

    // Off: nothing is read, the speech plugin is not even asked for, and the replay control is not shown. Turned
    // on, the next question opened is read; turned off while reading, the reading ends at once.
    void offMeansSilent()
    {
        Storage::setData(StoreKeys::ExamAudio, false);
        ExamPage* exam = openExam(QStringLiteral("zh"));
        QVERIFY(exam);
        QTest::keyClick(exam, Qt::Key_Right);
        QTRY_COMPARE(title(exam), QStringLiteral("题目 2"));
        QTest::qWait(50);
        QCOMPARE(m_plugins->lookups, 0);
        QVERIFY(speech().calls.isEmpty());
        QVERIFY(!exam->replayButton()->isVisible());

        SettingsProvider* settings = m_app->context().providers->settings();
        settings->setExamAudio(true);
        QVERIFY(exam->replayButton()->isVisible());
        QVERIFY(speech().texts.isEmpty()); // switching on reads nothing by itself
        QTest::keyClick(exam, Qt::Key_Right);
        QTRY_COMPARE(speech().texts.size(), 1);
        QVERIFY(speech().reading.startsWith(QStringLiteral("判断题。题目 3。")));

        // Off while reading, through the settings panel: silence at once, and the control goes.
        click(exam->bottomBar()->settingsButton());
        auto* panel = qobject_cast<PracticeSettingsPanel*>(exam->settingsDialog()->panel());
        QVERIFY(panel);
        QTRY_VERIFY(panel->card()->isVisible());
        click(panel->audioSwitch());
        QVERIFY(!settings->examAudio());
        QVERIFY(speech().reading.isEmpty());
        QVERIFY(!exam->replayButton()->isVisible());
        const int said = speech().texts.size();
        QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(panel->width() - 10, 10));
        QTRY_VERIFY(!exam->settingsDialog());
        QTest::keyClick(exam, Qt::Key_Right);
        QTRY_COMPARE(title(exam), QStringLiteral("题目 4"));
        QTest::qWait(50);
        QCOMPARE(speech().texts.size(), said);
    }

    // The choice survives a restart: the switch writes it to the store, the next run reads it back.
    void theChoiceIsKept()
    {
        ExamPage* exam = openExam(QStringLiteral("uy"));
        QVERIFY(exam);
        QVERIFY(Storage::getData(StoreKeys::ExamAudio).is_null()); // nothing written before a choice
        click(exam->bottomBar()->settingsButton());
        auto* panel = qobject_cast<PracticeSettingsPanel*>(exam->settingsDialog()->panel());
        QVERIFY(panel);
        QTRY_VERIFY(panel->card()->isVisible());
        QVERIFY(panel->audioSwitch()->isChecked());
        click(panel->audioSwitch());
        QCOMPARE(Storage::getData(StoreKeys::ExamAudio), Json(false));
        {
            SettingsProvider nextRun;
            QTRY_VERIFY(!nextRun.examAudio());
        }
        click(panel->audioSwitch());
        QCOMPARE(Storage::getData(StoreKeys::ExamAudio), Json(true));
        SettingsProvider nextRun;
        QTRY_COMPARE(nextRun.fontFamily(), QStringLiteral("ukijekran")); // its stored values are read by now
        QVERIFY(nextRun.examAudio());
    }

    // A stored value of the wrong shape counts as absent: reading aloud stays on.
    void aStoredValueOfTheWrongShapeKeepsTheDefault()
    {
        Storage::setData(StoreKeys::ExamAudio, "no");
        SettingsProvider settings;
        QSignalSpy spy(&settings, &SettingsProvider::changed);
        QTRY_COMPARE(spy.count(), 1); // the start-up read is done
        QVERIFY(settings.examAudio());
    }

    // Start-up and the home page never ask for the speech plugin: it is loaded with the first reading.
    void theSpeechPluginWaitsForTheFirstReading()
    {
        storeLearner(*m_backend, QStringLiteral("zh"), 1, false);
        m_app->setPlugins(m_plugins.get());
        m_app->start();
        QCOMPARE(m_app->routeName(), QStringLiteral("home"));
        QTest::qWait(100);
        QCOMPARE(m_plugins->lookups, 0);
    }
};

QTEST_MAIN(TestPracticeSpeech)
#include "tst_practice_speech.moc"
