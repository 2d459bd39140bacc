// Takes screenshots of the content screens for a look by eye: starts the sample backend on its real content,
// logs the learner in, builds the program's root with the real plugins (loaded the way the host loads them) and
// saves each screen as PNG. Run it under Xvfb, so that the video and the web page draw real pixels:
//
//   xvfb-run -a -s "-screen 0 1600x1000x24" content_screens --out DIR [--lang zh|uy]
//
// The lesson video comes from the sample backend over HTTPS, read through the program's own client.
#include "PracticeHarness.h"
#include "ScreenTool.h"

#include "HostPluginRegistrar.h"
#include "main/AppFonts.h"
#include "main/MyApp.h"
#include "pages/home/HomePage.h"
#include "pages/skill/ArticleList.h"
#include "pages/skill/SkillPage.h"
#include "pages/skill/SkillWebView.h"
#include "pages/video/HomeMoviePage.h"
#include "pages/video/VideoPageDetailPage.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/HttpsManager.h"
#include "widgets/DialogOverlay.h"
#include "widgets/NetworkImage.h"

#include <kelvatra/VideoPlayerPlugin.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <functional>

using namespace practice_test;

namespace {
using kelvatra::test::settled;
using kelvatra::test::waitFor;

void shoot(QWidget* window, const QString& directory, const QString& name, int settleMs = 450)
{
    (void)waitFor([window] { return settled(window); }, 8000);
    QTest::qWait(settleMs);
    const QString file = QDir(directory).filePath(name + QStringLiteral(".png"));
    // From the screen, so that the video's own surface and the web engine's pixels are in the picture.
    QPixmap picture;
    if (QScreen* screen = window->screen(); screen && QGuiApplication::platformName() == QLatin1String("xcb"))
        picture = screen->grabWindow(window->winId());
    if (picture.isNull())
        picture = window->grab();
    const bool saved = picture.save(file);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(file));
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOptions(
        {{QStringLiteral("out"), QStringLiteral("screenshot folder"), QStringLiteral("dir")},
         {QStringLiteral("lang"), QStringLiteral("zh or uy"), QStringLiteral("word"), QStringLiteral("zh")}});
    parser.process(app);
    const QString out = parser.value(QStringLiteral("out"));
    const QString lang = parser.value(QStringLiteral("lang"));
    QDir().mkpath(out);

    kelvatra::test::BackendProcess backend; // the real sample content
    if (!backend.start()) {
        std::fprintf(stderr, "content_screens: %s\n", qPrintable(backend.errorString()));
        return 1;
    }
    useBackend(backend);
    AppFonts::registerFonts(QDir(kelvatra::test::dataDir()).filePath(QStringLiteral("fonts")));
    HostPluginRegistrar registrar;
    registerHostPlugins(registrar, QDir(kelvatra::test::dataDir()).filePath(QStringLiteral("plugins")));

    PracticeHarness harness;
    if (!harness.storeOpen())
        return 1;
    storeLearner(backend, lang, 1, true);
    harness.setPlugins(&registrar);
    harness.start();
    QWidget* window = harness.window();
    Router& router = harness.router();
    if (waitFor([] { return DialogOverlay::topmost() != nullptr; }, 1500))
        DialogOverlay::topmost()->dismiss();

    // The video list of subject 2.
    auto* home = harness.page<HomePage>();
    home->selectTab(1);
    auto* movies = qobject_cast<HomeMoviePage*>(home->tabContent(1));
    (void)waitFor([movies] { return movies && !movies->cards().isEmpty(); });
    shoot(window, out, lang + QStringLiteral("_1_video_list"));

    // The player, mid-video, with its chapter list, without it, and in the full-screen layout.
    router.go(QStringLiteral("video_detail"), {{QStringLiteral("id"), QStringLiteral("1")}});
    auto* player = harness.page<VideoPageDetailPage>();
    (void)waitFor([player] { return player->playerController() != nullptr; });
    if (!waitFor([player] { return player->playerController() && player->playerController()->duration() > 0; }))
        std::printf("note: the video did not start from the backend\n");
    if (kelvatra::VideoPlayer* controller = player->playerController()) {
        controller->seek(controller->duration() / 2);
        (void)waitFor([controller] { return controller->position() > 0; });
    }
    shoot(window, out, lang + QStringLiteral("_2_player"), 900);
    player->toggleList();
    shoot(window, out, lang + QStringLiteral("_3_player_no_list"), 600);
    player->toggleList();
    player->toggleFullScreen();
    shoot(window, out, lang + QStringLiteral("_4_player_full_screen"), 900);
    player->toggleFullScreen();
    (void)waitFor([player] { return !player->isFullScreen(); });

    // The skills, one article in the web page, the manual and the information pages.
    router.go(QStringLiteral("skill"));
    auto* skills = harness.page<SkillPage>();
    (void)waitFor([skills] { return !skills->list()->rows().isEmpty(); });
    shoot(window, out, lang + QStringLiteral("_5_skills"));
    const QString article = skills->list()->articleList().value(0).url.value_or(QString());
    router.go(QStringLiteral("webview"), {{QStringLiteral("url"), article}});
    auto* web = harness.page<SkillWebView>();
    bool finished = false;
    QObject::connect(web, &SkillWebView::pageFinished, web, [&finished] { finished = true; });
    (void)waitFor([&finished] { return finished; }, 30000);
    shoot(window, out, lang + QStringLiteral("_6_article"), 1200);
    for (const char* route : {"manual", "about", "agent", "customer", "settings"}) {
        router.go(QString::fromLatin1(route));
        QTest::qWait(300);
        shoot(window, out, lang + QStringLiteral("_7_") + QString::fromLatin1(route), 800);
    }
    return 0;
}
