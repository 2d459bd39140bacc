// Opening the answer sheet of a 2,000-question list and committing an answer through the practice screen.
//
// Sheet: from the click on the counter (which reads the answer states and builds the sheet) until the window,
// sheet fully up, has been drawn once (grab). Baseline: drawing the same window without the sheet.
// Commit: a click on the right option of an unanswered question (judge, store the progress record with its 1,500
// answers, refresh the screen), automatic next off; then the same with the window painted. Moving on to the next
// question, and the fetches of question records that brings, are not timed.
#include "PracticeContent.h"
#include "PracticeHarness.h"

#include "main/MyApp.h"
#include "pages/exam/ExamBottomBar.h"
#include "pages/exam/ExamPage.h"
#include "pages/exam/GlyphButton.h"
#include "pages/exam/OptionRow.h"
#include "provider/ExamProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/ExamServices.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "widgets/BottomSheet.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalBlocker>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace practice_test;

namespace {
constexpr int ListSize = 2000;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void report(const char* what, const std::vector<double>& ms)
{
    std::printf("%-44s median %7.3f ms   min %7.3f   max %7.3f   (%zu runs)\n", what, median(ms),
                *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()), ms.size());
}

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(5, std::atoi(argv[1])) : 40;

    QTemporaryDir content;
    if (!writeContent(content.path(), ListSize)) {
        std::fprintf(stderr, "bench: cannot write the content\n");
        return 1;
    }
    kelvatra::test::BackendProcess::Options options;
    options.contentDir = content.path();
    kelvatra::test::BackendProcess backend(options);
    if (!backend.start()) {
        std::fprintf(stderr, "bench: backend: %s\n", qPrintable(backend.errorString()));
        return 1;
    }
    useBackend(backend);

    PracticeHarness harness;
    storeLearner(backend, QStringLiteral("zh"), 1, false);
    QList<qint64> ids;
    for (int n = 1; n <= ListSize; ++n)
        ids.append(questionId(n, QStringLiteral("zh")));
    storeList(QStringLiteral("practice"), ids, QStringLiteral("zh"), 1, 0);
    // 1,500 stored answers (the later part of the list), so the record and the sheet carry real weight.
    Json answers = Json::object();
    for (int n = 501; n <= ListSize; ++n)
        answers[std::to_string(n)] = n % 3 != 0;
    Json record = *ExamServices::getQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1);
    record["practice"]["list"] = JsonText::dump(answers);
    ExamServices::updateQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1, record);
    Storage::setData(StoreKeys::ExamNixt, false);

    harness.start();
    QWidget* window = harness.window();
    harness.router().go(QStringLiteral("exam"),
                        {{QStringLiteral("suject"), QStringLiteral("1")}, {QStringLiteral("source"), QVariant()}});
    auto* page = harness.page<ExamPage>();
    ExamProvider* exam = harness.context().providers->exam();
    if (!page || !QTest::qWaitFor([page] { return page->questionAreaState() == QLatin1String("question"); }, 20000)) {
        std::fprintf(stderr, "bench: the practice screen did not load\n");
        return 1;
    }
    std::printf("list of %d questions, %d stored answers\n", int(exam->details().size()), int(answers.size()));

    // --- the answer sheet ---
    std::vector<double> baseline;
    std::vector<double> sheet;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        (void)window->grab();
        baseline.push_back(timer.nsecsElapsed() / 1e6);

        timer.restart();
        click(page->bottomBar()->counter());
        BottomSheet* opened = page->answerSheet();
        opened->setProgress(1.0); // its first frame fully up, as at the end of the slide
        (void)window->grab();
        sheet.push_back(timer.nsecsElapsed() / 1e6);
        if (exam->numList().size() != ListSize) {
            std::fprintf(stderr, "bench: the sheet has no states\n");
            return 1;
        }
        delete opened;
        QCoreApplication::processEvents();
    }
    report("draw the practice screen (baseline)", baseline);
    report("open the answer sheet (2,000 cells), drawn", sheet);

    // --- committing answers ---
    std::vector<double> commit;
    std::vector<double> commitPainted;
    std::vector<double> engineOnly;
    for (int i = 0; i < rounds * 3; ++i) {
        // Every third answer goes to the engine directly, with the screen not told: the share of the screen.
        const bool direct = i % 3 == 2;
        const QList<OptionRow*> rows = page->optionRows();
        if (rows.isEmpty())
            break;
        // The right option: a wrong one would also open the answer view, which is not part of committing.
        const Json answer = exam->currentQuestion().value("answer", Json::array());
        const int right = answer.is_array() && !answer.empty() ? answer.front().get<int>() : 0;
        OptionRow* row = rows.at(std::clamp(right, 0, int(rows.size()) - 1));
        const bool multipleChoice = exam->currentQuestion().value("type", Json(0)) == 2;
        QElapsedTimer timer;
        timer.start();
        if (!multipleChoice && direct) {
            const QSignalBlocker quiet(exam);
            exam->selectClick(row->key());
        } else if (!multipleChoice) {
            click(row); // a multiple choice is committed by its confirm button: not a single commit, skipped
        }
        const double committed = timer.nsecsElapsed() / 1e6;
        (void)window->grab();
        const double painted = timer.nsecsElapsed() / 1e6;
        if (!multipleChoice && exam->currentQuestion().value("work", Json(false)) != true) {
            std::fprintf(stderr, "bench: the answer was not committed (question %d, key %s, visible %d, %s)\n",
                         exam->current(), qPrintable(row->key()), int(row->isVisible()),
                         JsonText::dump(exam->currentQuestion()).c_str());
            return 1;
        }
        if (!multipleChoice && direct) {
            engineOnly.push_back(committed);
        } else if (!multipleChoice) {
            commit.push_back(committed);
            commitPainted.push_back(painted);
        }
        // Move on (not timed) and wait for the records of the next window to arrive.
        const int before = exam->current();
        exam->setCurrentIndex(1, 0);
        if (!QTest::qWaitFor([&] { return exam->current() == before + 1 && !exam->fetching(); }, 20000)) {
            std::fprintf(stderr, "bench: the next question did not come\n");
            return 1;
        }
        QCoreApplication::processEvents();
    }
    report("engine alone (judge, store; no screen)", engineOnly);
    report("commit an answer (judge, store, refresh)", commit);
    report("commit an answer, window drawn", commitPainted);
    std::printf("budgets: answer sheet < 30 ms, commit < 2 ms median\n");
    return 0;
}
