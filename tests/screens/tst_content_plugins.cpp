// The real video-player and web-view plugins, loaded the way the host loads them (HostPluginRegistrar), under
// Xvfb, against the sample backend: the program maps the media stack, the web engine and the speech stack only
// when a screen needs them, a lesson video plays, loops and seeks, and a page reports its loading and delivers a
// script message.
#include "MappedLibraries.h"
#include "PracticeHarness.h"

#include "HostPluginRegistrar.h"
#include "pages/exam/ExamPage.h"
#include "pages/skill/SkillWebView.h"
#include "pages/video/ChapterCard.h"
#include "pages/video/PlayerGlyphButton.h"
#include "pages/video/VideoPageDetailPage.h"
#include "pages/video/VideoTimeText.h"
#include "panels/BackButton.h"
#include "panels/HeaderTitle.h"
#include "router/Router.h"

#include <kelvatra/VideoPlayerPlugin.h>
#include <kelvatra/WebViewPlugin.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QOpenGLContext>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using namespace practice_test;
using kelvatra::test::BackendProcess;
using kelvatra::test::isMapped;

namespace {
const QString Multimedia = QStringLiteral("libQt6Multimedia.so");
const QString WebEngine = QStringLiteral("libQt6WebEngineCore.so");
const QString TextToSpeech = QStringLiteral("libQt6TextToSpeech.so");

// Answers every request on loopback with one HTML page (plain HTTP, enough for the web engine).
class PageServer : public QTcpServer
{
public:
    explicit PageServer(QByteArray page) : m_page(std::move(page))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                                  QByteArray::number(m_page.size()) + "\r\nConnection: close\r\n\r\n" + m_page);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

private:
    QByteArray m_page;
};
} // namespace

class TestContentPlugins : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<BackendProcess> m_backend;
    std::unique_ptr<HostPluginRegistrar> m_registrar;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!isMapped(Multimedia) && !isMapped(WebEngine) && !isMapped(TextToSpeech),
                 "the test program itself must not link them");
        m_backend = std::make_unique<BackendProcess>(); // the sample content
        QVERIFY2(m_backend->start(), qPrintable(m_backend->errorString()));
        useBackend(*m_backend);
        m_registrar = std::make_unique<HostPluginRegistrar>();
        registerHostPlugins(*m_registrar, QStringLiteral(KELVATRA_PLUGIN_DIR));
    }

    // Start-up, the practice and information screens never map the media stack or the web engine, and nothing
    // before the practice screen maps the speech stack; the practice screen maps the speech stack when it reads
    // its first question (reading aloud is on by default), the player page the media stack only, the web page
    // the web engine. (The order of this one test matters: what is mapped stays mapped.)
    void heavyLibrariesWaitForTheirScreens()
    {
        PracticeHarness app;
        QVERIFY(app.storeOpen());
        storeLearner(*m_backend, QStringLiteral("zh"), 1, true);
        storeList(QStringLiteral("practice"), {110001, 110002}, QStringLiteral("zh"), 1);
        app.setPlugins(m_registrar.get());
        app.start();
        QCOMPARE(app.routeName(), QStringLiteral("home"));
        for (const char* route : {"manual", "customer", "agent", "about", "settings", "cate", "ranking", "skill",
                                  "traffic_accident", "home"}) {
            QVERIFY2(app.router().go(QString::fromLatin1(route)), route);
            QTest::qWait(20);
        }
        QVERIFY2(!isMapped(TextToSpeech), "speech stack mapped before the practice screen");
        QVERIFY(!m_registrar->isLoaded(QString::fromLatin1(kelvatra::PluginNames::Speech)));
        QVERIFY(app.router().go(QStringLiteral("exam"), {{QStringLiteral("suject"), QStringLiteral("1")},
                                                         {QStringLiteral("source"), QVariant()}}));
        QTest::qWait(50);
        auto* exam = app.page<ExamPage>();
        QVERIFY(exam);
        QTRY_COMPARE_WITH_TIMEOUT(exam->questionAreaState(), QStringLiteral("question"), 20000);
        // The tests' speech address leads nowhere: the plugin is loaded, finds no daemon and stays silent.
        QTRY_VERIFY(isMapped(TextToSpeech));
        QVERIFY2(!QOpenGLContext::globalShareContext(), "an OpenGL context made before a web page");
        QVERIFY2(!isMapped(Multimedia), "media stack mapped before a video screen");
        QVERIFY2(!isMapped(WebEngine), "web engine mapped before a web page");
        QVERIFY(!m_registrar->isLoaded(QString::fromLatin1(kelvatra::PluginNames::VideoPlayer)));

        QVERIFY(app.router().go(QStringLiteral("video_detail"), {{QStringLiteral("id"), QStringLiteral("1")}}));
        auto* player = app.page<VideoPageDetailPage>();
        QVERIFY(player);
        QTRY_VERIFY(player->playerController());
        QVERIFY(isMapped(Multimedia));
        QVERIFY2(!isMapped(WebEngine), "web engine mapped by the video screen");

        const QString article = m_backend->originUrl().toString() + QStringLiteral("/media/articles/mirrors.html");
        QVERIFY(app.router().go(QStringLiteral("webview"), {{QStringLiteral("url"), article}}));
        auto* web = app.page<SkillWebView>();
        QVERIFY(web);
        QVERIFY(web->webController());
        QVERIFY(isMapped(WebEngine));
        QVERIFY(QOpenGLContext::globalShareContext());
    }

    // An article opened and left, twice in a row, with a video between: the web views go, the program stays.
    void leavingAnArticleTwiceInARow()
    {
        PracticeHarness app;
        QVERIFY(app.storeOpen());
        storeLearner(*m_backend, QStringLiteral("uy"), 1, true);
        app.setPlugins(m_registrar.get());
        app.start();
        const QString article = m_backend->originUrl().toString() + QStringLiteral("/media/articles/mirrors.html");
        for (int round = 1; round <= 2; ++round) {
            QVERIFY(app.router().go(QStringLiteral("skill")));
            QVERIFY(app.router().go(QStringLiteral("webview"), {{QStringLiteral("url"), article}}));
            auto* page = app.page<SkillWebView>();
            QVERIFY(page);
            QSignalSpy finished(page, &SkillWebView::pageFinished);
            QVERIFY(finished.wait(30000));
            QPointer<QWidget> view = page->webController()->widget();
            QVERIFY(view && view->isVisible());
            // Back the way a learner goes: the header's back button.
            QTest::mouseClick(page->header()->backButton(), Qt::LeftButton);
            QVERIFY(app.routeName() != QStringLiteral("webview"));
            QTRY_VERIFY(view.isNull());
            QTest::qWait(200); // the web engine's tear-down runs on after the view is gone
            if (round == 1) {
                QVERIFY(app.router().go(QStringLiteral("video_detail"), {{QStringLiteral("id"), QStringLiteral("1")}}));
                QTRY_VERIFY_WITH_TIMEOUT(app.page<VideoPageDetailPage>()->playerController(), 15000);
                QVERIFY(app.router().go(QStringLiteral("home")));
            }
        }
        QVERIFY(app.router().go(QStringLiteral("home")));
        QCOMPARE(app.routeName(), QStringLiteral("home"));
    }

    // A lesson video of the sample backend through the real media stack, opened as a learner opens it (the player
    // page), its bytes read over HTTPS by the program's own client: it plays, seeks, starts again at its end, and
    // plays again when the page is opened a second time.
    void sampleVideoPlaysLoopsAndSeeks()
    {
        PracticeHarness app;
        QVERIFY(app.storeOpen());
        storeLearner(*m_backend, QStringLiteral("zh"), 1, true);
        app.setPlugins(m_registrar.get());
        app.start();
        QVERIFY(m_backend->clearRequests());
        for (int opening = 1; opening <= 2; ++opening) {
            QVERIFY(app.router().go(QStringLiteral("video_detail"), {{QStringLiteral("id"), QStringLiteral("1")}}));
            auto* page = app.page<VideoPageDetailPage>();
            QVERIFY(page);
            QTRY_VERIFY_WITH_TIMEOUT(page->playerController(), 15000);
            kelvatra::VideoPlayer* player = page->playerController();
            QTRY_VERIFY_WITH_TIMEOUT(player->isInitialized(), 15000);
            const QUrl address = player->address();
            QCOMPARE(address.scheme(), QStringLiteral("https"));
            QVERIFY2(address.path().endsWith(QStringLiteral(".mp4")), qPrintable(address.toString()));
            QTRY_VERIFY_WITH_TIMEOUT(player->duration() > 0, 15000);
            QTRY_VERIFY_WITH_TIMEOUT(player->position() > 0, 15000);
            QVERIFY(player->isPlaying());
            QVERIFY(player->isLooping());
            QCOMPARE(player->volume(), 1.0f);
            QCOMPARE(page->playButton()->glyph(), PlayerGlyphButton::Glyph::Pause);

            // Close to the end, then past it: the position comes round to the start again, and the texts follow.
            const qint64 duration = player->duration();
            player->seek(duration - 300);
            QTRY_VERIFY_WITH_TIMEOUT(player->position() >= duration / 2, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(player->position() < duration / 2 && player->position() > 0, 15000);
            QVERIFY(player->isPlaying());
            QCOMPARE(page->durationLabel()->text(), VideoTimeText::durationText(duration / 1000));

            // The arrow key seeks; Space pauses.
            page->activateWindow();
            page->setFocus();
            const qint64 before = player->position();
            QTest::keyClick(page, Qt::Key_Right);
            QTRY_VERIFY_WITH_TIMEOUT(player->position() > before + 500 || player->position() < before, 10000);
            QTest::keyClick(page, Qt::Key_Space);
            QTRY_VERIFY(!player->isPlaying());
            QCOMPARE(page->playButton()->glyph(), PlayerGlyphButton::Glyph::Play);

            if (opening == 2) {
                // Another chapter (a video whose index lies at its end, so the media stack seeks at once): the new
                // player plays it.
                QTRY_VERIFY(page->chapterCards().size() > 1);
                QTest::mouseClick(page->chapterCards().at(1), Qt::LeftButton);
                QTRY_VERIFY_WITH_TIMEOUT(page->playerController() && page->playerController() != player, 15000);
                QTRY_VERIFY_WITH_TIMEOUT(page->playerController()->position() > 0, 15000);
                QVERIFY(page->playerController()->address().path().endsWith(QStringLiteral("-2.mp4")));
            }
            QVERIFY(app.router().go(QStringLiteral("home")));
            QTRY_VERIFY(!app.page<VideoPageDetailPage>());
        }
        // The bytes came from the backend, through ranges, without the backend's Authorization.
        const QList<kelvatra::test::RecordedRequest> media = m_backend->requestsTo(QStringLiteral("media"));
        int videoRequests = 0;
        for (const kelvatra::test::RecordedRequest& request : media) {
            if (!request.target.endsWith(QLatin1String(".mp4")))
                continue;
            ++videoRequests;
            QVERIFY(request.range.has_value());
            QVERIFY(!request.authorizationPresent);
        }
        QVERIFY2(videoRequests >= 2, qPrintable(QString::number(videoRequests)));
    }

    // A page served on loopback: started, finished, and a message its script posts through the channel.
    void realWebViewReportsAndDeliversScriptMessages()
    {
        PageServer server(QByteArrayLiteral("<!DOCTYPE html><html><body><p>page</p><script>"
                                            "KelvatraChannel.postMessage('hello from the page');"
                                            "</script></body></html>"));
        QVERIFY(server.listen(QHostAddress::LocalHost));
        auto* plugin = qobject_cast<kelvatra::WebViewPlugin*>(
            m_registrar->plugin(QString::fromLatin1(kelvatra::PluginNames::WebView)));
        QVERIFY(plugin);
        QWidget window;
        window.resize(480, 320);
        std::unique_ptr<kelvatra::WebView> view(plugin->createView(&window));
        view->widget()->resize(window.size());
        window.show();
        QList<QUrl> started;
        QList<QUrl> finished;
        QStringList messages;
        QStringList errors;
        kelvatra::WebViewEvents events;
        events.pageStarted = [&started](const QUrl& address) { started.append(address); };
        events.pageFinished = [&finished](const QUrl& address) { finished.append(address); };
        events.scriptMessage = [&messages](const QString& message) { messages.append(message); };
        events.loadError = [&errors](const QString& description) { errors.append(description); };
        view->setEvents(events);

        QVERIFY(!view->load(QUrl(QStringLiteral("127.0.0.1/page.html"))));
        QVERIFY(!view->load(QUrl(QStringLiteral("file:///etc/hostname"))));
        QTest::qWait(100);
        QVERIFY(started.isEmpty());

        const QUrl address(QStringLiteral("http://127.0.0.1:%1/page.html").arg(server.serverPort()));
        QVERIFY(view->load(address));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        QCOMPARE(started.value(0), address);
        QCOMPARE(finished.first(), address);
        QTRY_COMPARE_WITH_TIMEOUT(messages, QStringList{QStringLiteral("hello from the page")}, 10000);
        QVERIFY(errors.isEmpty());

        // A sample article over HTTPS, signed by the CA the program was told to trust.
        finished.clear();
        const QUrl article(m_backend->originUrl().toString() + QStringLiteral("/media/articles/mirrors.html"));
        QVERIFY(view->load(article));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        QCOMPARE(finished.first(), article);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    }
};

// As in the host: no shared OpenGL context asked for before the application starts (the web-view plugin sets it up).
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestContentPlugins test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_content_plugins.moc"
