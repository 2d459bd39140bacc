// The category page and the road-sign page against the sample backend. In the test content (PracticeContent.h)
// category 101 of subject 1 holds the questions 5, 9 and 12; the sign groups are those of the small test content:
// group 1 with two signs, group 2 with one, group 3 empty.
#include "PracticeContent.h"
#include "PracticeHarness.h"

#include "main/MyApp.h"
#include "pages/cate/CatePage.h"
#include "pages/cate/CateRow.h"
#include "pages/exam/ExamBottomBar.h"
#include "pages/exam/ExamPage.h"
#include "pages/exam/GlyphButton.h"
#include "pages/exam/QuestionTitle.h"
#include "pages/traffic/SignCard.h"
#include "pages/traffic/SignCell.h"
#include "pages/traffic/SignGrid.h"
#include "pages/traffic/SignTypeRow.h"
#include "pages/traffic/TrafficAccidentPage.h"
#include "provider/ExamProvider.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/ExamServices.h"
#include "services/HttpsManager.h"
#include "services/Storage.h"
#include "widgets/DialogOverlay.h"
#include "widgets/LineGlyph.h"
#include "widgets/NetworkImage.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

using namespace practice_test;
using kelvatra::test::BackendProcess;

// One backend serves the whole case. It is started once on a 20-question bank. Before each test it
// is reset and given a new harness, which cleanup() destroys, so no store or window carries over
// between tests.
class TestPracticeCate : public QObject
{
    Q_OBJECT

private:
    // The content folder lives as long as the test object, so the backend's files stay in place
    // while it runs.
    QTemporaryDir m_content;
    std::unique_ptr<BackendProcess> m_backend;
    std::unique_ptr<PracticeHarness> m_app;

    // Stores a logged-out subject-1 learner before start(), then routes to "cate". It returns
    // nullptr when the router shows another page or when no row arrives within 20 seconds.
    CatePage* openCategories(const QString& lang)
    {
        storeLearner(*m_backend, lang, 1, false);
        m_app->start();
        m_app->router().go(QStringLiteral("cate"));
        auto* page = m_app->page<CatePage>();
        if (!page || !QTest::qWaitFor([page] { return !page->rows().isEmpty(); }, 20000))
            return nullptr;
        return page;
    }

    // Same sequence as openCategories, on the road-sign page.
    TrafficAccidentPage* openSigns(const QString& lang)
    {
        storeLearner(*m_backend, lang, 1, false);
        m_app->start();
        m_app->router().go(QStringLiteral("traffic_accident"));
        auto* page = m_app->page<TrafficAccidentPage>();
        if (!page || !QTest::qWaitFor([page] { return !page->rows().isEmpty(); }, 20000))
            return nullptr;
        return page;
    }

    static void click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center()); }

    static QStringList shownImages(const TrafficAccidentPage* page)
    {
        QStringList images;
        for (const SignCell* cell : page->grid()->cells())
            images.append(cell->picture()->url().section(u'/', -1));
        return images;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // With 20 questions, category 101 holds questions 5, 9 and 12 and category 102 the other
        // 17, which the counts below depend on.
        QVERIFY(writeContent(m_content.path(), 20));
        BackendProcess::Options options;
        options.contentDir = m_content.path();
        m_backend = std::make_unique<BackendProcess>(options);
        QVERIFY2(m_backend->start(), qPrintable(m_backend->errorString()));
        // From here on the program's client sends its requests to this backend.
        useBackend(*m_backend);
    }

    void init()
    {
        // Each test starts from the backend's content, with its faults and request log cleared by
        // the reset.
        QVERIFY(m_backend->reset());
        m_app = std::make_unique<PracticeHarness>();
        QVERIFY(m_app->storeOpen());
    }

    void cleanup() { m_app.reset(); }

    void categoryRowsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("title");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        // The language word picks the lang parameter (zh 2, uy 1); car=7 is the id of the first
        // licence type, C1.
        QTest::newRow("Chinese") << "zh"
                                 << "/computer/questions_cate?lang=2&subject=1&car=7"
                                 << "交通信号" << Qt::LeftToRight;
        QTest::newRow("Uyghur") << "uy"
                                << "/computer/questions_cate?lang=1&subject=1&car=7"
                                << "بەلگىلەر" << Qt::RightToLeft;
    }

    void categoryRowsFollowTheLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, request);
        QFETCH(QString, title);
        QFETCH(Qt::LayoutDirection, direction);
        CatePage* page = openCategories(lang);
        QVERIFY(page);
        // Opening the page sends exactly one category request, with this target.
        QCOMPARE(targets(*m_backend, QStringLiteral("questions_cate")), QStringList{request});
        QCOMPARE(page->rows().size(), 2);
        CateRow* row = page->rows().first();
        QCOMPARE(row->title()->text(), title);
        // Three questions: 5, 9 and 12. The second row's 17 is 20 minus those three.
        QCOMPARE(row->count()->text(), QStringLiteral("3"));
        QCOMPARE(page->rows().at(1)->count()->text(), QStringLiteral("17"));
        // The chevron points to the end of the line and stands at the end of the row.
        QCOMPARE(row->chevron()->layoutDirection(), direction);
        // In left-to-right the chevron lies right of the title; in right-to-left, left of it.
        QCOMPARE(row->chevron()->x() > row->title()->x(), direction == Qt::LeftToRight);
        QCOMPARE(row->picture()->url().endsWith(QStringLiteral("licences/c1.png")), true);
    }

    void choosingACategoryOpensExactlyItsQuestions_data()
    {
        QTest::addColumn<bool>("recordExists");
        QTest::newRow("progress record kept") << true;
        QTest::newRow("no progress record yet") << false;
    }

    void choosingACategoryOpensExactlyItsQuestions()
    {
        QFETCH(bool, recordExists);
        if (recordExists) {
            // The seeded list {1, 2, 3} at position 2 and the collect list "2" check that choosing
            // a category keeps the rest of the progress record.
            storeList(QStringLiteral("practice"), {1, 2, 3}, QStringLiteral("zh"), 1, 2);
            Json record = *ExamServices::getQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1);
            record["collectList"] = "2";
            ExamServices::updateQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1, record);
        }
        CatePage* page = openCategories(QStringLiteral("zh"));
        QVERIFY(page);
        // The first row is category 101.
        click(page->rows().first());

        const std::optional<Json> record =
            ExamServices::getQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1);
        QVERIFY(record);
        // The category's question ids are stored as one comma-joined string.
        QCOMPARE((*record)["cate"], Json("5,9,12"));
        if (recordExists) {
            QCOMPARE((*record)["collectList"], Json("2"));
            QCOMPARE((*record)["practice"]["current"], Json(2));
        }
        QCOMPARE(m_app->router().current().location, QStringLiteral("/exam?suject=1&source=cate"));
        auto* exam = m_app->page<ExamPage>();
        QVERIFY(exam);
        QTRY_COMPARE(exam->questionAreaState(), QStringLiteral("question"));
        QCOMPARE(m_app->context().providers->exam()->currentQuestion()["id"], Json(5));
        QVERIFY(exam->questionTitle()->text()->text().endsWith(QStringLiteral("题目 5")));
        // The list holds three questions and stands at its first, so the counter reads "3/1".
        QCOMPARE(exam->bottomBar()->counter()->text(), QStringLiteral("3/1"));
    }

    void refusedCategoriesLeaveThePageEmpty()
    {
        storeLearner(*m_backend, QStringLiteral("zh"), 1, false);
        // The backend answers the category request with code 500.
        QVERIFY(m_backend->setFault(QStringLiteral("questions_cate"), QStringLiteral("code"), 500));
        m_app->start();
        // The program logs "8888" as a debug message on the refused answer; ignoreMessage expects
        // it there and keeps it out of the output.
        QTest::ignoreMessage(QtDebugMsg, "8888");
        m_app->router().go(QStringLiteral("cate"));
        QTRY_COMPARE(targets(*m_backend, QStringLiteral("questions_cate")).size(), 1);
        // The refused answer has been handled.
        QTRY_COMPARE(HttpsManager::pendingCount(), 0);
        QVERIFY(m_app->page<CatePage>()->rows().isEmpty());
    }

    void signGroupsReplaceTheGrid()
    {
        TrafficAccidentPage* page = openSigns(QStringLiteral("zh"));
        QVERIFY(page);
        QCOMPARE(page->rows().size(), 3);
        QCOMPARE(page->rows().at(0)->fullTitle(), QStringLiteral("禁令标志"));
        QCOMPARE(page->rows().at(0)->count()->text(), QStringLiteral("2"));
        QCOMPARE(page->rows().at(2)->count()->text(), QStringLiteral("0"));
        // Before a group is chosen: nothing selected, the first answer's signs.
        QCOMPARE(page->selectedId(), 0);
        for (SignTypeRow* row : page->rows())
            QVERIFY(!row->isSelected());
        QCOMPARE(page->grid()->cells().size(), 2);

        // Requests are cleared so that the targets checked below come only from the three clicks.
        QVERIFY(m_backend->clearRequests());
        click(page->rows().at(1));
        // The second row is group 2, matching the id=2 request below.
        QCOMPARE(page->selectedId(), 2);
        QVERIFY(page->rows().at(1)->isSelected());
        QVERIFY(!page->rows().at(0)->isSelected());
        QTRY_COMPARE(page->grid()->cells().size(), 1);
        click(page->rows().at(2));
        // Group 3 is empty, so the grid is emptied and not left with group 2's sign.
        QTRY_COMPARE(page->grid()->cells().size(), 0);

        // Choosing the first group again asks the backend again.
        click(page->rows().at(0));
        QTRY_COMPARE(page->grid()->cells().size(), 2);
        // Going back to group 1 sends a new request even though its signs were shown before, so
        // three requests are logged in click order.
        QCOMPARE(targets(*m_backend, QStringLiteral("exam_icon_detail")),
                 (QStringList{QStringLiteral("/computer/exam_icon_detail?id=2"),
                              QStringLiteral("/computer/exam_icon_detail?id=3"),
                              QStringLiteral("/computer/exam_icon_detail?id=1")}));
        QVERIFY(page->rows().at(0)->isSelected());
        QVERIFY(!page->rows().at(1)->isSelected());
    }

    void signCardShowsStepsAndCloses_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("firstName");
        QTest::addColumn<QString>("firstMeaning");
        QTest::addColumn<QString>("secondName");
        QTest::addColumn<int>("nextKey");
        QTest::addColumn<QString>("otherLanguageName");
        // Reading order: right is the next sign in Chinese, left in Uyghur.
        QTest::newRow("zh") << "zh" << QStringLiteral("禁止驶入") << QStringLiteral("禁止车辆驶入。")
                            << QStringLiteral("停车让行") << int(Qt::Key_Right) << QStringLiteral("توختاش");
        QTest::newRow("uy") << "uy" << QStringLiteral("كىرىش مەنئى") << QStringLiteral("كىرىشكە بولمايدۇ.")
                            << QStringLiteral("توختاش") << int(Qt::Key_Left) << QStringLiteral("停车让行");
    }

    void signCardShowsStepsAndCloses()
    {
        QFETCH(QString, lang);
        QFETCH(QString, firstName);
        QFETCH(QString, firstMeaning);
        QFETCH(QString, secondName);
        QFETCH(int, nextKey);
        QFETCH(QString, otherLanguageName);
        TrafficAccidentPage* page = openSigns(lang);
        QVERIFY(page);
        QTRY_COMPARE(page->grid()->cells().size(), 2);
        // Clicks the cell and waits up to 5 seconds for the overlay's entrance animation to end.
        // It returns nullptr when no overlay opens or the animation does not end in time.
        const auto openCard = [page](int index) -> SignCard* {
            click(page->grid()->cells().at(index));
            DialogOverlay* overlay = DialogOverlay::topmost();
            if (!overlay || !QTest::qWaitFor([overlay] { return !overlay->isAnimating(); }, 5000))
                return nullptr;
            return page->signCard();
        };

        SignCard* card = openCard(0);
        QVERIFY(card);
        QCOMPARE(card->name(), firstName);
        QCOMPARE(card->meaning(), firstMeaning);
        QCOMPARE(card->picture()->url(), page->grid()->cells().at(0)->picture()->url());
        QVERIFY(!card->picture()->url().isEmpty());
        const QSize pictureSize = card->picture()->size();
        QVERIFY(!pictureSize.isEmpty());

        // The keys act wherever the focus is: on the overlay that holds it, and on the card itself.
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        // nextKey follows reading order: Right in Chinese, Left in Uyghur.
        QTest::keyClick(focus, Qt::Key(nextKey));
        QCOMPARE(card->name(), secondName);
        // With two signs the card is already at index 1, so the next key keeps it there.
        QTest::keyClick(card, Qt::Key(nextKey)); // the last sign: stays
        QCOMPARE(card->index(), 1);
        // Up and Down step back and forward too, sent to the card and to the focused widget alike.
        QTest::keyClick(card, Qt::Key_Up);
        QCOMPARE(card->index(), 0);
        QTest::keyClick(focus, Qt::Key_Down);
        QCOMPARE(card->index(), 1);

        // A language switch redraws the open card at once.
        LanguageProvider* language = m_app->context().providers->language();
        const QString before = language->locale();
        // The name changes straight after setLocale, without reopening the card; the old locale is
        // restored after the check.
        language->setLocale(lang == QLatin1String("zh") ? QStringLiteral("uz") : QStringLiteral("zh"));
        QCOMPARE(card->name(), otherLanguageName);
        language->setLocale(before);
        QCOMPARE(card->name(), secondName);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // The card is gone and, once the overlay's exit ends, no dialog is left open.
        QTRY_VERIFY(!page->signCard());
        QTRY_VERIFY(DialogOverlay::openDialogs().isEmpty());

        // Second opening: the same picture size; a click outside closes it.
        card = openCard(1);
        QVERIFY(card);
        QCOMPARE(card->name(), secondName);
        // A second opening must give the picture the same size as the first.
        QCOMPARE(card->picture()->size(), pictureSize);
        DialogOverlay* overlay = DialogOverlay::topmost();
        // The point (2, 2) lies on the overlay outside the card, so the click counts as outside.
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(2, 2));
        QTRY_VERIFY(!page->signCard());
    }

    void lateAnswerForAnEarlierGroupIsDropped()
    {
        TrafficAccidentPage* page = openSigns(QStringLiteral("uy"));
        QVERIFY(page);
        QCOMPARE(page->rows().at(0)->fullTitle(), QStringLiteral("چەكلەش بەلگىلىرى"));
        // The group answer is delayed, so the request for group 1 is still pending when group 2 is
        // chosen.
        QVERIFY(m_backend->setFault(QStringLiteral("exam_icon_detail"), QStringLiteral("delay"), 800, 1));
        click(page->rows().at(0)); // answered late
        click(page->rows().at(1));
        // Group 2's single sign shows first, before group 1's late answer comes in.
        QTRY_COMPARE(page->grid()->cells().size(), 1);
        QTRY_COMPARE(targets(*m_backend, QStringLiteral("exam_icon_detail")).size(), 2);
        // The late answer has arrived (and must have been dropped).
        QTRY_COMPARE_WITH_TIMEOUT(HttpsManager::pendingCount(), 0, 10000);
        // Group 1's two signs have arrived by now, yet the grid keeps group 2's one cell and its
        // selection.
        QCOMPARE(page->grid()->cells().size(), 1);
        QCOMPARE(page->selectedId(), 2);
    }
};

// QTEST_MAIN creates the application and runs initTestCase once, then init, each test and cleanup
// for every test and data row.
QTEST_MAIN(TestPracticeCate)
#include "tst_practice_cate.moc"
