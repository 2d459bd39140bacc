#include "Routes.h"

#include "Router.h"
#include "pages/navigation/NavigationPage.h"

#include <QWidget>

namespace {
// A route whose screen is not built yet shows an empty box.
QWidget* emptyScreen(AppContext&, const RouteState&)
{
    return new QWidget();
}
} // namespace

void registerRoutes(Router& router)
{
    // The shell: the main shell page wraps the page area of the six pages below.
    router.setShell([](AppContext& context, QWidget* pageArea) { return new NavigationPage(context, pageArea); });

    // Shell pages, in order.
    router.addShellPage(QStringLiteral("home"), emptyScreen);
    router.addShellPage(QStringLiteral("manual"), emptyScreen);
    router.addShellPage(QStringLiteral("customer"), emptyScreen);
    router.addShellPage(QStringLiteral("agent"), emptyScreen);
    router.addShellPage(QStringLiteral("about"), emptyScreen);
    router.addShellPage(QStringLiteral("settings"), emptyScreen);

    // Full-window routes, in order.
    router.addRoute(QStringLiteral("exam"), emptyScreen, {QStringLiteral("suject"), QStringLiteral("source")});
    router.addRoute(QStringLiteral("simulated_exam_one"), emptyScreen);
    router.addRoute(QStringLiteral("simulated_exam"), emptyScreen);
    router.addRoute(QStringLiteral("simulated_result"), emptyScreen);
    router.addRoute(QStringLiteral("cate"), emptyScreen);
    router.addRoute(QStringLiteral("traffic_accident"), emptyScreen);
    router.addRoute(QStringLiteral("ranking"), emptyScreen);
    router.addRoute(QStringLiteral("skill"), emptyScreen);
    router.addRoute(QStringLiteral("real_simulation_exam_entrance"), emptyScreen);
    router.addRoute(QStringLiteral("real_simulation_exam"), emptyScreen);
    router.addRoute(QStringLiteral("real_simulation_exam_submet"), emptyScreen);
    router.addRoute(QStringLiteral("webview"), emptyScreen, {QStringLiteral("url")});
    router.addRoute(QStringLiteral("video_detail"), emptyScreen, {QStringLiteral("id")});
}
