/*
 * Checks MyApp start-up, with the root built on a plain widget window and a temporary store: the
 * direction and font it ends up with for each language, the order in which the provider registry
 * creates state objects, the navigation key, how lengths scale with the window size, and that the
 * window is shown only after the first frame is marked drawn. Each test opens a fresh store in
 * init, and cleanup deletes the window before closing the store.
 */
#include "main/MyApp.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "provider/SettingsProvider.h"
#include "router/NavigationKey.h"
#include "router/Router.h"
#include "services/Storage.h"
#include "widgets/Scale.h"
#include "widgets/WindowShell.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

// Starts the root the way the app module's entry does, on a plain top-level widget instead of the host window.
class TestStartup : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir* m_dir = nullptr;
    QWidget* m_window = nullptr;
    MyApp* m_root = nullptr;

    // With showInitialLocation false, the root is built without calling start, so no page is
    // routed; the tests here all use the default.
    void startRoot(bool showInitialLocation = true)
    {
        m_window = new QWidget();
        // The window starts at the design size, so lengths are unscaled until the root is resized.
        m_window->resize(Scale::DesignSize);
        AppContext context;
        context.shell = new WindowShell(nullptr, m_window, m_window);
        m_root = new MyApp(std::move(context), m_window);
        m_root->resize(m_window->size());
        if (showInitialLocation)
            m_root->start();
    }

private Q_SLOTS:
    void init()
    {
        m_dir = new QTemporaryDir();
        QVERIFY(Storage::open(m_dir->path()));
    }

    void cleanup()
    {
        // The window is the root's parent, so deleting it also destroys the root before Storage is
        // closed.
        delete m_window;
        m_window = nullptr;
        Storage::close();
        delete m_dir;
    }

    void emptyStoreStartsInUyghurRightToLeft()
    {
        startRoot();
        // Waiting until examNixt is written shows that the start-up read has run before the
        // direction and font are checked.
        QTRY_COMPARE(Storage::rawText(QStringLiteral("examNixt")), QStringLiteral("true"));
        QCOMPARE(m_root->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(m_root->font().family(), QStringLiteral("ukijekran"));
        QCOMPARE(m_root->context().providers->language()->locale(), QStringLiteral("uz"));
        // The Uyghur locale comes from the default; nothing is written under "lang".
        QVERIFY(Storage::getData(QStringLiteral("lang")).is_null());
    }

    void storedChineseEndsLeftToRight()
    {
        Storage::setData(QStringLiteral("lang"), "zh");
        startRoot();
        QTRY_COMPARE(m_root->layoutDirection(), Qt::LeftToRight);
        QTRY_COMPARE(m_root->font().family(), QStringLiteral("sourceHanSans"));
        QCOMPARE(m_root->context().providers->language()->locale(), QStringLiteral("zh"));
        // Children inherit the direction: a page shown by the router is laid out left to right too.
        QCOMPARE(m_root->context().router->currentPage()->layoutDirection(), Qt::LeftToRight);
    }

    void languageSwitchRebuildsDirectionAndFont()
    {
        startRoot();
        QTRY_COMPARE(Storage::rawText(QStringLiteral("examNixt")), QStringLiteral("true"));
        auto* providers = m_root->context().providers;
        providers->language()->setLocale(QStringLiteral("zh"));
        // The family is set with the word "zh", and the root's font then reports "sourceHanSans".
        providers->settings()->setFontFamily(QStringLiteral("zh"));
        // These comparisons do not wait, so the switch must reach the root before setLocale and
        // setFontFamily return.
        QCOMPARE(m_root->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(m_root->font().family(), QStringLiteral("sourceHanSans"));
        providers->language()->setLocale(QStringLiteral("uz"));
        QCOMPARE(m_root->layoutDirection(), Qt::RightToLeft);
    }

    void stateObjectsAreCreatedOnFirstLookupOnceEach()
    {
        startRoot();
        ProviderRegistry* providers = m_root->context().providers;
        // The root's first build creates the two it depends on first, in registry order; the first page (the
        // main shell) then looks up the ones it shows.
        QCOMPARE(providers->created().mid(0, 2),
                 (QStringList{QStringLiteral("LanguageProvider"), QStringLiteral("SettingsProvider")}));
        // Looking up the same provider twice gives the same object, and after home and user the
        // registry has created four in total, so none was made twice.
        QCOMPARE(providers->home(), providers->home());
        QCOMPARE(providers->user(), providers->user());
        QCOMPARE(providers->created().size(), 4);
    }

    void navigationKeyMarksTheScalingWrapper()
    {
        QVERIFY(!NavigationKey::currentContext());
        startRoot();
        // While the window lives, currentWidget is the root's scaling wrapper and currentContext
        // is the root's context.
        QCOMPARE(NavigationKey::currentWidget(), m_root->scalingWrapper());
        QCOMPARE(NavigationKey::currentContext(), &m_root->context());
        delete m_window;
        m_window = nullptr;
        // Destroying the window clears the navigation key's context.
        QVERIFY(!NavigationKey::currentContext());
    }

    void scaledLengthsFollowTheWindow()
    {
        startRoot();
        Scale* scale = m_root->context().scale;
        m_window->show();
        QTRY_COMPARE(scale->w(190), 190);
        m_root->resize(1840, 981);
        // The new size doubles widths, 190 becoming 380, and scales heights by 1.5; sp follows the
        // factor 2 here, turning 16 into 32.
        QTRY_COMPARE(scale->w(190), 380);
        QCOMPARE(scale->h(65), 98); // 65 * 1.5 = 97.5, rounded
        QCOMPARE(scale->sp(16), 32);
    }

    void windowIsShownOnlyOnceTheFirstFrameIsDrawn()
    {
        startRoot();
        WindowShell* shell = m_root->context().shell;
        bool ready = false;
        // The callback does what the entry does once the first frame is drawn: set the minimum and
        // current size to the design size, centre the window, then show it.
        shell->setWindowReadyCallback([&] {
            shell->setMinimumSize(Scale::DesignSize);
            shell->setSize(Scale::DesignSize);
            shell->center();
            shell->show();
            ready = true;
        });
        shell->show();
        // Calling show before the first frame only defers the request; the window stays hidden.
        QVERIFY(!m_window->isVisible());
        // Marking the first frame runs the callback at once, so ready is true and the window is
        // visible right afterwards.
        shell->markFirstFrameDrawn();
        QVERIFY(ready);
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->minimumSize(), Scale::DesignSize);
        QCOMPARE(m_window->size(), Scale::DesignSize);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
