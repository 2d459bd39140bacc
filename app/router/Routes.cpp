#include "Routes.h"

#include "Router.h"
#include "pages/cate/CatePage.h"
#include "pages/exam/ExamPage.h"
#include "pages/home/HomePage.h"
#include "pages/navigation/LanguageMenu.h" // NavigationPage.h's inline accessors need the complete types
#include "pages/navigation/NavigationPage.h"
#include "pages/placeholder/PlaceholderPage.h"
#include "pages/ranking/RankingPage.h"
#include "pages/traffic/TrafficAccidentPage.h"
#include "widgets/DialogOverlay.h"

#include <QWidget>

namespace {
// A route whose screen is not built yet: a placeholder with a way back, marked so that nobody prepares data for
// it. Replace the line with the real builder once the screen exists.
void notBuiltShellPage(Router& router, const QString& name)
{
    router.addShellPage(name, PlaceholderPage::builder(PlaceholderPage::Kind::InsideShell));
    router.setBuilt(name, false);
}

void notBuiltRoute(Router& router, const QString& name, const QStringList& requiredParams = {})
{
    router.addRoute(name, PlaceholderPage::builder(PlaceholderPage::Kind::FullWindow), requiredParams);
    router.setBuilt(name, false);
}
} // namespace

void registerRoutes(Router& router)
{
    // A location that matches no route still leads somewhere with a way back.
    router.setFallback(PlaceholderPage::builder(PlaceholderPage::Kind::FullWindow));

    // The shell: the main shell page wraps the page area of the six pages below.
    router.setShell([](AppContext& context, QWidget* pageArea) { return new NavigationPage(context, pageArea); });

    // Shell pages, in order.
    router.addShellPage(QStringLiteral("home"),
                        [](AppContext& context, const RouteState&) { return new HomePage(context); });
    notBuiltShellPage(router, QStringLiteral("manual"));
    notBuiltShellPage(router, QStringLiteral("customer"));
    notBuiltShellPage(router, QStringLiteral("agent"));
    notBuiltShellPage(router, QStringLiteral("about"));
    notBuiltShellPage(router, QStringLiteral("settings"));

    // Full-window routes, in order.
    router.addRoute(QStringLiteral("exam"),
                    [](AppContext& context, const RouteState& state) {
                        return new ExamPage(context, state.param(QStringLiteral("suject")),
                                            state.param(QStringLiteral("source")));
                    },
                    {QStringLiteral("suject"), QStringLiteral("source")});
    notBuiltRoute(router, QStringLiteral("simulated_exam_one"));
    notBuiltRoute(router, QStringLiteral("simulated_exam"));
    notBuiltRoute(router, QStringLiteral("simulated_result"));
    router.addRoute(QStringLiteral("cate"),
                    [](AppContext& context, const RouteState&) { return new CatePage(context); });
    router.addRoute(QStringLiteral("traffic_accident"),
                    [](AppContext& context, const RouteState&) { return new TrafficAccidentPage(context); });
    router.addRoute(QStringLiteral("ranking"),
                    [](AppContext& context, const RouteState&) { return new RankingPage(context); });
    notBuiltRoute(router, QStringLiteral("skill"));
    notBuiltRoute(router, QStringLiteral("real_simulation_exam_entrance"));
    notBuiltRoute(router, QStringLiteral("real_simulation_exam"));
    notBuiltRoute(router, QStringLiteral("real_simulation_exam_submet"));
    notBuiltRoute(router, QStringLiteral("webview"), {QStringLiteral("url")});
    notBuiltRoute(router, QStringLiteral("video_detail"), {QStringLiteral("id")});
}
