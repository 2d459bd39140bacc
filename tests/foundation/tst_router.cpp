/*
 * Drives Router with probe screens that record the RouteState they were built for. Each test gets
 * a new outlet and router from init, with six shell pages sharing one shell builder and three
 * full-window routes, two of which require parameters. The tests follow shell reuse, page
 * replacement, parameters encoded into locations and read back, refusal of unknown names or
 * missing parameters, and leaving a screen from its own event handler. The last test builds the
 * real MyApp route table instead.
 */
#include "main/MyApp.h"
#include "router/Router.h"
#include "services/Storage.h"
#include "widgets/WindowShell.h"

#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// A screen that remembers the route state it was built for.
class ProbeScreen : public QLabel
{
public:
    // The label shows the location, so a probe shows which route built it, and m_state keeps the
    // whole state for the parameter tests.
    explicit ProbeScreen(const RouteState& state) : m_state(state) { setText(state.location); }
    RouteState m_state;
};

// Matches the route builder signature and ignores the context; the router deletes the returned
// screen once another page replaces it.
QWidget* probe(AppContext&, const RouteState& state)
{
    return new ProbeScreen(state);
}

// A shell that wraps its page area, as the main shell page does.
QWidget* probeShell(AppContext&, QWidget* pageArea)
{
    auto* shell = new QWidget();
    // The name lets a test tell that a rebuilt shell came from this builder.
    shell->setObjectName(QStringLiteral("probeShell"));
    auto* layout = new QVBoxLayout(shell);
    layout->addWidget(new QLabel(QStringLiteral("side menu"), shell));
    // The page area goes into the shell's layout, which is what makes the shell an ancestor of the
    // current page.
    layout->addWidget(pageArea);
    return shell;
}
} // namespace

class TestRouter : public QObject
{
    Q_OBJECT

private:
    // One context shared by every router this fixture builds; the probes never read it.
    AppContext m_context;
    QWidget* m_outlet = nullptr;
    Router* m_router = nullptr;

private Q_SLOTS:
    void init()
    {
        m_outlet = new QWidget();
        m_router = new Router(m_context, m_outlet);
        m_router->setOutlet(m_outlet);
        m_router->setShell(probeShell);
        // These are the same six shell page names the real app table registers, all built by
        // probe.
        for (const char* name : {"home", "manual", "customer", "agent", "about", "settings"})
            m_router->addShellPage(QString::fromLatin1(name), probe);
        // "exam" requires "suject" and "source", and "webview" requires "url"; "ranking" requires
        // nothing and is shown full-window without the shell.
        m_router->addRoute(QStringLiteral("exam"), probe, {QStringLiteral("suject"), QStringLiteral("source")});
        m_router->addRoute(QStringLiteral("ranking"), probe);
        m_router->addRoute(QStringLiteral("webview"), probe, {QStringLiteral("url")});
    }

    // Each test starts from a new outlet and router, so no route state carries over between tests.
    void cleanup() { delete m_outlet; }

    void initialLocationShowsHomeInsideTheShell()
    {
        // InitialLocation is a char constant, converted with fromLatin1; it must resolve to "home"
        // inside the shell.
        QVERIFY(m_router->goLocation(QString::fromLatin1(Router::InitialLocation)));
        QCOMPARE(m_router->current().name, QStringLiteral("home"));
        QVERIFY(m_router->currentShell());
        QVERIFY(m_router->currentShell()->isAncestorOf(m_router->currentPage()));
    }

    void shellPagesKeepTheShellAndReplaceOnlyThePage()
    {
        m_router->go(QStringLiteral("home"));
        QPointer<QWidget> shell = m_router->currentShell();
        QPointer<QWidget> home = m_router->currentPage();
        QVERIFY(m_router->go(QStringLiteral("manual")));
        QCOMPARE(m_router->currentShell(), shell.data());
        QCOMPARE(m_router->current().name, QStringLiteral("manual"));
        // The QPointer turns null when the page is destroyed; QTRY allows the deletion to happen
        // on the event loop rather than inside go.
        QTRY_VERIFY(!home); // the old page is deleted
        QVERIFY(shell);
    }

    void fullWindowRoutesReplaceTheShellAndHomeBringsItBack()
    {
        m_router->go(QStringLiteral("home"));
        QPointer<QWidget> shell = m_router->currentShell();
        QVERIFY(m_router->go(QStringLiteral("ranking")));
        // A full-window route has no shell, and the old shell is destroyed, so going back to home
        // builds a new one from probeShell.
        QVERIFY(!m_router->currentShell());
        QTRY_VERIFY(!shell);
        QVERIFY(m_router->go(QStringLiteral("home")));
        QVERIFY(m_router->currentShell());
        QCOMPARE(m_router->currentShell()->objectName(), QStringLiteral("probeShell"));
    }

    void parametersReachTheScreen_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<RouteParams>("params");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // A null QVariant writes the bare key "source" with no "=", and reading it back finds the
        // key present with an empty value.
        QTest::newRow("null gives the bare key, read as empty")
            << "exam" << RouteParams{{"suject", "4"}, {"source", QVariant()}} << "/exam?suject=4&source"
            << "source"
            << "";
        QTest::newRow("subject as text") << "exam" << RouteParams{{"suject", "4"}, {"source", QVariant()}}
                                         << "/exam?suject=4&source"
                                         << "suject"
                                         << "4";
        QTest::newRow("source collectList")
            << "exam" << RouteParams{{"suject", "1"}, {"source", "collectList"}} << "/exam?suject=1&source=collectList"
            << "source"
            << "collectList";
        // Every reserved character of the address is percent-encoded and "ü" becomes its UTF-8
        // bytes %C3%BC, so decoding gives back exactly the text that went in.
        QTest::newRow("address survives encoding")
            << "webview" << RouteParams{{"url", "https://127.0.0.1:9/a?b=1&c=ü"}}
            << "/webview?url=https%3A%2F%2F127.0.0.1%3A9%2Fa%3Fb%3D1%26c%3D%C3%BC"
            << "url"
            << "https://127.0.0.1:9/a?b=1&c=ü";
    }

    void parametersReachTheScreen()
    {
        QFETCH(QString, route);
        QFETCH(RouteParams, params);
        QFETCH(QString, location);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QVERIFY(m_router->go(route, params));
        // dynamic_cast yields null for anything that is not a ProbeScreen, such as the empty box
        // an unknown location shows.
        auto* screen = dynamic_cast<ProbeScreen*>(m_router->currentPage());
        QVERIFY(screen);
        QCOMPARE(screen->m_state.location, location);
        QVERIFY(screen->m_state.hasParam(key));
        QCOMPARE(screen->m_state.param(key), value);
        // A present value must not read back as a null string, except when the expected value is
        // empty, as with the bare key.
        QVERIFY(!screen->m_state.param(key).isNull() || value.isEmpty());
    }

    void missingRequiredParameterCannotBeBuilt_data()
    {
        QTest::addColumn<QString>("location");
        // Each location lacks one required parameter; a bare "source" with no value counts as
        // present, so only the missing key causes the refusal.
        QTest::newRow("no source") << "/exam?suject=4";
        QTest::newRow("no suject") << "/exam?source";
        QTest::newRow("no url") << "/webview";
    }

    void missingRequiredParameterCannotBeBuilt()
    {
        QFETCH(QString, location);
        m_router->go(QStringLiteral("home"));
        QWidget* before = m_router->currentPage();
        // The refusal logs a warning containing "lacks the parameter"; ignoreMessage marks it as
        // expected, and the page and route must stay on home.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("lacks the parameter")));
        QVERIFY(!m_router->goLocation(location));
        QCOMPARE(m_router->currentPage(), before);
        QCOMPARE(m_router->current().name, QStringLiteral("home"));
    }

    void unknownNameIsRefusedAndUnknownLocationShowsAnEmptyBox()
    {
        m_router->go(QStringLiteral("home"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no route named")));
        // go refuses an unregistered name with a warning and leaves the current route as it was.
        QVERIFY(!m_router->go(QStringLiteral("nowhere")));
        QCOMPARE(m_router->current().name, QStringLiteral("home"));
        // goLocation also returns false for an unknown path, but unlike go it replaces the page
        // with an empty widget that is not a probe.
        QVERIFY(!m_router->goLocation(QStringLiteral("/nowhere")));
        QVERIFY(m_router->currentPage());
        QVERIFY(!dynamic_cast<ProbeScreen*>(m_router->currentPage()));
    }

    void aScreenMayLeaveFromItsOwnHandler()
    {
        m_router->go(QStringLiteral("ranking"));
        QPointer<QWidget> ranking = m_router->currentPage();
        // Going elsewhere while the old screen is still on the stack must not delete it under our feet.
        QTimer::singleShot(0, ranking, [this] { m_router->go(QStringLiteral("home")); });
        QTRY_COMPARE(m_router->current().name, QStringLiteral("home"));
        QTRY_VERIFY(!ranking);
    }

    void theAppsTableHasTheShellAndThirteenFullWindowRoutes()
    {
        // MyApp needs an open store; the temporary directory gives it an empty one that is removed
        // when the test ends.
        QTemporaryDir dir;
        QVERIFY(Storage::open(dir.path()));
        QWidget window;
        AppContext context;
        // WindowShell is given the plain widget in place of a host window.
        context.shell = new WindowShell(nullptr, &window, &window);
        auto* root = new MyApp(std::move(context), &window);
        Router* router = root->context().router;
        QCOMPARE(router->shellPageNames(), (QStringList{"home", "manual", "customer", "agent", "about", "settings"}));
        // The names are compared as lists, so their order counts as well as which names are
        // present.
        QCOMPARE(router->routeNames(),
                 (QStringList{"exam", "simulated_exam_one", "simulated_exam", "simulated_result", "cate",
                              "traffic_accident", "ranking", "skill", "real_simulation_exam_entrance",
                              "real_simulation_exam", "real_simulation_exam_submet", "webview", "video_detail"}));
        root->start();
        QCOMPARE(router->current().name, QStringLiteral("home"));
        QVERIFY(router->currentShell());
        // Storage is global, so it is closed here, before the temporary directory is removed at
        // the end of the scope.
        Storage::close();
    }
};

QTEST_MAIN(TestRouter)
#include "tst_router.moc"
