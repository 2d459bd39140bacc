// The video list and player page, the articles and the web page, driven like a learner against the sample
// backend, with stand-in plugins (FakePlugins.h) in place of the media stack and the web engine.
#include "FakePlugins.h"
#include "PracticeHarness.h"
#include "shell/FakeTray.h"

#include "buttons/SystemTrayMenu.h"

#include "pages/home/HomePage.h"
#include "pages/home/SubjectTab.h"
#include "pages/info/AboutPage.h"
#include "pages/info/AgentPage.h"
#include "pages/info/CustomerPage.h"
#include "pages/navigation/NavigationPage.h"
#include "pages/skill/ArticleList.h"
#include "pages/skill/ArticleRow.h"
#include "pages/skill/ManualPage.h"
#include "pages/skill/SkillPage.h"
#include "pages/skill/SkillWebView.h"
#include "pages/video/ChapterCard.h"
#include "pages/video/HomeMoviePage.h"
#include "pages/video/MovieCard.h"
#include "pages/video/PlayerGlyphButton.h"
#include "pages/video/VideoPageDetailPage.h"
#include "panels/BackButton.h"
#include "panels/HeaderTitle.h"
#include "panels/LoadFailedView.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/HttpsManager.h"
#include "widgets/WindowShell.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <memory>

using namespace practice_test;
using namespace content_test;
using kelvatra::test::BackendProcess;

class TestContentPages : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<BackendProcess> m_backend;
    std::unique_ptr<content_test::FakeRegistrar> m_plugins;
    std::unique_ptr<PracticeHarness> m_app;

    void startIn(const QString& language, bool loggedIn = true)
    {
        storeLearner(*m_backend, language, 1, loggedIn);
        m_app->setPlugins(m_plugins.get());
        m_app->start();
        // The player's keys are shortcuts of the active window.
        m_app->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_app->window()));
    }

    VideoPageDetailPage* openPlayer(const QString& id = QStringLiteral("1"))
    {
        if (!m_app->router().go(QStringLiteral("video_detail"), {{QStringLiteral("id"), id}}))
            return nullptr;
        return m_app->page<VideoPageDetailPage>();
    }

    static void hover(QWidget* widget)
    {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(widget, &enter);
    }
    static void unhover(QWidget* widget)
    {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(widget, &leave);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_backend = std::make_unique<BackendProcess>(BackendProcess::fixtureOptions());
        QVERIFY2(m_backend->start(), qPrintable(m_backend->errorString()));
        useBackend(*m_backend);
    }

    void init()
    {
        QVERIFY(m_backend->clearFaults());
        QVERIFY(m_backend->clearRequests());
        m_plugins = std::make_unique<content_test::FakeRegistrar>();
        m_app = std::make_unique<PracticeHarness>();
        QVERIFY(m_app->storeOpen());
    }

    void cleanup()
    {
        m_app.reset();
        m_plugins.reset();
    }

    // Subject tabs 2 and 3 list their videos; a click opens the player page of that video.
    void videoListOnSubjectTabs_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("id");
        QTest::newRow("subject 2, Chinese") << 1 << "zh"
                                            << "倒车入库"
                                            << "1";
        QTest::newRow("subject 2, Uyghur") << 1 << "uy"
                                           << "كەينىگە توختىتىش"
                                           << "1";
        QTest::newRow("subject 3, Chinese") << 2 << "zh"
                                            << "道路驾驶"
                                            << "2";
    }
    void videoListOnSubjectTabs()
    {
        QFETCH(int, tab);
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, id);
        startIn(language);
        auto* home = m_app->page<HomePage>();
        QVERIFY(home);
        QVERIFY(targets(*m_backend, QStringLiteral("movie")).isEmpty()); // nothing asked before the tab shows
        QTest::mouseClick(home->tab(tab), Qt::LeftButton);
        auto* list = qobject_cast<HomeMoviePage*>(home->tabContent(tab));
        QVERIFY(list);
        QCOMPARE(list->subject(), tab + 1);
        QTRY_COMPARE(list->cards().size(), 1);
        QCOMPARE(targets(*m_backend, QStringLiteral("movie")),
                 QStringList{QStringLiteral("/computer/movie?suject=%1").arg(tab + 1)});
        MovieCard* card = list->cards().first();
        QCOMPARE(card->titleLabel()->text(), title);

        // Under the mouse light blue with a blue title; white with a dark title otherwise.
        QTRY_VERIFY(card->isVisible());
        hover(card);
        QCOMPARE(card->backgroundColour(), QColor(0xDC, 0xEB, 0xF1));
        QCOMPARE(card->titleLabel()->palette().color(QPalette::WindowText), QColor(0x01, 0x63, 0xFF));
        QVERIFY(paintsColour(card, QColor(0xDC, 0xEB, 0xF1)));
        unhover(card);
        QCOMPARE(card->backgroundColour(), QColor(Qt::white));
        QCOMPARE(card->cursor().shape(), Qt::PointingHandCursor);

        // Coming back to the tab asks nothing again.
        QTest::mouseClick(home->tab(0), Qt::LeftButton);
        QTest::mouseClick(home->tab(tab), Qt::LeftButton);
        QCOMPARE(targets(*m_backend, QStringLiteral("movie")).size(), 1);

        QTest::mouseClick(card, Qt::LeftButton);
        QCOMPARE(m_app->routeName(), QStringLiteral("video_detail"));
        QCOMPARE(m_app->router().current().param(QStringLiteral("id")), id);

        // Opened by a click, the player page has the keys at once: the focus moved into it.
        auto* page = m_app->page<VideoPageDetailPage>();
        QVERIFY(page);
        QTRY_VERIFY(!page->isLoading());
        FakePlayer* player = m_plugins->video.last();
        QVERIFY(player && player->isPlaying());
        QTRY_VERIFY(page->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == page);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(!player->isPlaying());
    }

    void playerWithoutLoginShowsOnlyTheHeader()
    {
        startIn(QStringLiteral("zh"), false);
        VideoPageDetailPage* page = openPlayer();
        QVERIFY(page);
        QVERIFY(page->header()->isVisible());
        QVERIFY(!page->body()->isVisible());
        // The header stays at the top of the empty page.
        QTRY_COMPARE(page->header()->mapTo(page, QPoint(0, 0)), QPoint(0, 0));
        QCOMPARE(page->header()->width(), page->width());
        QTest::qWait(50);
        QVERIFY(targets(*m_backend, QStringLiteral("video_detail")).isEmpty());
        QCOMPARE(m_plugins->video.players.size(), 0);
        // The way back.
        QTest::mouseClick(page->header()->backButton(), Qt::LeftButton);
        QCOMPARE(m_app->routeName(), QStringLiteral("home"));
    }

    // The first video starts looping at full volume; the control bar shows its position and duration.
    void playerStartsTheVideo()
    {
        startIn(QStringLiteral("zh"));
        VideoPageDetailPage* page = openPlayer();
        QVERIFY(page);
        QVERIFY(page->isLoading());
        QVERIFY(!page->body()->isVisible());
        page->togglePlay(); // does nothing while the video is still being fetched
        QCOMPARE(m_plugins->video.players.size(), 0);

        QTRY_VERIFY(!page->isLoading());
        QCOMPARE(targets(*m_backend, QStringLiteral("video_detail")).size(), 1);
        QVERIFY(targets(*m_backend, QStringLiteral("video_detail")).first().contains(QStringLiteral("id=1&unionid=")));
        FakePlayer* player = m_plugins->video.last();
        QVERIFY(player);
        // The player gets the video once it is on disk, byte for byte.
        QTRY_VERIFY(!player->localFile().isEmpty());
        QVERIFY(player->address().toString().endsWith(QStringLiteral("/media/videos/clip.mp4")));
        QFile copy(player->localFile());
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QFile served(QDir(BackendProcess::fixtureContentDir()).filePath(QStringLiteral("videos/clip.mp4")));
        QVERIFY(served.open(QIODevice::ReadOnly));
        QVERIFY(copy.readAll() == served.readAll());
        QVERIFY(player->isLooping());
        QCOMPARE(player->volume(), 1.0f);
        QVERIFY(player->isPlaying());
        QCOMPARE(page->playButton()->glyph(), PlayerGlyphButton::Glyph::Pause);
        QVERIFY(page->body()->isVisible());
        // Not drawn before the player is initialized: its widget is there (the media stack sets up its drawing
        // first) but one pixel small, the stage black around it.
        QVERIFY(player->isVisible());
        QVERIFY(player->width() <= 1 && player->height() <= 1);
        player->initialize();
        QVERIFY(player->isVisible());
        QTRY_VERIFY(player->width() > 100 && player->height() > 100);

        player->report(65'400, 200'900);
        QCOMPARE(page->positionLabel()->text(), QStringLiteral("1:5/"));
        QCOMPARE(page->durationLabel()->text(), QStringLiteral("0:03:20"));
        QCOMPARE(page->slider()->maximum(), 200);
        QCOMPARE(page->slider()->value(), 65);

        // The slider seeks to whole seconds.
        page->slider()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QVERIFY(!player->seeks.isEmpty());
        QCOMPARE(player->seeks.last() % 1000, 0);

        // The play button pauses and plays again.
        QTest::mouseClick(page->playButton(), Qt::LeftButton);
        QVERIFY(!player->isPlaying());
        QCOMPARE(page->playButton()->glyph(), PlayerGlyphButton::Glyph::Play);
        QTest::mouseClick(page->playButton(), Qt::LeftButton);
        QVERIFY(player->isPlaying());
    }

    // A chapter releases the old player and starts a new one on the chapter's address.
    void chaptersSwitchPlayers()
    {
        startIn(QStringLiteral("uy"));
        VideoPageDetailPage* page = openPlayer();
        QVERIFY(page);
        QTRY_COMPARE(page->chapterCards().size(), 2);
        QCOMPARE(page->chapterCards().at(0)->titleLabel()->text(), QStringLiteral("بىرىنچى"));
        QPointer<FakePlayer> first = m_plugins->video.last();
        QVERIFY(first);
        QTRY_VERIFY(!first->localFile().isEmpty());
        const QString firstCopy = first->localFile();
        QTest::mouseClick(page->chapterCards().at(1), Qt::LeftButton);
        QVERIFY(first.isNull()); // released at once, and its copy on disk with it
        QVERIFY(!QFile::exists(firstCopy));
        QVERIFY(!page->playerController());
        QTRY_COMPARE(m_plugins->video.players.size(), 2);
        FakePlayer* second = m_plugins->video.last();
        // Chapter 12's file is missing on the server: its video is asked for, the download fails, and the new
        // player gets no file and stops instead of waiting for ever; the failure line says so.
        QTRY_VERIFY(targets(*m_backend, QStringLiteral("media")).contains(QStringLiteral("/media/videos/clip2.mp4")));
        QTRY_VERIFY(page->mediaFailedView()->isVisible());
        QVERIFY(!second->isPlaying());
        QCOMPARE(page->playButton()->glyph(), PlayerGlyphButton::Glyph::Play);
        QVERIFY(second->localFile().isEmpty());
        QVERIFY(second->isLooping());
        QVERIFY(page->playerController() == static_cast<kelvatra::VideoPlayer*>(second));
        QCOMPARE(targets(*m_backend, QStringLiteral("video_url")),
                 QStringList{QStringLiteral("/computer/video_url?id=12")});
        // Language switch on the open page.
        m_app->context().providers->language()->setLocale(QStringLiteral("zh"));
        QCOMPARE(page->chapterCards().at(0)->titleLabel()->text(), QStringLiteral("第一节"));
        // Back to the first chapter: the line goes, and its video plays.
        QTest::mouseClick(page->chapterCards().at(0), Qt::LeftButton);
        QVERIFY(!page->mediaFailedView()->isVisible());
        QTRY_COMPARE(m_plugins->video.players.size(), 3);
        QTRY_VERIFY(!m_plugins->video.last()->localFile().isEmpty());
        QVERIFY(!page->mediaFailedView()->isVisible());
    }

    // The video's bytes cannot be fetched: the failure line and its retry show on the stage, and once the server
    // answers again a retry click plays the video and the line goes.
    void mediaFailureShowsTheLineAndRecovers()
    {
        QVERIFY(m_backend->setFault(QStringLiteral("media"), QStringLiteral("status"), 500));
        startIn(QStringLiteral("zh"));
        VideoPageDetailPage* page = openPlayer();
        QVERIFY(page);
        LoadFailedView* line = page->mediaFailedView();
        QTRY_VERIFY(line->isVisible());
        QVERIFY(line->retryButton()->isVisible());
        QPointer<FakePlayer> failed = m_plugins->video.last();
        QVERIFY(failed->localFile().isEmpty());
        QVERIFY(!failed->isPlaying());

        QVERIFY(m_backend->clearFaults());
        QTest::mouseClick(line->retryButton(), Qt::LeftButton);
        QTRY_VERIFY(!line->isVisible());
        QVERIFY(failed.isNull()); // released for a new player
        QCOMPARE(m_plugins->video.players.size(), 2);
        FakePlayer* player = m_plugins->video.last();
        QVERIFY(!player->localFile().isEmpty());
        QVERIFY(player->isPlaying());
        QVERIFY(player->address().toString().endsWith(QStringLiteral("/media/videos/clip.mp4")));
    }

    // The toggle widens the picture; the window button switches to the full-screen layout and back.
    void listToggleAndFullScreen()
    {
        startIn(QStringLiteral("zh"));
        VideoPageDetailPage* page = openPlayer();
        QVERIFY(page);
        QTRY_VERIFY(!page->isLoading());
        // 720 units, short of the chapter list and its toggle, which it never covers.
        QTRY_VERIFY(page->pictureArea()->width() <= 720 && page->pictureArea()->width() >= 680);
        QVERIFY(page->pictureArea()->geometry().right() <
                page->sideList()->mapTo(page->pictureArea()->parentWidget(), QPoint()).x());
        QVERIFY(page->sideList()->isVisible());
        QCOMPARE(page->sideList()->width(), 200);
        QTest::mouseClick(page->listToggle(), Qt::LeftButton);
        QVERIFY(!page->showList());
        QVERIFY(!page->sideList()->isVisible());
        // As wide as the window allows, short of the toggle, which a playing video would otherwise cover.
        QVERIFY(page->pictureArea()->width() > 880 && page->pictureArea()->width() < 920);
        QVERIFY(page->pictureArea()->geometry().right() <
                page->listToggle()->mapTo(page->pictureArea()->parentWidget(), QPoint()).x());
        QCOMPARE(page->listToggle()->glyph(), PlayerGlyphButton::Glyph::ListHidden);
        QTest::mouseClick(page->listToggle(), Qt::LeftButton);
        QVERIFY(page->pictureArea()->width() <= 720 && page->pictureArea()->width() >= 680);

        QCOMPARE(page->windowButton()->glyph(), PlayerGlyphButton::Glyph::FullScreen);
        QTest::mouseClick(page->windowButton(), Qt::LeftButton);
        QVERIFY(page->isFullScreen());
        QVERIFY(!page->header()->isVisible());
        QTRY_VERIFY(m_app->context().shell->isMaximized());
        QTRY_COMPARE(page->windowButton()->glyph(), PlayerGlyphButton::Glyph::Restore);
        QTRY_COMPARE(page->pictureArea()->width(), page->width()); // the picture spans the window

        // Escape leaves the full-screen layout, wherever the focus is.
        page->slider()->setFocus();
        QTest::keyClick(page->slider(), Qt::Key_Escape);
        QVERIFY(!page->isFullScreen());
        QVERIFY(page->header()->isVisible());
        QTRY_VERIFY(!m_app->context().shell->isMaximized());
    }

    // Space plays and pauses; the arrow keys seek five seconds in the reading direction.
    void playerKeys_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<qint64>("rightKey");
        QTest::newRow("Chinese: right is forward") << "zh" << qint64(5000);
        QTest::newRow("Uyghur: left is forward") << "uy" << qint64(-5000);
    }
    void playerKeys()
    {
        QFETCH(QString, language);
        QFETCH(qint64, rightKey);
        startIn(language);
        VideoPageDetailPage* page = openPlayer();
        QVERIFY(page);
        QTRY_VERIFY(!page->isLoading());
        FakePlayer* player = m_plugins->video.last();
        player->report(60'000, 200'000);
        page->setFocus();
        QTest::keyClick(page, Qt::Key_Right);
        QCOMPARE(player->seeks.last(), 60'000 + rightKey);
        player->report(60'000, 200'000);
        QTest::keyClick(page, Qt::Key_Left);
        QCOMPARE(player->seeks.last(), 60'000 - rightKey);
        QVERIFY(player->isPlaying());
        QTest::keyClick(page, Qt::Key_Space);
        QVERIFY(!player->isPlaying());
    }

    void leavingThePlayerReleasesIt()
    {
        startIn(QStringLiteral("zh"));
        VideoPageDetailPage* page = openPlayer();
        QVERIFY(page);
        QTRY_VERIFY(!page->isLoading());
        QPointer<FakePlayer> player = m_plugins->video.last();
        QTest::mouseClick(page->header()->backButton(), Qt::LeftButton);
        QCOMPARE(m_app->routeName(), QStringLiteral("home"));
        QTRY_VERIFY(player.isNull());
    }

    // The skills list: titles and chevrons follow the language; a click opens the article's address.
    void skillList_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("chevronLeft");
        QTest::newRow("Uyghur") << "uy"
                                << "ئەينەك" << true;
        QTest::newRow("Chinese") << "zh"
                                 << "后视镜" << false;
    }
    void skillList()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(bool, chevronLeft);
        startIn(language);
        QVERIFY(m_app->router().go(QStringLiteral("skill")));
        auto* page = m_app->page<SkillPage>();
        QVERIFY(page);
        QTRY_COMPARE(page->list()->rows().size(), 1);
        QCOMPARE(targets(*m_backend, QStringLiteral("skill")), QStringList{QStringLiteral("/computer/skill?type=1")});
        ArticleRow* row = page->list()->rows().first();
        QCOMPARE(row->titleLabel()->text(), title);
        QCOMPARE(row->chevronPointsLeft(), chevronLeft);
        QCOMPARE(row->cursor().shape(), Qt::PointingHandCursor);
        QTRY_VERIFY(row->isVisible());
        QVERIFY(paintsColour(row, QColor(0x97, 0x95, 0x93)));
        hover(row);
        QCOMPARE(row->backgroundColour(), QColor(0xD6, 0xD6, 0xD6));
        unhover(row);
        const QString url = page->list()->articleList().first().url.value_or(QString());
        QVERIFY(url.endsWith(QStringLiteral("/media/articles/page.html")));
        QTest::mouseClick(row, Qt::LeftButton);
        QCOMPARE(m_app->routeName(), QStringLiteral("webview"));
        QCOMPARE(m_app->router().current().param(QStringLiteral("url")), url);
        auto* web = m_app->page<SkillWebView>();
        QVERIFY(web);
        QCOMPARE(m_plugins->web.last()->loads, QList<QUrl>{QUrl(url)});
    }

    void manualList()
    {
        startIn(QStringLiteral("zh"));
        QVERIFY(m_app->router().go(QStringLiteral("manual")));
        auto* page = m_app->page<ManualPage>();
        QVERIFY(page);
        QTRY_COMPARE(page->list()->rows().size(), 1);
        QCOMPARE(targets(*m_backend, QStringLiteral("skill")), QStringList{QStringLiteral("/computer/skill?type=2")});
        ArticleRow* row = page->list()->rows().first();
        QCOMPARE(row->titleLabel()->text(), QStringLiteral("使用手册"));
        QCOMPARE(row->subtitleLabel()->text(), QString()); // no subtitle: an empty line
        QCOMPARE(row->backgroundColour(), QColor(0xF1, 0xF1, 0xF1));
        hover(row);
        QCOMPARE(row->backgroundColour(), QColor(0xE4, 0xE4, 0xE4));
        QVERIFY(row->cursor().shape() != Qt::PointingHandCursor);
        QTest::mouseClick(row, Qt::LeftButton);
        QCOMPARE(m_app->routeName(), QStringLiteral("webview"));
    }

    // Only http and https addresses reach the view.
    void webViewLoadsOnlyNetworkAddresses_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("https") << "https://127.0.0.1:1/media/articles/page.html" << true;
        QTest::newRow("http") << "http://127.0.0.1:1/page.html" << true;
        QTest::newRow("no scheme") << "127.0.0.1/media/articles/page.html" << false;
        QTest::newRow("relative path") << "articles/page.html" << false;
        QTest::newRow("local file") << "file:///etc/passwd" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("empty") << "" << false;
    }
    void webViewLoadsOnlyNetworkAddresses()
    {
        QFETCH(QString, url);
        QFETCH(bool, loaded);
        startIn(QStringLiteral("zh"));
        QVERIFY(m_app->router().go(QStringLiteral("webview"), {{QStringLiteral("url"), url}}));
        auto* page = m_app->page<SkillWebView>();
        QVERIFY(page);
        QCOMPARE(page->loadRequested(), loaded);
        QCOMPARE(m_plugins->web.last()->loads.size(), loaded ? 1 : 0);
    }

    // The page's reports reach the screen; a full-screen request goes to the full-screen plugin and is undone
    // when the learner leaves the page.
    void webViewReportsAndFullScreen()
    {
        startIn(QStringLiteral("zh"));
        QVERIFY(m_app->router().go(QStringLiteral("webview"),
                                   {{QStringLiteral("url"), QStringLiteral("https://127.0.0.1:1/a")}}));
        auto* page = m_app->page<SkillWebView>();
        QVERIFY(page);
        FakeWebView* view = m_plugins->web.last();
        QSignalSpy messages(page, &SkillWebView::scriptMessage);
        QSignalSpy finished(page, &SkillWebView::pageFinished);
        view->events().scriptMessage(QStringLiteral("hello"));
        view->events().pageFinished(QUrl(QStringLiteral("https://127.0.0.1:1/a")));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().first().toString(), QStringLiteral("hello"));
        QCOMPARE(finished.size(), 1);
        view->events().fullScreenRequested(true);
        QCOMPARE(m_plugins->fullScreen.requests, QList<bool>{true});
        QTest::mouseClick(page->header()->backButton(), Qt::LeftButton);
        QCOMPARE(m_app->routeName(), QStringLiteral("home"));
        QTRY_COMPARE(m_plugins->fullScreen.requests, (QList<bool>{true, false}));
    }

    // Every side-menu entry opens its page.
    void sideMenuOpensEveryPage_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("pageName");
        QTest::newRow("manual") << "manual"
                                << "manualPage";
        QTest::newRow("customer") << "customer"
                                  << "customerPage";
        QTest::newRow("agent") << "agent"
                               << "agentPage";
        QTest::newRow("about") << "about"
                               << "aboutPage";
        QTest::newRow("home") << "home"
                              << "homePage";
    }
    void sideMenuOpensEveryPage()
    {
        QFETCH(QString, route);
        QFETCH(QString, pageName);
        startIn(QStringLiteral("zh"));
        auto* entry = m_app->window()->findChild<QWidget*>(QStringLiteral("menuEntry_") + route);
        QVERIFY(entry);
        // From another page of the shell, so that the click has something to change.
        QVERIFY(m_app->router().go(QStringLiteral("settings")));
        QCOMPARE(m_app->router().currentPage()->objectName(), QStringLiteral("settingsPage"));
        QTest::mouseClick(entry, Qt::LeftButton);
        QCOMPARE(m_app->routeName(), route);
        QCOMPARE(m_app->router().currentPage()->objectName(), pageName);
    }

    // Every page entry of the tray menu opens its page, also from a full-window screen.
    void trayEntriesOpenTheirPages_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("pageName");
        QTest::newRow("manual") << "ئىشلىتىش قوللانمىسى"
                                << "manual"
                                << "manualPage";
        QTest::newRow("agent") << "ۋاكالەتچىلىك"
                               << "agent"
                               << "agentPage";
        QTest::newRow("settings") << "تەڭشەك"
                                  << "settings"
                                  << "settingsPage";
    }
    void trayEntriesOpenTheirPages()
    {
        QFETCH(QString, label);
        QFETCH(QString, route);
        QFETCH(QString, pageName);
        startIn(QStringLiteral("zh"));
        ::FakeRegistrar tray;
        initSystemTray(&tray, m_app->context().shell, m_app->context().assetsDir);
        QVERIFY(m_app->router().go(QStringLiteral("skill")));
        QVERIFY(tray.tray.trigger(label));
        QCOMPARE(m_app->routeName(), route);
        QCOMPARE(m_app->router().currentPage()->objectName(), pageName);
    }
};

QTEST_MAIN(TestContentPages)
#include "tst_content_pages.moc"
