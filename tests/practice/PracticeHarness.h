#pragma once

#include "AppBackend.h"
#include "AppRoot.h"
#include "BackendProcess.h"
#include "FreshStore.h"
#include "TestPaths.h"
#include "model/Json.h"

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

namespace kelvatra {
class PluginRegistrar;
}
class ExamPage;
class MyApp;
class QWidget;
class Router;
struct AppContext;

namespace practice_test {

// One test's program: a fresh store in a temporary folder and, once started, the shared root harness on a
// top-level window of the design size (offscreen). Deleting it deletes the window and closes the store.
class PracticeHarness
{
public:
    PracticeHarness();
    ~PracticeHarness();
    PracticeHarness(const PracticeHarness&) = delete;
    PracticeHarness& operator=(const PracticeHarness&) = delete;

    bool storeOpen() const { return m_store.isOpen(); }
    QString dataDir() const { return m_store.path(); }

    // Plugins the root is given (none unless set before start()).
    void setPlugins(kelvatra::PluginRegistrar* plugins) { m_plugins = plugins; }

    // Builds the root and shows the window; the router starts at "/home".
    MyApp* start(const QSize& size = {920, 654});
    MyApp* root() const { return m_app ? m_app->root() : nullptr; }
    QWidget* window() const { return m_app ? m_app->window() : nullptr; }
    AppContext& context() const { return m_app->context(); }
    Router& router() const { return *m_app->router(); }
    QString routeName() const { return m_app->routeName(); }
    // The page the router shows now, as a T (nullptr when it is another).
    template <typename T> T* page() const { return m_app->page<T>(); }

private:
    kelvatra::test::FreshStore m_store;
    // Declared after the store: the root goes first.
    std::unique_ptr<kelvatra::test::AppRoot> m_app;
    kelvatra::PluginRegistrar* m_plugins = nullptr;
};

using kelvatra::test::useBackend;

// The licence type the backend offers first (C1, id 7), exactly as "home" sends it (stored under "car").
Json firstCar(kelvatra::test::BackendProcess& backend);

// Stores the learner: licence type, language word ("zh" or "uy"; "uy" stores nothing, the first-run default),
// subject and, when `loggedIn`, a user record for a signature the backend has seen scanned.
void storeLearner(kelvatra::test::BackendProcess& backend, const QString& languageWord, int subject, bool loggedIn);

// Stores the list `ids` of `examType` in the progress record of C1, `languageWord`, `subject`.
void storeList(const QString& examType, const QList<qint64>& ids, const QString& languageWord, int subject,
               int current = 0);

// The ids of `count` questions of the generated bank (PracticeContent.h) from question `first`, in "zh" or "uy".
QList<qint64> questionIds(const QString& languageWord, int count, int first = 1);

// The sample backend on the test content with a generated bank of `count` questions and `extraLicenceTypes` more
// licence types, written into `directory`, started and used by the program's client; nullptr (and the reason in
// `error`) when it cannot run.
std::unique_ptr<kelvatra::test::BackendProcess> startBackend(const QString& directory, int count, QString* error,
                                                             int extraLicenceTypes = 0);

// A test's program on `backend` reset to its content: nullptr when the backend or the store cannot start afresh.
std::unique_ptr<PracticeHarness> freshHarness(kelvatra::test::BackendProcess& backend);

// Stores the learner (subject 1, not logged in) and `list` as the practice list at `current`, the automatic next
// on or off, starts `app` at `size` and opens the practice screen; nullptr unless its question comes.
ExamPage* openPractice(PracticeHarness& app, kelvatra::test::BackendProcess& backend, const QString& languageWord,
                       const QList<qint64>& list, int current, bool examNixt, const QSize& size = {920, 654});

// The targets (path and query) of the requests the backend received for `endpoint`, oldest first.
QStringList targets(kelvatra::test::BackendProcess& backend, const QString& endpoint);

// Whether `widget`, drawn on its own, shows `colour` anywhere (text in that colour, a fill).
bool paintsColour(QWidget* widget, const QColor& colour);

// The data folder of the build (assets, fonts).
using kelvatra::test::dataDir;

} // namespace practice_test
