// The window frame: caption buttons, the move areas of the two title bars, the full-window header, the tray
// icon with its menu, and the time-based identity of the tray icon. No backend is needed: the licence type is
// stored, and home-data requests simply fail.

#include "FakeTray.h"
#include "ShellTestSupport.h"

#include "buttons/SystemTrayMenu.h"
#include "buttons/WindowButton.h"
#include "buttons/WindowButtons.h"
#include "pages/navigation/SideMenuEntry.h"
#include "panels/BackButton.h"
#include "panels/HeaderTitle.h"
#include "provider/HomeProvider.h"
#include "router/NavigationKey.h"
#include "services/StoreKeys.h"
#include "services/TimeUuid.h"
#include "widgets/MoveArea.h"
#include "widgets/Palette.h"
#include "widgets/Scale.h"

#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>

using namespace shell_test;

namespace {
// Keeps only the last path component, so the picture checks hold wherever the asset directory
// lies.
QString fileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

// What the window shows where `widget` stands (its parents' backgrounds included).
QImage shown(QWidget* widget)
{
    // Grabbing from the top-level window at the widget's mapped position captures whatever is
    // painted under the widget too, which the caption-button checks rely on to see the bar's blue
    // or the hover square.
    QWidget* window = widget->window();
    return window->grab(QRect(widget->mapTo(window, QPoint()), widget->size())).toImage();
}

// A point on the title bar away from logo, boxes and buttons.
QPoint freePoint(MoveArea* bar)
{
    // One fifth across and half way down; a 1000 by 40 bar gives the point (200, 20).
    return {bar->width() / 5, bar->height() / 2};
}
} // namespace

// Each test gets a fresh storage directory from init and usually a fresh ShellRoot from start;
// cleanup tears both down, so no window, route or stored value carries over into the next test.
class TestWindowFrame : public QObject
{
    Q_OBJECT

private:
    // Storage is opened inside this directory, so it must outlive the app and be removed only
    // after storage is closed.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ShellRoot> m_app;

    // Replaces any app from an earlier call. The exposure wait's result is discarded, so a slow
    // expose does not fail the test here.
    ShellRoot& start(kelvatra::PluginRegistrar* plugins = nullptr)
    {
        m_app = std::make_unique<ShellRoot>(plugins);
        (void)QTest::qWaitForWindowExposed(m_app->window());
        return *m_app;
    }

    // A header over the root (so it inherits the interface direction), as a full-window screen shows it.
    HeaderTitle* header(ShellRoot& app)
    {
        // Parented to the root rather than laid out in it, so it gets no geometry of its own: it
        // is stretched to the root's width at its own height, shown, and raised above the root's
        // other children so clicks land on it.
        auto* bar = new HeaderTitle(app.context(), app.root());
        bar->setGeometry(0, 0, app.root()->width(), bar->height());
        bar->show();
        bar->raise();
        return bar;
    }

private Q_SLOTS:
    // Opens storage in a new temporary directory and stores a car record with id 1 and name "C1"
    // before any test starts an app.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // QVERIFY returns from init on failure, so the car record is not written to storage that
        // failed to open.
        QVERIFY(Storage::open(m_dir->path()));
        Json car = Json::object();
        car["id"] = 1;
        car["name"] = "C1";
        Storage::setData(StoreKeys::Car, car);
    }

    // The reverse of setup: the app goes first, then storage is closed, then its directory is
    // deleted.
    void cleanup()
    {
        m_app.reset();
        Storage::close();
        m_dir.reset();
    }

    // The maximise picture must follow the window state whichever way it changes: by this button,
    // by a title-bar double click, or by a direct showMaximized call.
    void maximiseButtonFollowsTheWindowState()
    {
        ShellRoot& app = start();
        WindowButton* maximize = app.shell()->windowButtons()->maximizeButton();
        QCOMPARE(fileName(maximize->currentPicture()), QStringLiteral("full_screen.png"));
        QVERIFY(QFileInfo::exists(maximize->currentPicture()));

        // click comes from the shared test support; the maximised state is checked at once,
        // without waiting.
        click(maximize);
        QVERIFY(app.window()->isMaximized());
        QCOMPARE(fileName(maximize->currentPicture()), QStringLiteral("isfull_screen.png"));
        // Changed elsewhere: a double click on the title bar restores, and the picture follows.
        QTest::mouseDClick(app.shell()->titleBar(), Qt::LeftButton, Qt::NoModifier, freePoint(app.shell()->titleBar()));
        // The restore after a double click may be applied later, so the check retries until it
        // holds.
        QTRY_VERIFY(!app.window()->isMaximized());
        QCOMPARE(fileName(maximize->currentPicture()), QStringLiteral("full_screen.png"));
        // Changed by the platform, without the program asking.
        app.window()->showMaximized();
        // The picture is expected to update after the window reports its new state, hence the
        // retrying compare.
        QTRY_COMPARE(fileName(maximize->currentPicture()), QStringLiteral("isfull_screen.png"));
    }

    // Each row names a caption button by its object name together with its normal and hover
    // picture file names.
    void hoverShowsTheHoverPictureOnAWhiteSquare_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("normal");
        QTest::addColumn<QString>("hover");
        QTest::newRow("minimise") << QStringLiteral("minimizeButton") << QStringLiteral("remove.png")
                                  << QStringLiteral("mouse_remove.png");
        QTest::newRow("maximise") << QStringLiteral("maximizeButton") << QStringLiteral("full_screen.png")
                                  << QStringLiteral("mouse_full_screen.png");
        QTest::newRow("close") << QStringLiteral("closeButton") << QStringLiteral("cancel.png")
                               << QStringLiteral("mouse_cancel.png");
    }

    void hoverShowsTheHoverPictureOnAWhiteSquare()
    {
        QFETCH(QString, button);
        QFETCH(QString, normal);
        QFETCH(QString, hover);
        ShellRoot& app = start();
        // Looked up by object name among the children of the caption-button group, so the data
        // rows must match those names exactly.
        auto* target = app.shell()->windowButtons()->findChild<WindowButton*>(button);
        QVERIFY(target);
        QCOMPARE(fileName(target->currentPicture()), normal);
        // Without the pointer: the blue of the bar shows around the glyph.
        QCOMPARE(shown(target).pixelColor(1, 1), Palette::Brand);

        // The pointer is moved to the button's centre; hover is tracked by the button itself, so
        // the test waits until isHovered reports it.
        QTest::mouseMove(target, target->rect().center());
        QTRY_VERIFY(target->isHovered());
        QCOMPARE(fileName(target->currentPicture()), hover);
        QVERIFY(QFileInfo::exists(target->currentPicture()));
        const QImage hovered = shown(target);
        // Row 1 at the horizontal middle lies on the hover square's top edge, away from the
        // rounded corners checked next.
        QCOMPARE(hovered.pixelColor(hovered.width() / 2, 1), Palette::Hover);
        // The corners are rounded: the very corner pixel is not the full white.
        QVERIFY(hovered.pixelColor(0, 0) != Palette::Hover);

        // The pointer leaves. (Sent as the window system does: on the offscreen platform a cursor move that
        // follows another test's clicks is not always turned into a leave event.)
        QEvent leave(QEvent::Leave);
        // sendEvent delivers the leave synchronously, so hover state and picture can be checked
        // straight after without waiting.
        QApplication::sendEvent(target, &leave);
        QVERIFY(!target->isHovered());
        QCOMPARE(fileName(target->currentPicture()), normal);
    }

    // Both checks run straight after the click with no retry, so minimise and close must take
    // effect within the click itself.
    void minimiseAndCloseActAtOnce()
    {
        ShellRoot& app = start();
        click(app.shell()->windowButtons()->minimizeButton());
        QVERIFY(app.window()->isMinimized());
        // Restored first so the close button is clicked on a visible window and the hidden state
        // checked afterwards comes from the close alone.
        app.window()->showNormal();
        click(app.shell()->windowButtons()->closeButton());
        QVERIFY(!app.window()->isVisible());
    }

    // At the starting size the buttons are 22 by 22 with a 20 pixel gap. Going by the factors
    // stated at the resize, the size follows the height (22 × 1.5 = 33) and the gap the width (20
    // × 2 = 40).
    void buttonSizesFollowTheWindowHeightAndWidth()
    {
        ShellRoot& app = start();
        WindowButtons* buttons = app.shell()->windowButtons();
        // QRect::right() is x + width - 1, hence the extra -1: a minimise button at x 0 and 22
        // wide ends at 21, and a maximise button at x 42 gives 42 - 21 - 1 = 20 free pixels.
        const auto gap = [buttons] {
            return buttons->maximizeButton()->x() - buttons->minimizeButton()->geometry().right() - 1;
        };
        QCOMPARE(buttons->minimizeButton()->size(), QSize(22, 22));
        QCOMPARE(gap(), 20);
        app.window()->resize(1840, 981); // twice as wide, 1.5 times as high
        // Re-layout after the resize may arrive later, so both values are polled rather than read
        // once.
        QTRY_COMPARE(buttons->closeButton()->size(), QSize(33, 33));
        QTRY_COMPARE(gap(), 40);
    }

    void dragOnFreeSpaceMovesTheWindow_data()
    {
        QTest::addColumn<bool>("onHeader");
        QTest::newRow("shell title bar") << false;
        QTest::newRow("full-window header") << true;
    }

    // The same drag and double-click behaviour is required from the shell's own title bar and from
    // a full-window header, both handled as a MoveArea.
    void dragOnFreeSpaceMovesTheWindow()
    {
        QFETCH(bool, onHeader);
        ShellRoot& app = start();
        MoveArea* bar = onHeader ? header(app) : app.shell()->titleBar();
        const QPoint origin = app.window()->pos();
        const QPoint from = freePoint(bar);
        // Press, move and release at one offset; the window must end up moved by exactly that
        // offset, (40, 25), from where it started.
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(bar, from + QPoint(40, 25));
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, from + QPoint(40, 25));
        QTRY_COMPARE(app.window()->pos(), origin + QPoint(40, 25));

        // A double click maximises, a second one restores.
        QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, freePoint(bar));
        // Each double click toggles the state: the first maximises, the second restores.
        QTRY_VERIFY(app.window()->isMaximized());
        QTest::mouseDClick(bar, Qt::LeftButton, Qt::NoModifier, freePoint(bar));
        QTRY_VERIFY(!app.window()->isMaximized());
    }

    // One row per full-window route, each with the parameters it is opened with; the exam row
    // carries a subject value and a source key holding a null QVariant.
    void headerBackGoesHomeFromAnyFullWindowScreen_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<RouteParams>("params");
        QTest::newRow("ranking") << QStringLiteral("ranking") << RouteParams{};
        QTest::newRow("road signs") << QStringLiteral("traffic_accident") << RouteParams{};
        QTest::newRow("exam") << QStringLiteral("exam")
                              << RouteParams{{QStringLiteral("suject"), QStringLiteral("4")},
                                             {QStringLiteral("source"), QVariant()}};
        QTest::newRow("web page") << QStringLiteral("webview")
                                  << RouteParams{{QStringLiteral("url"), QStringLiteral("https://127.0.0.1/x")}};
    }

    // Opening one of these routes leaves no navigation shell current; the header's back button
    // must land on the home route and bring the shell back.
    void headerBackGoesHomeFromAnyFullWindowScreen()
    {
        QFETCH(QString, route);
        QFETCH(RouteParams, params);
        ShellRoot& app = start();
        // go reports whether the route was accepted; a false return fails here before any header
        // is built.
        QVERIFY(app.router()->go(route, params));
        QVERIFY(!app.router()->currentShell());
        HeaderTitle* bar = header(app);
        click(bar->backButton());
        QCOMPARE(app.router()->current().name, QStringLiteral("home"));
        QVERIFY(app.shell());
    }

    // Under a right-to-left root the header must still run left to right: back button within 20
    // pixels of the left edge, then the title, then the caption buttons within 12 pixels of the
    // right edge.
    void headerKeepsItsOrderAndFixedTitleInUyghur()
    {
        ShellRoot& app = start();
        QCOMPARE(app.root()->layoutDirection(), Qt::RightToLeft);
        HeaderTitle* bar = header(app);
        QCOMPARE(bar->height(), 60);
        // Positions are compared in the bar's own coordinates, whatever widget each child sits in.
        const auto x = [bar](QWidget* widget) { return widget->mapTo(bar, QPoint()).x(); };
        QVERIFY(x(bar->backButton()) < 20);
        QVERIFY(x(bar->backButton()) < x(bar->titleLabel()));
        QVERIFY(x(bar->titleLabel()) < x(bar->windowButtons()));
        QVERIFY(bar->width() - (x(bar->windowButtons()) + bar->windowButtons()->width()) <= 12);
        QCOMPARE(bar->titleLabel()->text(), QStringLiteral("Tembir kelvatra ئۈگۈنۈش سىستىمىسى"));
        QCOMPARE(bar->titleLabel()->font().family(), QStringLiteral("ukijekran"));
        QCOMPARE(bar->titleLabel()->font().pixelSize(), 20);
        // The title in the middle of the bar.
        const int middle = x(bar->titleLabel()) + bar->titleLabel()->width() / 2;
        // The title's centre must lie within 2 pixels of the bar's centre.
        QVERIFY(qAbs(middle - bar->width() / 2) <= 2);

        // The title does not grow with the window; the bar does.
        app.window()->resize(1840, 1308);
        // The header was placed by hand, so it is fitted to the new root width again; its height
        // is expected to double from 60 to 120 while the title stays at 20 pixels.
        bar->setGeometry(0, 0, app.root()->width(), bar->height());
        QTRY_COMPARE(bar->height(), 120);
        QCOMPARE(bar->titleLabel()->font().pixelSize(), 20);
    }

    // Setting up the tray must call the tray's init once with the app icon, the window title and
    // no tooltip, and give it a time-based (version 1, DCE variant) identity that differs on a
    // second setup.
    void trayIconIsSetUpWithATimeBasedIdentity()
    {
        FakeRegistrar registrar;
        ShellRoot& app = start(&registrar);
        initSystemTray(&registrar, app.context().shell, assetsDir());
        FakeTray& tray = registrar.tray;
        QCOMPARE(tray.initCalls, 1);
        // canonicalFilePath yields an empty string for a missing file, so two missing paths would
        // compare equal; the existence check below rules that out.
        QCOMPARE(
            QFileInfo(tray.iconPath).canonicalFilePath(),
            QFileInfo(QDir(assetsDir()).filePath(QStringLiteral("images/image/app_icon.ico"))).canonicalFilePath());
        QVERIFY(QFileInfo::exists(tray.iconPath));
        QCOMPARE(tray.iconTitle, QStringLiteral("Tembir"));
        QVERIFY(tray.toolTip.isEmpty());
        QCOMPARE(tray.id.version(), QUuid::Time);
        QCOMPARE(tray.id.variant(), QUuid::DCE);
        const QUuid first = tray.id;
        initSystemTray(&registrar, app.context().shell, assetsDir());
        QVERIFY(tray.id != first);
    }

    // The fake tray records the menu entries it was given; they must come in this order, with
    // separators where no label is expected and pictures only on the three page entries.
    void trayMenuHasItsEntriesInOrder()
    {
        FakeRegistrar registrar;
        ShellRoot& app = start(&registrar);
        initSystemTray(&registrar, app.context().shell, assetsDir());
        struct Expected
        {
            QString label;
            QString picture;
        };
        const QList<Expected> expected{
            {QStringLiteral("كۆرسىتىش"), {}},
            {{}, {}},
            {QStringLiteral("ئىشلىتىش قوللانمىسى"), QStringLiteral("book.bmp")},
            {QStringLiteral("ۋاكالەتچىلىك"), QStringLiteral("agent.bmp")},
            {QStringLiteral("تەڭشەك"), QStringLiteral("settings.bmp")},
            {{}, {}},
            {QStringLiteral("يوشۇرۇش"), {}},
            {QStringLiteral("چىكىنىش"), {}},
        };
        // A reference into the fake registrar's tray, read after initSystemTray has filled it.
        const QList<kelvatra::TrayMenuEntry>& entries = registrar.tray.entries;
        QCOMPARE(entries.size(), expected.size());
        for (int i = 0; i < entries.size(); ++i) {
            // An entry counts as a separator exactly when its expected label is empty, so the two
            // blank rows double as separator markers.
            QCOMPARE(entries.at(i).isSeparator, expected.at(i).label.isEmpty());
            QCOMPARE(entries.at(i).label, expected.at(i).label);
            QVERIFY(entries.at(i).enabled);
            // fileName of an empty path is empty, which matches the empty picture expected for
            // entries without one.
            QCOMPARE(fileName(entries.at(i).iconPath), expected.at(i).picture);
            // Existence is checked only where a picture is expected; an empty path would never
            // exist.
            if (!expected.at(i).picture.isEmpty())
                QVERIFY2(QFileInfo::exists(entries.at(i).iconPath), qPrintable(entries.at(i).iconPath));
        }
    }

    // A "click" event shows the window and a "right-click" pops up the menu, counted in popUps;
    // any other event name, such as "double-click", changes nothing. trigger looks an entry up by
    // its label and returns whether it was found.
    void trayIconEventsShowTheWindowOrTheMenu()
    {
        FakeRegistrar registrar;
        ShellRoot& app = start(&registrar);
        initSystemTray(&registrar, app.context().shell, assetsDir());
        FakeTray& tray = registrar.tray;
        QVERIFY(tray.handler);

        tray.handler(QStringLiteral("click"));
        // The window is already shown by start, so a click must leave it visible rather than
        // toggle it.
        QVERIFY(app.window()->isVisible()); // visible stays visible
        QVERIFY(tray.trigger(QStringLiteral("يوشۇرۇش")));
        QVERIFY(!app.window()->isVisible());
        tray.handler(QStringLiteral("double-click"));
        QVERIFY(!app.window()->isVisible()); // other events are ignored
        QCOMPARE(tray.popUps, 0);
        tray.handler(QStringLiteral("click"));
        QVERIFY(app.window()->isVisible());
        tray.handler(QStringLiteral("right-click"));
        QCOMPARE(tray.popUps, 1);

        // Hide, show and then the last menu entry: only after that last entry is the window hidden
        // again.
        QVERIFY(tray.trigger(QStringLiteral("يوشۇرۇش")));
        QVERIFY(tray.trigger(QStringLiteral("كۆرسىتىش")));
        QVERIFY(app.window()->isVisible());
        QVERIFY(tray.trigger(QStringLiteral("چىكىنىش")));
        QVERIFY(!app.window()->isVisible());
    }

    // For each page entry: its label, the route it must open, the menu index the home provider
    // must then report, and which side-menu entry must be highlighted.
    void trayPageEntriesOpenTheirPageOnAHiddenWindow_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("menuIndex");
        QTest::addColumn<int>("highlighted"); // -1: none
        QTest::newRow("user manual") << QStringLiteral("ئىشلىتىش قوللانمىسى") << QStringLiteral("manual") << 2 << 1;
        QTest::newRow("agency") << QStringLiteral("ۋاكالەتچىلىك") << QStringLiteral("agent") << 4 << 3;
        QTest::newRow("settings") << QStringLiteral("تەڭشەك") << QStringLiteral("settings") << 6 << -1;
    }

    // Starting from a full-window screen with the window hidden, a page entry must show the
    // window, open its route, set the home menu index and rebuild the navigation shell with only
    // the expected side entry highlighted.
    void trayPageEntriesOpenTheirPageOnAHiddenWindow()
    {
        QFETCH(QString, label);
        QFETCH(QString, route);
        QFETCH(int, menuIndex);
        QFETCH(int, highlighted);
        FakeRegistrar registrar;
        ShellRoot& app = start(&registrar);
        initSystemTray(&registrar, app.context().shell, assetsDir());
        // From a full-window screen, with the window hidden in the tray.
        QVERIFY(app.router()->go(QStringLiteral("ranking")));
        app.context().shell->hide();
        QVERIFY(!app.window()->isVisible());

        QVERIFY(registrar.tray.trigger(label));
        QVERIFY(app.window()->isVisible());
        QCOMPARE(app.router()->current().name, route);
        QCOMPARE(app.providers()->home()->menuIndex(), menuIndex);
        NavigationPage* shell = app.shell();
        QVERIFY(shell);
        // Every entry is checked, so at most one may be highlighted, and none for the settings
        // row.
        for (int i = 0; i < shell->menuEntries().size(); ++i)
            QCOMPARE(shell->menuEntries().at(i)->isHighlighted(), i == highlighted);
        // The shell stays whole and usable.
        click(shell->menuEntries().at(0));
        QCOMPARE(app.router()->current().name, QStringLiteral("home"));
    }

    // Here there is no ShellRoot, so no navigation context exists; the page entry must still be
    // found and show the window, and must not create a context.
    void trayPageEntryBeforeTheRootDoesNothing()
    {
        QWidget window;
        WindowShell shell(nullptr, &window);
        shell.markFirstFrameDrawn();
        FakeRegistrar registrar;
        initSystemTray(&registrar, &shell, assetsDir());
        QVERIFY(!NavigationKey::currentContext());
        QVERIFY(registrar.tray.trigger(QStringLiteral("ئىشلىتىش قوللانمىسى")));
        QVERIFY(window.isVisible()); // shown, and nothing else happened
        QVERIFY(!NavigationKey::currentContext());
    }

    // With no registrar, initSystemTray must return without touching the window, which was never
    // shown and stays hidden.
    void noTrayPluginMeansNoTray()
    {
        QWidget window;
        WindowShell shell(nullptr, &window);
        initSystemTray(nullptr, &shell, assetsDir()); // must simply return
        QVERIFY(!window.isVisible());
    }

    // Rows give a time as nanoseconds since the Unix epoch, a clock sequence, a node and the exact
    // text make must produce from them.
    void timeUuidsCarryTimeVersionAndVariant_data()
    {
        QTest::addColumn<qint64>("unixNanoseconds");
        QTest::addColumn<int>("clockSequence");
        QTest::addColumn<quint64>("node");
        QTest::addColumn<QString>("text");
        // At the Unix epoch the timestamp is exactly the Gregorian offset 0x01B21DD213814000.
        QTest::newRow("unix epoch") << qint64(0) << 0 << quint64(0)
                                    << QStringLiteral("{13814000-1dd2-11b2-8000-010000000000}");
        // 2026-12-16 00:00:00 UTC, clock sequence 0x3fff (all 14 bits), a node with its multicast bit clear.
        QTest::newRow("2026") << qint64(1797379200) * 1000000000 << 0x3FFF << quint64(0x00AABBCCDDEE)
                              << QStringLiteral("{a2ee8000-f8e3-11f1-bfff-01aabbccddee}");
        // Bits beyond 14 and 48 are dropped.
        QTest::newRow("overlong inputs") << qint64(100) << 0xFFFF << quint64(0xFFFF123456789ABC)
                                         << QStringLiteral("{13814001-1dd2-11b2-bfff-133456789abc}");
    }

    // The nanoseconds are cast to the system clock's own duration before building the time point,
    // then make is checked for its text, version, variant and timestamp.
    void timeUuidsCarryTimeVersionAndVariant()
    {
        QFETCH(qint64, unixNanoseconds);
        QFETCH(int, clockSequence);
        QFETCH(quint64, node);
        QFETCH(QString, text);
        const std::chrono::system_clock::time_point time{
            std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(unixNanoseconds))};
        const QUuid uuid = TimeUuid::make(time, std::uint16_t(clockSequence), node);
        QCOMPARE(uuid.toString(), text);
        QCOMPARE(uuid.version(), QUuid::Time);
        QCOMPARE(uuid.variant(), QUuid::DCE);
        // The timestamp counts 100-nanosecond steps from the Gregorian offset; the 100 nanoseconds
        // of the overlong row give one step, so its timestamp is the offset plus 1.
        QCOMPARE(TimeUuid::timestampOf(uuid), TimeUuid::GregorianOffset + std::uint64_t(unixNanoseconds / 100));
        // data4[2] is the first node byte. Every row's node has the low bit of that byte clear, so
        // make itself must set it.
        QVERIFY(uuid.data4[2] & 0x01); // multicast bit of the node
    }

    // Two fresh identities must differ, and their timestamps must lie between the clock readings
    // taken before and after; a random UUID from QUuid::createUuid must give a timestamp of 0.
    void freshTimeUuidsAreNowAndDistinct()
    {
        const auto before = std::chrono::system_clock::now();
        const QUuid a = TimeUuid::create();
        const QUuid b = TimeUuid::create();
        const auto after = std::chrono::system_clock::now();
        QVERIFY(a != b);
        // The same conversion the test above checks: nanoseconds since the epoch divided by 100,
        // plus the Gregorian offset.
        const auto ticks = [](std::chrono::system_clock::time_point t) {
            return TimeUuid::GregorianOffset +
                   std::uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count() /
                                 100);
        };
        QVERIFY(TimeUuid::timestampOf(a) >= ticks(before));
        QVERIFY(TimeUuid::timestampOf(b) <= ticks(after));
        QCOMPARE(TimeUuid::timestampOf(QUuid::createUuid()), std::uint64_t(0));
    }
};

QTEST_MAIN(TestWindowFrame)
#include "tst_window_frame.moc"
