// The information pages of the shell (about, agent, customer service, settings) against the sample backend:
// what they show in each language, their layout order, and what they show when the backend fails.
#include "PracticeHarness.h"

#include "main/MyApp.h"
#include "pages/info/AboutPage.h"
#include "pages/info/AgentPage.h"
#include "pages/info/CustomerPage.h"
#include "pages/info/LocalFreeTextBrowser.h"
#include "pages/info/QrCard.h"
#include "pages/info/SettingsPage.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "provider/SettingsProvider.h"
#include "router/AppContext.h"
#include "router/Router.h"
#include "services/HttpsManager.h"
#include "widgets/NetworkImage.h"
#include "widgets/RoundedPanel.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include <memory>

using namespace practice_test;
using kelvatra::test::BackendProcess;

// Each test slot starts a fresh application against one shared backend process; the backend lives
// for the whole run, the application only for one test.
class TestInfoPages : public QObject
{
    Q_OBJECT

private:
    // Started once in initTestCase and kept until the process ends, so faults and recorded
    // requests must be cleared between tests.
    std::unique_ptr<BackendProcess> m_backend;
    // Rebuilt in init and destroyed in cleanup, so no page or provider state carries from one test
    // into the next.
    std::unique_ptr<PracticeHarness> m_app;

    // The learner, with its interface language, must be stored in the backend before start(),
    // because the application reads it while starting; starting first would show the default
    // language.
    void startIn(const QString& languageWord)
    {
        storeLearner(*m_backend, languageWord, 1, false);
        m_app->start();
    }

    ContactPage* openContact(const QString& route)
    {
        // A refused route returns nullptr, so the caller's QVERIFY(page) fails there instead of a
        // later cast or dereference crashing.
        if (!m_app->router().go(route))
            return nullptr;
        return m_app->page<ContactPage>();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The backend is started before useBackend so the harness is pointed at a running process;
        // a failed start stops the whole run with the backend's own error text.
        m_backend = std::make_unique<BackendProcess>(BackendProcess::fixtureOptions());
        QVERIFY2(m_backend->start(), qPrintable(m_backend->errorString()));
        useBackend(*m_backend);
    }

    void init()
    {
        // A fault set by a previous test, such as get_about answering 500, would otherwise still
        // be active and fail an unrelated test.
        QVERIFY(m_backend->clearFaults());
        // Recorded requests are emptied so targets() in a test sees only the calls that test made.
        QVERIFY(m_backend->clearRequests());
        m_app = std::make_unique<PracticeHarness>();
        // The store must open before any test calls startIn, which writes the learner into it.
        QVERIFY(m_app->storeOpen());
    }

    void cleanup() { m_app.reset(); }

    // The backend keeps one about text, the Uyghur one; it is shown in both interface languages.
    void aboutShowsTheUyghurTextInBothLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("Uyghur") << "uy";
        QTest::newRow("Chinese") << "zh";
    }
    void aboutShowsTheUyghurTextInBothLanguages()
    {
        QFETCH(QString, language);
        startIn(language);
        QVERIFY(m_app->router().go(QStringLiteral("about")));
        auto* page = m_app->page<AboutPage>();
        QVERIFY(page);
        // Checked before the answer can be processed: the page shows nothing of its own until the
        // backend replies, and only then does the QTRY wait for the text.
        QCOMPARE(page->textView()->toPlainText(), QString()); // empty until the answer arrived
        QTRY_COMPARE(page->textView()->toPlainText(), QStringLiteral("ھەققىدە"));
        QVERIFY(!page->textView()->toPlainText().contains(QStringLiteral("关于我们")));
        // Paragraphs at 15.75 pixels.
        const QFont paragraph = page->textView()->document()->firstBlock().charFormat().font();
        // The font size is stored in points; points times the vertical DPI over 72 gives pixels.
        // At 96 DPI, 15.75 pixels is 11.8125 points, and 0.05 pixels of tolerance absorbs
        // rounding.
        QVERIFY2(qAbs(paragraph.pointSizeF() * page->textView()->logicalDpiY() / 72.0 - 15.75) < 0.05,
                 qPrintable(QString::number(paragraph.pointSizeF())));
        QVERIFY(page->styleSheetText().contains(m_app->context().providers->settings()->fontFamily()));
        QVERIFY(page->styleSheetText().contains(QStringLiteral("body { background-color: #ffffff")));
        // The text keeps its markup: a paragraph, not the tags.
        QVERIFY(!page->textView()->toPlainText().contains(u'<'));
    }

    // HTML from the backend loads nothing: no local file, no network picture.
    void aboutTextLoadsNoResource()
    {
        QTemporaryDir dir;
        QFile secret(dir.filePath(QStringLiteral("secret.css")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("p { color: red; } /* SECRET */");
        secret.close();
        const QString local = QUrl::fromLocalFile(secret.fileName()).toString();
        // Used directly rather than through the about page, so the markup can point at a real
        // local file whose contents are known.
        LocalFreeTextBrowser view;
        view.setHtml(QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1\"></head><body><p>a</p>"
                                    "<img src=\"%1\"></body></html>")
                         .arg(local));
        (void)view.document()->size(); // lays the text out, which asks for the picture
        // Painting the view makes the document request any resources it still needs, so a refusal
        // has surely happened by the next line.
        view.grab();
        // A count above zero proves the browser was asked for a resource and turned it down, not
        // merely that nothing was requested.
        QVERIFY(view.refusedResources() > 0);
        // Both resource kinds are checked under the same local URL, because the markup uses it for
        // the stylesheet link and for the picture.
        for (int type : {int(QTextDocument::ImageResource), int(QTextDocument::StyleSheetResource)}) {
            const QVariant loaded = view.document()->resource(type, QUrl(local));
            QVERIFY(!loaded.toByteArray().contains("SECRET"));
        }
        // With link opening off, a click on a link in backend HTML does not navigate.
        QVERIFY(!view.openLinks());
    }

    void aboutStaysEmptyWhenTheBackendRefuses_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("status 500") << "status";
        QTest::newRow("code other than 200") << "code";
    }
    void aboutStaysEmptyWhenTheBackendRefuses()
    {
        QFETCH(QString, kind);
        QVERIFY(m_backend->setFault(QStringLiteral("get_about"), kind, 500));
        startIn(QStringLiteral("uy"));
        QVERIFY(m_app->router().go(QStringLiteral("about")));
        auto* page = m_app->page<AboutPage>();
        QVERIFY(page);
        // Waiting first for the request to reach the backend and then for no pending requests
        // means the failed answer has been handled; checking earlier would pass simply because
        // nothing had arrived yet.
        QTRY_VERIFY(!targets(*m_backend, QStringLiteral("get_about")).isEmpty());
        QTRY_COMPARE(HttpsManager::pendingCount(), 0);
        // The page's data stays empty after a refused answer instead of holding an error text.
        QVERIFY(page->aboutData().empty());
        QCOMPARE(page->textView()->toPlainText(), QString());
    }

    // The notice and QR titles follow the language, also when it changes while the page is shown.
    void contactPagesPickTheLanguage_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("otherNotice");
        QTest::newRow("agent, Chinese") << "agent"
                                        << "zh"
                                        << "代理"
                                        << "代理"
                                        << "ۋاكالەتچى";
        QTest::newRow("agent, Uyghur") << "agent"
                                       << "uy"
                                       << "ۋاكالەتچى"
                                       << "ۋاكالەتچى"
                                       << "代理";
        QTest::newRow("customer, Chinese") << "customer"
                                           << "zh"
                                           << "客服"
                                           << "客服"
                                           << "مۇلازىمەت";
        QTest::newRow("customer, Uyghur") << "customer"
                                          << "uy"
                                          << "مۇلازىمەت"
                                          << "مۇلازىمەت"
                                          << "客服";
    }
    void contactPagesPickTheLanguage()
    {
        QFETCH(QString, route);
        QFETCH(QString, language);
        QFETCH(QString, notice);
        QFETCH(QString, title);
        QFETCH(QString, otherNotice);
        startIn(language);
        ContactPage* page = openContact(route);
        QVERIFY(page);
        QCOMPARE(page->noticeLabel()->text(), QString());
        // One card appearing is the sign that the backend's answer has been applied, so the notice
        // is compared only after it.
        QTRY_COMPARE(page->cards().size(), 1);
        // Shown as plain text: the notice's markup is read, not printed.
        QCOMPARE(page->noticeLabel()->text(), notice);
        // Plain text format makes the label show the notice's characters as given, with no markup
        // interpretation.
        QCOMPARE(page->noticeLabel()->textFormat(), Qt::PlainText);
        QCOMPARE(page->cards().first()->titleLabel()->text(), title);
        QVERIFY(page->cards().first()->picture()->url().startsWith(QStringLiteral("https://127.0.0.1")));

        // The other language, without reopening the page.
        m_app->context().providers->language()->setLocale(language == QLatin1String("zh") ? QStringLiteral("uz")
                                                                                          : QStringLiteral("zh"));
        // A direct compare, not a QTRY: a locale change must update the notice at once, without
        // another request or a reopened page.
        QCOMPARE(page->noticeLabel()->text(), otherNotice);
    }

    // The agent page puts its notice above the cards, the customer page below; the picture is 160 units high.
    void contactLayouts_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("noticeFirst");
        QTest::newRow("agent") << "agent" << true;
        QTest::newRow("customer") << "customer" << false;
    }
    void contactLayouts()
    {
        QFETCH(QString, route);
        QFETCH(bool, noticeFirst);
        startIn(QStringLiteral("zh"));
        ContactPage* page = openContact(route);
        QVERIFY(page);
        QTRY_COMPARE(page->cards().size(), 1);
        // Waiting for visibility lets the layout place the widgets, so their positions below are
        // real rather than zero.
        QTRY_VERIFY(page->cards().first()->isVisible());
        // Both positions are mapped into the page's own coordinates so they can be compared,
        // whatever parents lie between.
        const int noticeY = page->noticeBox()->mapTo(page, QPoint()).y();
        const int cardY = page->cards().first()->mapTo(page, QPoint()).y();
        QCOMPARE(noticeY < cardY, noticeFirst);
        QCOMPARE(page->cards().first()->picture()->height(), 160);

        // A larger window scales the picture with the height.
        m_app->root()->resize(1380, 981);
        // The test expects 160 at the starting size and 240 after this resize, so the picture
        // height follows the window height instead of staying fixed.
        QTRY_COMPARE(page->cards().first()->picture()->height(), 240);
    }

    void contactPagesStayEmptyOnFailure_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("agent") << "agent"
                               << "get_agent";
        QTest::newRow("customer") << "customer"
                                  << "get_customer";
    }
    void contactPagesStayEmptyOnFailure()
    {
        QFETCH(QString, route);
        QFETCH(QString, endpoint);
        // A code fault with 500 makes the endpoint answer with a code other than 200, which the
        // contact pages must treat as failure.
        QVERIFY(m_backend->setFault(endpoint, QStringLiteral("code"), 500));
        startIn(QStringLiteral("zh"));
        ContactPage* page = openContact(route);
        QVERIFY(page);
        QTRY_VERIFY(!targets(*m_backend, endpoint).isEmpty());
        QTRY_COMPARE(HttpsManager::pendingCount(), 0);
        QVERIFY(page->cards().isEmpty());
        // Neither cards nor notice are filled from a failed answer.
        QCOMPARE(page->noticeLabel()->text(), QString());
    }

    void settingsShowsItsTitle()
    {
        startIn(QStringLiteral("zh"));
        QVERIFY(m_app->router().go(QStringLiteral("settings")));
        auto* page = m_app->page<SettingsPage>();
        QVERIFY(page);
        // The title is expected to be this fixed text even though the interface language is zh, so
        // it does not follow the language provider.
        QCOMPARE(page->titleLabel()->text(), QStringLiteral("تەڭشەك"));
        QVERIFY(page->titleLabel()->alignment().testFlag(Qt::AlignHCenter));
    }
};

// Creates the application object Qt widgets need, then runs every private slot in order, with init
// and cleanup around each test.
QTEST_MAIN(TestInfoPages)
#include "tst_info_pages.moc"
