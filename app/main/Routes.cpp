/*
 * Fills the router's table once: a fallback page for unmatched locations, the shell widget, six
 * shell pages and thirteen full-window routes. Each entry is a factory lambda that the router
 * calls with the shared AppContext and the route's state, and each call returns a newly allocated
 * page. Shell pages are built inside the page area that the NavigationPage wraps. Routes that take
 * parameters list their names as a third argument, and their factories read those same names back
 * from the state, so renaming a parameter means changing it in both places.
 */
#include "Routes.h"

#include "pages/cate/CatePage.h"
#include "pages/exam/ExamPage.h"
#include "pages/home/HomePage.h"
#include "pages/info/AboutPage.h"
#include "pages/info/AgentPage.h"
#include "pages/info/CustomerPage.h"
#include "pages/info/SettingsPage.h"
#include "pages/navigation/LanguageMenu.h" // NavigationPage.h's inline accessors need the complete types
#include "pages/navigation/NavigationPage.h"
#include "pages/placeholder/PlaceholderPage.h"
#include "pages/ranking/RankingPage.h"
#include "pages/real/RealSimulationExamEntrancePage.h"
#include "pages/real/RealSimulationExamPage.h"
#include "pages/real/RealSimulationExamSubmetPage.h"
#include "pages/simulated/SimulatedExam.h"
#include "pages/simulated/SimulatedExamOne.h"
#include "pages/simulated/SimulatedResultExamPage.h"
#include "pages/skill/ManualPage.h"
#include "pages/skill/SkillPage.h"
#include "pages/skill/SkillWebView.h"
#include "pages/traffic/TrafficAccidentPage.h"
#include "pages/video/VideoPageDetailPage.h"
#include "router/Router.h"
#include "widgets/DialogOverlay.h"

#include <QWidget>

void registerRoutes(Router& router)
{
    // A location that matches no route still leads somewhere with a way back.
    router.setFallback(PlaceholderPage::builder(PlaceholderPage::Kind::FullWindow));

    // The shell: the main shell page wraps the page area of the six pages below.
    router.setShell([](AppContext& context, QWidget* pageArea) { return new NavigationPage(context, pageArea); });

    // Shell pages, in order.
    router.addShellPage(QStringLiteral("home"),
                        [](AppContext& context, const RouteState&) { return new HomePage(context); });
    // None of the shell page factories reads the route state; each page is built from the context
    // alone, so these six routes declare no parameters.
    router.addShellPage(QStringLiteral("manual"),
                        [](AppContext& context, const RouteState&) { return new ManualPage(context); });
    router.addShellPage(QStringLiteral("customer"),
                        [](AppContext& context, const RouteState&) { return new CustomerPage(context); });
    router.addShellPage(QStringLiteral("agent"),
                        [](AppContext& context, const RouteState&) { return new AgentPage(context); });
    router.addShellPage(QStringLiteral("about"),
                        [](AppContext& context, const RouteState&) { return new AboutPage(context); });
    router.addShellPage(QStringLiteral("settings"),
                        [](AppContext& context, const RouteState&) { return new SettingsPage(context); });

    // Full-window routes, in order.
    router.addRoute(QStringLiteral("exam"),
                    [](AppContext& context, const RouteState& state) {
                        // The two parameters reach ExamPage in the order "suject" then "source",
                        // matching the names declared for this route below.
                        return new ExamPage(context, state.param(QStringLiteral("suject")),
                                            state.param(QStringLiteral("source")));
                    },
                    {QStringLiteral("suject"), QStringLiteral("source")});
    // Routes registered without a parameter list, like this one and the nine after it, build their
    // page from the context alone.
    router.addRoute(QStringLiteral("simulated_exam_one"),
                    [](AppContext& context, const RouteState&) { return new SimulatedExamOne(context); });
    router.addRoute(QStringLiteral("simulated_exam"),
                    [](AppContext& context, const RouteState&) { return new SimulatedExam(context); });
    router.addRoute(QStringLiteral("simulated_result"),
                    [](AppContext& context, const RouteState&) { return new SimulatedResultExamPage(context); });
    router.addRoute(QStringLiteral("cate"),
                    [](AppContext& context, const RouteState&) { return new CatePage(context); });
    router.addRoute(QStringLiteral("traffic_accident"),
                    [](AppContext& context, const RouteState&) { return new TrafficAccidentPage(context); });
    router.addRoute(QStringLiteral("ranking"),
                    [](AppContext& context, const RouteState&) { return new RankingPage(context); });
    router.addRoute(QStringLiteral("skill"),
                    [](AppContext& context, const RouteState&) { return new SkillPage(context); });
    router.addRoute(QStringLiteral("real_simulation_exam_entrance"),
                    [](AppContext& context, const RouteState&) { return new RealSimulationExamEntrancePage(context); });
    router.addRoute(QStringLiteral("real_simulation_exam"),
                    [](AppContext& context, const RouteState&) { return new RealSimulationExamPage(context); });
    router.addRoute(QStringLiteral("real_simulation_exam_submet"),
                    [](AppContext& context, const RouteState&) { return new RealSimulationExamSubmetPage(context); });
    router.addRoute(QStringLiteral("webview"),
                    [](AppContext& context, const RouteState& state) {
                        // The "url" parameter is the page's only input beyond the context; its
                        // name must stay equal to the one in the list below.
                        return new SkillWebView(context, state.param(QStringLiteral("url")));
                    },
                    {QStringLiteral("url")});
    router.addRoute(QStringLiteral("video_detail"),
                    [](AppContext& context, const RouteState& state) {
                        // The "id" parameter read here is the one declared below and handed to the
                        // detail page.
                        return new VideoPageDetailPage(context, state.param(QStringLiteral("id")));
                    },
                    {QStringLiteral("id")});
}
