#pragma once

// What the exam-screen tests share: the sample backend on the generated practice content (PracticeContent.h:
// question 1 single choice with a picture, right C; 2 multiple choice, right A and C; 3 true/false, right "√";
// every other question single choice, right C), a fresh program per test, and the steps a learner's dashboard
// takes before an exam opens.
#include "PracticeContent.h"
#include "PracticeHarness.h"

#include "main/MyApp.h"
#include "provider/ExamProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "widgets/WindowShell.h"

#include <QTest>

#include <memory>

namespace exam_test {

using practice_test::PracticeHarness;
using practice_test::questionId;

inline QList<qint64> ids(const QString& lang, int count, int first = 1)
{
    QList<qint64> list;
    for (int n = first; n < first + count; ++n)
        list.append(questionId(n, lang));
    return list;
}

inline void click(QWidget* control)
{
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

class ExamScreensFixture
{
public:
    bool startBackend(int questions = 100)
    {
        if (!practice_test::writeContent(m_content.path(), questions))
            return false;
        kelvatra::test::BackendProcess::Options options;
        options.contentDir = m_content.path();
        m_backend = std::make_unique<kelvatra::test::BackendProcess>(options);
        if (!m_backend->start())
            return false;
        practice_test::useBackend(*m_backend);
        return true;
    }

    kelvatra::test::BackendProcess& backend() { return *m_backend; }
    PracticeHarness& app() { return *m_app; }
    ExamProvider* engine() const { return m_app->context().providers->exam(); }
    WindowShell* shell() const { return m_app->context().shell; }
    Router& router() const { return m_app->router(); }

    // A fresh store and program for the next test.
    bool reset()
    {
        m_app.reset();
        if (!m_backend->reset())
            return false;
        m_app = std::make_unique<PracticeHarness>();
        return m_app->storeOpen();
    }
    void finish() { m_app.reset(); }

    // The learner (licence type C1, pass mark 90) with the mock-exam list `list` loaded the way the dashboard
    // loads it, the program started on the home page. False when the list did not load.
    bool loadExam(const QString& lang, const QList<qint64>& list, int subject = 1)
    {
        practice_test::storeLearner(*m_backend, lang, subject, false);
        Storage::setData(StoreKeys::ExamNixt, false);
        practice_test::storeList(QStringLiteral("simulatedExam"), list, lang, subject);
        m_app->start();
        engine()->getDataExam(QString::number(subject), QString());
        return QTest::qWaitFor([this] { return !engine()->loading(); }, 20000);
    }

    // Shows question `index` and waits until its record is there.
    bool show(int index)
    {
        bool shown = false;
        engine()->setCurrentIndex(4, index, [&shown] { shown = true; });
        return QTest::qWaitFor([&shown, this] { return shown && !engine()->currentQuestion().empty(); }, 20000);
    }

    // Answers the single-choice questions from index `from` on: `right` of them with C, then `wrong` with A.
    bool answer(int from, int right, int wrong)
    {
        for (int i = 0; i < right + wrong; ++i) {
            if (!show(from + i))
                return false;
            engine()->selectClick(i < right ? QStringLiteral("C") : QStringLiteral("A"));
        }
        return true;
    }

private:
    QTemporaryDir m_content;
    std::unique_ptr<kelvatra::test::BackendProcess> m_backend;
    std::unique_ptr<PracticeHarness> m_app;
};

} // namespace exam_test
