// The main shell as a learner meets it: first run and the licence-type dialog, the language switch, the title
// bar's boxes, the side menu and the user panel, against the sample backend over HTTPS on loopback.

#include "BackendProcess.h"
#include "ShellTestSupport.h"

#include "buttons/WindowButton.h"
#include "buttons/WindowButtons.h"
#include "main/Routes.h"
#include "model/JsonNumber.h"
#include "pages/home/DashboardCard.h"
#include "pages/home/HomePage.h"
#include "pages/home/SubjectTab.h"
#include "pages/navigation/CarTypeCell.h"
#include "pages/navigation/CarTypeDialog.h"
#include "pages/navigation/DialogCloseButton.h"
#include "pages/navigation/LanguageMenu.h"
#include "pages/navigation/SideMenuEntry.h"
#include "pages/navigation/TitleBarBox.h"
#include "pages/placeholder/PlaceholderPage.h"
#include "panels/BackButton.h"
#include "panels/HeaderTitle.h"
#include "provider/HomeProvider.h"
#include "provider/LanguageProvider.h"
#include "provider/SettingsProvider.h"
#include "provider/UserProvider.h"
#include "services/DeviceInfoServices.h"
#include "services/ExamServices.h"
#include "services/HttpsManager.h"
#include "services/StoreKeys.h"
#include "widgets/MoveArea.h"
#include "widgets/NetworkImage.h"
#include "widgets/Palette.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

using kelvatra::test::BackendProcess;
using namespace shell_test;

namespace {
// The licence-type box's Uyghur label on its own; once home data arrives the box reads this label,
// a space, then the car's Uyghur title.
const QString CarLabelUy = QStringLiteral("ماشىنا تىپى :");

// Empty when no object is stored under the car key; otherwise whatever JsonNumber::integerOf makes
// of the id field, with a null Json passed when the field is absent.
std::optional<qint64> storedCarId()
{
    const Json car = Storage::getData(StoreKeys::Car);
    return car.is_object() ? JsonNumber::integerOf(car.value("id", Json())) : std::nullopt;
}

// Writes a car record of the shape the shell reads back. Calling it before start() gives the shell
// a stored type, so no licence-type dialog opens.
void storeCar(qint64 id, const char* name, const char* uyTitle, const char* zhTitle)
{
    Json car = Json::object();
    car["id"] = id;
    car["name"] = name;
    car["uy_title"] = uyTitle;
    car["zh_title"] = zhTitle;
    car["pass"] = 90;
    Storage::setData(StoreKeys::Car, car);
}

// Looks through car cells first, then licence cells, and returns the first whose record id
// matches, or null.
CarTypeCell* cellWithId(CarTypeDialog* dialog, qint64 id)
{
    for (CarTypeCell* cell : dialog->carCells() + dialog->licenseCells()) {
        if (cell->record().id == id)
            return cell;
    }
    return nullptr;
}

// Side-menu labels in display order, compared against each language's expected list.
QStringList menuTexts(NavigationPage* shell)
{
    QStringList texts;
    for (SideMenuEntry* entry : shell->menuEntries())
        texts << entry->text();
    return texts;
}

// Indices of every highlighted entry; the tests expect exactly one, such as {0} on home, or none
// on the settings page.
QList<int> highlighted(NavigationPage* shell)
{
    QList<int> positions;
    for (int i = 0; i < shell->menuEntries().size(); ++i) {
        if (shell->menuEntries().at(i)->isHighlighted())
            positions << i;
    }
    return positions;
}
} // namespace

// One backend serves the whole test program and is started in initTestCase. Each test function
// gets a fresh store folder from init(), and builds its root only when it calls start().
class TestNavigation : public QObject
{
    Q_OBJECT

private:
    // Started once; reset() in init() must succeed before every test function.
    BackendProcess m_backend;
    std::unique_ptr<QTemporaryDir> m_dir;
    // Null until a test calls start(); cleanup() destroys it before the store closes.
    std::unique_ptr<ShellRoot> m_app;

    QStringList requestedTargets(const QString& endpoint) { return m_backend.requestedTargets(endpoint); }
    QStringList requestedEndpoints() { return m_backend.requestedEndpoints(); }

    // Destroys any earlier root when it builds the new one; returns the new root.
    ShellRoot& start()
    {
        m_app = std::make_unique<ShellRoot>();
        return *m_app;
    }

    // First run up to the open licence-type dialog.
    CarTypeDialog* firstRunDialog()
    {
        start();
        CarTypeDialog* dialog = nullptr;
        // 15 s covers the first home request plus the panel's opening animation, since openPanel
        // returns null while the overlay is still animating.
        const bool opened = QTest::qWaitFor([&] { return (dialog = openPanel<CarTypeDialog>()) != nullptr; }, 15000);
        return opened ? dialog : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The backend's error text becomes the failure message.
        QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString()));
        // Points the HTTP client at the backend's base URL, with its auth value and CA file,
        // before any root exists.
        HttpsManager::configure(
            {m_backend.baseUrl().toString(), QString::fromLatin1(m_backend.authValue()), m_backend.caFile()});
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(Storage::open(m_dir->path()));
        // Runs after the store opens, before the test starts a root.
        QVERIFY(m_backend.reset());
    }

    void cleanup()
    {
        // The root goes first so its dialogs begin closing while the store is still open.
        m_app.reset();
        // Overlays may finish closing only after further event-loop turns, so this waits rather
        // than checks once.
        QTRY_VERIFY(DialogOverlay::openDialogs().isEmpty());
        // The store closes before its folder is deleted.
        Storage::close();
        m_dir.reset();
    }

    void firstRunAsksForTheLicenceTypeOnceTheHomeDataArrived()
    {
        // The home answer is held back: the dialog must wait for it.
        QVERIFY(m_backend.setFault(QStringLiteral("home"), QStringLiteral("delay"), 1500, 1));
        start();
        // The request has gone out but its 1500 ms delayed answer has not come back, so no dialog
        // may be open yet.
        QTRY_COMPARE(requestedTargets(QStringLiteral("home")).size(), 1);
        QVERIFY(DialogOverlay::openDialogs().isEmpty());

        CarTypeDialog* dialog = nullptr;
        // The 15 s timeout leaves room for the delayed answer plus the opening animation.
        QTRY_VERIFY_WITH_TIMEOUT((dialog = openPanel<CarTypeDialog>()) != nullptr, 15000);
        HomeProvider* home = m_app->providers()->home();
        QVERIFY(home->hasHomeData());
        // One cell per car and per licence in the home data.
        QCOMPARE(dialog->carCells().size(), home->carList().size());
        QCOMPARE(dialog->licenseCells().size(), home->licenseList().size());
        QVERIFY(!dialog->carCells().isEmpty());

        // The first licence type offered is stored and already the highlighted pending choice.
        const qint64 first = home->carList().first().id.value();
        // The first car is stored before the learner picks anything.
        QCOMPARE(storedCarId(), first);
        QVERIFY(dialog->carCells().first()->isPending());
        QCOMPARE(dialog->carCells().first()->cardColor(), Palette::Pending);
        // mid(1) skips the first car cell; the cell title goes into the failure message.
        for (CarTypeCell* cell : dialog->carCells().mid(1) + dialog->licenseCells())
            QVERIFY2(!cell->isPending(), qPrintable(cell->title()));
        QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("پىراۋا تۈرىنى تاللاڭ"));
        QCOMPARE(dialog->carCells().first()->title(), home->carList().first().uyTitle.value());
        // The panel is the design's 760 x 550, in the middle of the window.
        DialogOverlay* overlay = DialogOverlay::topmost();
        // Design size of the panel, centred on the window.
        QCOMPARE(overlay->panelGeometry().size(), QSize(760, 550));
        QCOMPARE(overlay->panelGeometry().center(), m_app->window()->rect().center());
    }

    void closingWithoutConfirmingKeepsTheStoredType_data()
    {
        QTest::addColumn<QString>("how");
        // Three ways out that must all leave the stored type alone.
        QTest::newRow("close button") << QStringLiteral("close");
        QTest::newRow("click outside") << QStringLiteral("outside");
        QTest::newRow("escape") << QStringLiteral("escape");
    }

    void closingWithoutConfirmingKeepsTheStoredType()
    {
        QFETCH(QString, how);
        CarTypeDialog* dialog = firstRunDialog();
        QVERIFY(dialog);
        const std::optional<qint64> before = storedCarId();
        QVERIFY(before);
        const QString boxBefore = m_app->shell()->carTypeBox()->text();

        // A tap on a qualification licence makes it the pending choice: highlighted, nothing stored.
        CarTypeCell* licence = dialog->licenseCells().value(1);
        // value(1) is a default null when fewer than two licences exist, so this guards the click.
        QVERIFY(licence);
        click(licence);
        QVERIFY(licence->isPending());
        QVERIFY(!dialog->carCells().first()->isPending());
        // A pending choice is only highlighted; the store keeps the earlier type.
        QCOMPARE(storedCarId(), before);

        DialogOverlay* overlay = DialogOverlay::topmost();
        // Connected before closing so the one closed() signal is counted.
        QSignalSpy closed(overlay, &DialogOverlay::closed);
        if (how == QLatin1String("close"))
            click(dialog->closeButton());
        else if (how == QLatin1String("outside"))
            QTest::mouseClick(overlay, Qt::LeftButton, Qt::NoModifier, QPoint(8, overlay->height() - 8));
        else
            QTest::keyClick(overlay, Qt::Key_Escape);
        // Emitted exactly once, whichever way was used.
        QCOMPARE(closed.count(), 1);
        QTRY_VERIFY(DialogOverlay::openDialogs().isEmpty());
        QCOMPARE(storedCarId(), before);
        QCOMPARE(m_app->shell()->carTypeBox()->text(), boxBefore);
        // No second home request, since nothing changed.
        QCOMPARE(requestedTargets(QStringLiteral("home")).size(), 1);
    }

    void clicksOnThePanelItselfDoNotCloseTheDialog()
    {
        CarTypeDialog* dialog = firstRunDialog();
        QVERIFY(dialog);
        // The panel's empty surface and its title.
        QTest::mouseClick(dialog, Qt::LeftButton, Qt::NoModifier, QPoint(dialog->width() / 2, dialog->height() - 4));
        click(dialog->titleLabel());
        // Gives a close that was wrongly started 50 ms to show.
        QTest::qWait(50);
        QCOMPARE(DialogOverlay::openDialogs().size(), 1);
    }

    void confirmingStoresThePendingChoiceAndReloads()
    {
        CarTypeDialog* dialog = firstRunDialog();
        QVERIFY(dialog);
        HomeProvider* home = m_app->providers()->home();
        // value(2) is a default with no id when fewer than three cars exist; the next check
        // catches that.
        const CarItemModel third = home->carList().value(2);
        QVERIFY(third.id);
        click(cellWithId(dialog, *third.id));
        QVERIFY(cellWithId(dialog, *third.id)->isPending());

        // Confirming is what stores the pending choice and closes the dialog.
        click(dialog->confirmButton());
        QTRY_VERIFY(DialogOverlay::openDialogs().isEmpty());
        QCOMPARE(storedCarId(), third.id);
        // The home data is loaded again for the new type, and the box names it.
        QTRY_COMPARE(requestedTargets(QStringLiteral("home")).size(), 2);
        // The second request carries the new type as a car=<id> query item; the full target goes
        // into the failure message.
        QVERIFY2(requestedTargets(QStringLiteral("home")).last().contains(QStringLiteral("car=%1").arg(*third.id)),
                 qPrintable(requestedTargets(QStringLiteral("home")).last()));
        // Label, a space, then the chosen car's Uyghur title.
        QTRY_COMPARE(m_app->shell()->carTypeBox()->text(), CarLabelUy + QLatin1Char(' ') + third.uyTitle.value());
        QCOMPARE(home->carModel().id, third.id);
    }

    void aStoredTypeOpensNoDialogAndLeavingTheShellLoadsAgain()
    {
        storeCar(2, "C2", "C2 ئاپتوماتىك كىچىك ماشىنا", "C2 小型自动挡汽车");
        ShellRoot& app = start();
        QTRY_VERIFY(app.providers()->home()->hasHomeData());
        // Waits one animation length plus 100 ms so a dialog that had started opening would be
        // counted.
        QTest::qWait(DialogOverlay::AnimationMs + 100);
        QVERIFY(DialogOverlay::openDialogs().isEmpty());
        QCOMPARE(storedCarId(), 2);
        // The first home request already carries the stored id 2.
        QVERIFY(requestedTargets(QStringLiteral("home")).first().contains(QStringLiteral("car=2")));

        // A full-window screen removes the shell; coming back builds it again and loads the home data again.
        QPointer<NavigationPage> first = app.shell();
        // ranking is a full-window screen, so no shell stays current.
        QVERIFY(app.router()->go(QStringLiteral("ranking")));
        QVERIFY(!app.router()->currentShell());
        // The QPointer goes null once the old shell is deleted; deletion may be deferred, hence
        // the retry.
        QTRY_VERIFY(!first);
        QVERIFY(app.router()->go(QStringLiteral("home")));
        QVERIFY(app.shell());
        // A rebuilt shell loads home data again: two requests in all.
        QTRY_COMPARE(requestedTargets(QStringLiteral("home")).size(), 2);
        QTest::qWait(DialogOverlay::AnimationMs + 100);
        QVERIFY(DialogOverlay::openDialogs().isEmpty());
    }

    // value is the status or code for the first two rows, the delay in ms for the slow row, and
    // unused (zero) for the others.
    void theLicenceTypeBoxShowsOnlyItsLabelUntilHomeDataArrives_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("value");
        QTest::newRow("HTTP 500") << QStringLiteral("status") << 500;
        QTest::newRow("code 500") << QStringLiteral("code") << 500;
        QTest::newRow("broken JSON") << QStringLiteral("truncated") << 0;
        QTest::newRow("wrong types") << QStringLiteral("wrong-types") << 0;
        QTest::newRow("slow answer") << QStringLiteral("delay") << 1500;
    }

    void theLicenceTypeBoxShowsOnlyItsLabelUntilHomeDataArrives()
    {
        QFETCH(QString, kind);
        QFETCH(int, value);
        storeCar(2, "C2", "C2 ئاپتوماتىك كىچىك ماشىنا", "C2 小型自动挡汽车");
        // One home answer is broken or held back as the row says.
        QVERIFY(m_backend.setFault(QStringLiteral("home"), kind, value, 1));
        ShellRoot& app = start();
        QTRY_COMPARE(requestedTargets(QStringLiteral("home")).size(), 1);
        // Gives the faulty or late answer 300 ms to arrive and be handled.
        QTest::qWait(300);
        // Without usable home data the box shows only its label, not a stale or empty title.
        QCOMPARE(app.shell()->carTypeBox()->text(), CarLabelUy);
        // The side menu and the title bar stay usable.
        QCOMPARE(menuTexts(app.shell()).first(), QStringLiteral("ئۈگۈنۈش"));

        // Only the non-delay rows ask again; the delayed answer arrives by itself.
        if (kind != QLatin1String("delay"))
            app.providers()->home()->getHomeData(); // the next answer is a good one
        // 10 s covers the 1500 ms delay and the second request.
        QTRY_COMPARE_WITH_TIMEOUT(app.shell()->carTypeBox()->text(),
                                  CarLabelUy + QStringLiteral(" C2 ئاپتوماتىك كىچىك ماشىنا"), 10000);
    }

    void choosingALanguageSwitchesTextsDirectionAndFontWithoutReloading_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QString>("languageBox");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("family");
        // Switching from Uyghur expects Chinese labels, left-to-right layout and the Chinese font.
        QTest::newRow("to Chinese") << QStringLiteral("uy") << LanguageMenu::ChineseEntry << QStringLiteral("zh")
                                    << QStringList{QStringLiteral("学习"), QStringLiteral("使用手册"),
                                                   QStringLiteral("客服"), QStringLiteral("代理"),
                                                   QStringLiteral("关于")}
                                    << QStringLiteral("语言：简体中文") << int(Qt::LeftToRight)
                                    << QStringLiteral("sourceHanSans");
        // Switching from Chinese expects Uyghur labels, right-to-left layout and the Uyghur font.
        QTest::newRow("back to Uyghur") << QStringLiteral("zh") << LanguageMenu::UyghurEntry << QStringLiteral("uy")
                                        << QStringList{QStringLiteral("ئۈگۈنۈش"), QStringLiteral("ئىشلىتىش قوللانمىسى"),
                                                       QStringLiteral("مۇلازىمەت"), QStringLiteral("ۋاكالەتچىلىك"),
                                                       QStringLiteral("سىستىما ھەققىدە")}
                                        << QStringLiteral("تىلى : ئۇيغۇرچە") << int(Qt::RightToLeft)
                                        << QStringLiteral("ukijekran");
    }

    void choosingALanguageSwitchesTextsDirectionAndFontWithoutReloading()
    {
        QFETCH(QString, from);
        QFETCH(QString, entry);
        QFETCH(QString, stored);
        QFETCH(QStringList, menu);
        QFETCH(QString, languageBox);
        QFETCH(int, direction);
        QFETCH(QString, family);
        storeCar(1, "C1", "C1 كىچىك ماشىنا", "C1 小型汽车");
        // The starting language is stored before the root is built.
        Storage::setData(StoreKeys::Lang, JsonText::fromQString(from));
        ShellRoot& app = start();
        QTRY_VERIFY(app.providers()->home()->hasHomeData());
        NavigationPage* shell = app.shell();
        // Baseline count; the switch must add no home request.
        const int homeRequests = int(requestedTargets(QStringLiteral("home")).size());

        // A click on the language box (the press opens the menu, the release must not close it).
        click(shell->languageBox());
        // The menu must exist and be visible; it is built only when the box is clicked.
        QTRY_VERIFY(shell->languageMenu() && shell->languageMenu()->isVisible());
        LanguageMenu* popup = shell->languageMenu();
        // Each language in its own font whatever the interface language, just below the box.
        QCOMPARE(popup->uyghurButton()->font().family(), QStringLiteral("ukijekran"));
        QCOMPARE(popup->chineseButton()->font().family(), QStringLiteral("sourceHanSans"));
        QCOMPARE(popup->uyghurButton()->height(), 48);
        // Global position of the box's bottom-left corner.
        const QPoint boxBottom = shell->languageBox()->mapToGlobal(QPoint(0, shell->languageBox()->height()));
        QVERIFY(popup->geometry().top() >= boxBottom.y());
        // The popup starts at or below the box's bottom, with a gap under 12 px.
        QVERIFY(popup->geometry().top() - boxBottom.y() < 12);

        click(entry == LanguageMenu::ChineseEntry ? popup->chineseButton() : popup->uyghurButton());
        // The menu pointer goes null once the menu has closed.
        QTRY_VERIFY(!shell->languageMenu());
        QCOMPARE(Storage::getData(StoreKeys::Lang), Json(stored.toStdString()));
        QCOMPARE(menuTexts(shell), menu);
        QCOMPARE(shell->languageBox()->text(), languageBox);
        QCOMPARE(int(app.root()->layoutDirection()), direction);
        QCOMPARE(app.providers()->settings()->fontFamily(), family);
        // The side menu stands on the leading side; the title bar keeps its left-to-right order.
        QWidget* side = shell->menuEntries().first()->parentWidget();
        QWidget* area = app.router()->currentPage()->parentWidget();
        // Left-to-right puts the side menu wholly left of the page area; right-to-left puts it
        // wholly right.
        if (direction == int(Qt::LeftToRight))
            QVERIFY(side->geometry().right() < area->geometry().left());
        else
            QVERIFY(side->geometry().left() > area->geometry().right());
        // Holds in both directions: the title bar is not mirrored.
        QVERIFY(shell->languageBox()->mapTo(shell, QPoint()).x() < shell->carTypeBox()->mapTo(shell, QPoint()).x());
        // The box names the licence type in the new language; the home data is not loaded again.
        QVERIFY2(shell->carTypeBox()->text().endsWith(
                     stored == QLatin1String("zh") ? QStringLiteral("C1 小型汽车") : QStringLiteral("C1 كىچىك ماشىنا")),
                 qPrintable(shell->carTypeBox()->text()));
        // Whatever the switch sent has been answered.
        QTRY_COMPARE(HttpsManager::pendingCount(), 0);
        // The language switch reuses the loaded home data.
        QCOMPARE(requestedTargets(QStringLiteral("home")).size(), homeRequests);
    }

    // Every route of the table leads to a screen with a visible way back and working window buttons; a screen not
    // built yet says so in the interface language. Each row goes there, goes back, comes again and closes the
    // program with the window's own close button.
    void everyRouteHasAWayBackAndWorkingWindowButtons_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("lang");
        // The table as the program fills it.
        AppContext context;
        Router table(context);
        registerRoutes(table);
        // Guards against an empty table, which would give a data set with no rows.
        QVERIFY(!table.shellPageNames().isEmpty() && !table.routeNames().isEmpty());
        // One row per language for every shell page and every full-window route.
        for (const char* lang : {"uy", "zh"}) {
            for (const QString& name : table.shellPageNames() + table.routeNames())
                QTest::addRow("%s %s", lang, qPrintable(name)) << name << QString::fromLatin1(lang);
        }
    }

    void everyRouteHasAWayBackAndWorkingWindowButtons()
    {
        QFETCH(QString, route);
        QFETCH(QString, lang);
        storeCar(1, "C1", "C1 كىچىك ماشىنا", "C1 小型汽车");
        // Stored language, a stored car so no dialog opens, and an exam type, before the root is
        // built.
        Storage::setData(StoreKeys::Lang, JsonText::fromQString(lang));
        Storage::setData(StoreKeys::ExamType, "practice");
        ShellRoot& app = start();
        // The entry sets the stored language before the root stands; here the test does.
        app.providers()->language()->setLocale(lang == QLatin1String("zh") ? QStringLiteral("zh")
                                                                           : QStringLiteral("uz"));
        Router* router = app.router();
        // Routes that need parameters get them: exam, webview and video_detail; every other route
        // gets none.
        const RouteParams params =
            route == QLatin1String("exam")
                ? RouteParams{{QStringLiteral("suject"), QStringLiteral("1")}, {QStringLiteral("source"), QVariant()}}
            : route == QLatin1String("webview")
                ? RouteParams{{QStringLiteral("url"), QStringLiteral("https://127.0.0.1/")}}
            : route == QLatin1String("video_detail") ? RouteParams{{QStringLiteral("id"), QStringLiteral("1")}}
                                                     : RouteParams{};
        QWidget* window = app.window();
        // Visit 0 checks the way back; visit 1 returns to the route and checks the window buttons.
        for (int visit = 0; visit < 2; ++visit) {
            // go() must accept the route and its parameters.
            QVERIFY(router->go(route, params));
            QWidget* page = router->currentPage();
            QTRY_VERIFY(page->isVisible());
            // A route not built yet shows the placeholder with its message in the interface
            // language.
            if (!router->isBuilt(route)) {
                auto* placeholder = qobject_cast<PlaceholderPage*>(page);
                QVERIFY(placeholder);
                QVERIFY(placeholder->message()->isVisible());
                QCOMPARE(placeholder->message()->text(),
                         lang == QLatin1String("zh") ? PlaceholderPage::ChineseText : PlaceholderPage::UyghurText);
            }
            WindowButtons* buttons = nullptr;
            // Shell pages go back through the first side-menu entry; full-window screens through
            // their header's back button.
            if (router->isShellPage(route)) {
                NavigationPage* shell = app.shell();
                QVERIFY(shell && shell->isVisible());
                QVERIFY(shell->menuEntries().first()->isVisible());
                buttons = shell->windowButtons();
                QVERIFY(buttons->isVisible());
                if (visit == 0) {
                    click(shell->menuEntries().first());
                    // The first entry leads home, even when the route was already home.
                    QCOMPARE(router->current().name, QStringLiteral("home"));
                }
            } else {
                // A full-window screen removes the shell, so its window buttons come from the
                // shared header.
                QVERIFY(!router->currentShell());
                auto* header = page->findChild<HeaderTitle*>();
                QVERIFY2(header, "a full-window screen without the shared header");
                QVERIFY(header->isVisible() && header->backButton()->isVisible());
                buttons = header->windowButtons();
                QVERIFY(buttons->isVisible());
                if (visit == 0) {
                    click(header->backButton());
                    QCOMPARE(router->current().name, QStringLiteral("home"));
                }
            }
            if (visit == 1) {
                // Through the window, as the pointer would: minimise, show again, then close.
                const auto clickThrough = [window](QWidget* button) {
                    // Clicking through the window handle at the button's mapped point routes the
                    // press through the window, as a real pointer would.
                    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                                      button->mapTo(window, button->rect().center()));
                };
                clickThrough(buttons->minimizeButton());
                // Minimising is asynchronous, hence the retry.
                QTRY_VERIFY(window->isMinimized());
                window->showNormal();
                QTRY_VERIFY(!window->isMinimized());
                // The window must be exposed again before the close click can land.
                QVERIFY(QTest::qWaitForWindowExposed(window));
                clickThrough(buttons->closeButton());
                // The close button hides the window.
                QTRY_VERIFY(!window->isVisible());
            }
        }
    }

    // A full-window screen not built yet also goes back with Escape and Backspace; Alt+F4 closes the program
    // from it, and a location that matches no route shows the same way back.
    void placeholderKeysAndUnknownLocations_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << "/skill" << false;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << int(Qt::NoModifier) << "/skill" << false;
        // Only this row expects the window to close.
        QTest::newRow("Alt+F4") << int(Qt::Key_F4) << int(Qt::AltModifier) << "/skill" << true;
        // A location no route matches still gets a page with the shared header.
        QTest::newRow("unknown location, Escape")
            << int(Qt::Key_Escape) << int(Qt::NoModifier) << "/no_such_page" << false;
    }

    void placeholderKeysAndUnknownLocations()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, location);
        QFETCH(bool, closes);
        storeCar(1, "C1", "C1 كىچىك ماشىنا", "C1 小型汽车");
        ShellRoot& app = start();
        // The keys are checked only while skill is still a placeholder.
        if (location == QLatin1String("/skill") && app.router()->isBuilt(QStringLiteral("skill")))
            QSKIP("the skills screen is built; its own tests cover its keys");
        // goLocation takes a location with a leading slash, unlike go().
        app.router()->goLocation(location);
        QWidget* page = app.router()->currentPage();
        QVERIFY(page->findChild<HeaderTitle*>());
        // The key reaches the page only once it has focus, which may arrive a turn later.
        QTRY_VERIFY(page->hasFocus());
        QTest::keyClick(page, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        if (closes) {
            QTRY_VERIFY(!app.window()->isVisible());
        } else {
            // Escape and Backspace both go back home and keep the window open.
            QCOMPARE(app.router()->current().name, QStringLiteral("home"));
            QVERIFY(app.window()->isVisible());
        }
    }

    // A click on the side-menu entry already shown changes nothing: the home page stays on the subject chosen.
    void choosingTheEntryShownKeepsThePage()
    {
        storeCar(1, "C1", "C1 كىچىك ماشىنا", "C1 小型汽车");
        ShellRoot& app = start();
        NavigationPage* shell = app.shell();
        auto* home = qobject_cast<HomePage*>(app.router()->currentPage());
        QVERIFY(home);
        // Tab index 3 stores subject 4: the stored subject is the index plus one.
        QTest::mouseClick(home->tab(3), Qt::LeftButton);
        QCOMPARE(Storage::getData(StoreKeys::Subject), Json(4));
        click(shell->menuEntries().first());
        // Same page object, not rebuilt.
        QCOMPARE(app.router()->currentPage(), home);
        QCOMPARE(home->currentIndex(), 3);
        QCOMPARE(Storage::getData(StoreKeys::Subject), Json(4));
        // The home entry stays the only highlighted one.
        QCOMPARE(highlighted(shell), QList<int>{0});
        // Another entry still goes there.
        click(shell->menuEntries().at(1));
        QCOMPARE(app.router()->current().name, QStringLiteral("manual"));
    }

    // Each language keeps its own progress record: after a switch the practice card shows the new one's position.
    void theLanguageSwitchShowsThePositionOfTheNewRecord_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("fromPosition");
        QTest::addColumn<int>("toPosition");
        // The card shows position plus one, so 0 reads "1" and 6 reads "7".
        QTest::newRow("Uyghur to Chinese") << "uy" << 0 << 6;
        QTest::newRow("Chinese to Uyghur") << "zh" << 6 << 0;
    }

    void theLanguageSwitchShowsThePositionOfTheNewRecord()
    {
        QFETCH(QString, from);
        QFETCH(int, fromPosition);
        QFETCH(int, toPosition);
        storeCar(1, "C1", "C1 كىچىك ماشىنا", "C1 小型汽车");
        const QString to = from == QLatin1String("zh") ? QStringLiteral("uy") : QStringLiteral("zh");
        Storage::setData(StoreKeys::Lang, JsonText::fromQString(from));
        Storage::setData(StoreKeys::ExamType, "practice");
        // For each language, writes an eight-question record for C1 subject 1, then sets its
        // practice position.
        for (const auto& [lang, position] : {std::pair{from, fromPosition}, std::pair{to, toPosition}}) {
            ExamServices::setQuestionsStorage(QStringLiteral("C1"), lang, 1, Json::array({1, 2, 3, 4, 5, 6, 7, 8}));
            // The record is read back so only its practice position needs changing before it is
            // stored again.
            std::optional<Json> record = ExamServices::getQuestionsStorage(QStringLiteral("C1"), lang, 1);
            QVERIFY(record);
            (*record)["practice"]["current"] = position;
            // Written straight to the store under the record's own key.
            Storage::setData(ExamServices::questionsKey(QStringLiteral("C1"), lang, 1), *record);
        }
        ShellRoot& app = start();
        // The root does not apply the stored language itself, so the test sets the locale.
        app.providers()->language()->setLocale(from == QLatin1String("zh") ? QStringLiteral("zh")
                                                                           : QStringLiteral("uz"));
        QTRY_VERIFY(app.providers()->home()->hasHomeData());
        auto* home = qobject_cast<HomePage*>(app.router()->currentPage());
        // The practice card is found by its object name in the first tab.
        auto* card = home->tabContent(0)->findChild<DashboardCard*>(QStringLiteral("practiceCard"));
        QVERIFY(card);
        // Position 6 shows "7"; position 0 shows "1".
        QTRY_COMPARE(card->line(2)->text(), QString::number(fromPosition + 1));

        NavigationPage* shell = app.shell();
        click(shell->languageBox());
        QTRY_VERIFY(shell->languageMenu() && shell->languageMenu()->isVisible());
        click(to == QLatin1String("zh") ? shell->languageMenu()->chineseButton()
                                        : shell->languageMenu()->uyghurButton());
        QTRY_VERIFY(!shell->languageMenu());
        // No retry: the card must already show the new record once the menu has closed.
        QCOMPARE(card->line(2)->text(), QString::number(toPosition + 1));
        // The provider holds the raw position, without the plus one.
        QCOMPARE(app.providers()->home()->oneCurrent(), toPosition);
    }

    void onlyThePrimaryMouseButtonOpensTheLanguageMenu()
    {
        storeCar(1, "C1", "C1 كىچىك ماشىنا", "C1 小型汽车");
        ShellRoot& app = start();
        // Neither right nor middle button may open the menu.
        QTest::mouseClick(app.shell()->languageBox(), Qt::RightButton);
        QTest::mouseClick(app.shell()->languageBox(), Qt::MiddleButton);
        // Gives a wrongly opened menu 50 ms to appear.
        QTest::qWait(50);
        QVERIFY(!app.shell()->languageMenu());
    }

    void sideMenuGoesToItsRouteAndHighlightsTheEntry_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("route");
        QTest::newRow("manual") << 1 << QStringLiteral("manual");
        QTest::newRow("customer") << 2 << QStringLiteral("customer");
        QTest::newRow("agent") << 3 << QStringLiteral("agent");
        QTest::newRow("about") << 4 << QStringLiteral("about");
        // Home comes last and goes elsewhere first, so the click changes the route.
        QTest::newRow("home") << 0 << QStringLiteral("home");
    }

    void sideMenuGoesToItsRouteAndHighlightsTheEntry()
    {
        QFETCH(int, position);
        QFETCH(QString, route);
        storeCar(1, "C1", "C1 كىچىك ماشىنا", "C1 小型汽车");
        ShellRoot& app = start();
        NavigationPage* shell = app.shell();
        QCOMPARE(highlighted(shell), QList<int>{0}); // menu index 1 at start
        if (position == 0)
            click(shell->menuEntries().at(2)); // away first, to come back
        click(shell->menuEntries().at(position));
        QCOMPARE(app.router()->current().name, route);
        // The provider's menu index is one-based: about at position 4 gives 5.
        QCOMPARE(app.providers()->home()->menuIndex(), position + 1);
        QCOMPARE(highlighted(shell), QList<int>{position});
        // Moving between shell pages keeps the shell.
        QCOMPARE(app.shell(), shell);
    }

    void theSettingsPositionLeavesTheShellUsable()
    {
        storeCar(1, "C1", "C1 كىچىك ماشىنا", "C1 小型汽车");
        ShellRoot& app = start();
        NavigationPage* shell = app.shell();
        // Subject 5 is set on the provider before settings is opened.
        app.providers()->home()->setSubject(5);
        // settings is a shell page with no side-menu entry, so nothing is highlighted.
        QVERIFY(app.router()->go(QStringLiteral("settings")));
        QCOMPARE(app.shell(), shell);
        QVERIFY(highlighted(shell).isEmpty());
        QVERIFY(shell->titleBar()->isVisible());
        QVERIFY(app.router()->currentPage()->isVisible());

        // Everything still answers: the side menu, the language box, the licence-type box.
        click(shell->menuEntries().at(4));
        QCOMPARE(app.router()->current().name, QStringLiteral("about"));
        QCOMPARE(highlighted(shell), QList<int>{4});
        click(shell->languageBox());
        QTRY_VERIFY(shell->languageMenu());
        // Closed so the next click reaches the licence-type box.
        shell->languageMenu()->close();
        click(shell->carTypeBox());
        QTRY_VERIFY(openPanel<CarTypeDialog>());
    }

    void theTitleBarReadsLeftToRightInUyghur()
    {
        storeCar(1, "C1", "C1 كىچىك ماشىنا", "C1 小型汽车");
        ShellRoot& app = start();
        NavigationPage* shell = app.shell();
        // No language is stored, so the root starts right-to-left in Uyghur.
        QCOMPARE(app.root()->layoutDirection(), Qt::RightToLeft);
        // x positions are taken in shell coordinates so all widgets are compared on one axis.
        const auto x = [shell](QWidget* widget) { return widget->mapTo(shell, QPoint()).x(); };
        QWidget* logo = shell->titleBar()->findChild<QWidget*>(QStringLiteral("logo"));
        QVERIFY(logo);
        // Logo, language box, licence-type box, then window buttons, left to right, despite the
        // right-to-left layout.
        QVERIFY(x(logo) < x(shell->languageBox()));
        QVERIFY(x(shell->languageBox()) < x(shell->carTypeBox()));
        QVERIFY(x(shell->carTypeBox()) < x(shell->windowButtons()));
        // Title-bar height and side-menu width per the design.
        QCOMPARE(shell->titleBar()->height(), 65);
        QCOMPARE(shell->menuEntries().first()->parentWidget()->width(), 190);
        // The window buttons sit at the right end; the side menu on the right, the page area on its left.
        QVERIFY(shell->width() - (x(shell->windowButtons()) + shell->windowButtons()->width()) <= 20);
        // In Uyghur the side menu stands right of the page area.
        QVERIFY(x(shell->menuEntries().first()) > x(app.router()->currentPage()));
    }

    void aLoggedOutLearnerSeesNoUserPanel()
    {
        storeCar(1, "C1", "C1 كىچىك ماشىنا", "C1 小型汽车");
        ShellRoot& app = start();
        QTRY_VERIFY(app.providers()->home()->hasHomeData());
        // Once nothing is pending, any user_info request would already be logged.
        QTRY_COMPARE(HttpsManager::pendingCount(), 0);
        QVERIFY(!app.shell()->userPanel()->isVisible());
        // With no stored user, user_info is never requested.
        QVERIFY(!requestedEndpoints().contains(QStringLiteral("user_info")));
    }

    // Labels never read the backend's text as rich text (a title like <img src=file:///...> would load a local
    // file): every label of the shell, the dashboard, the side panel with the QR codes and the practice screens is
    // plain text, with the learner logged in and the home data shown.
    void labelsShowTheBackendsTextAsPlainText_data()
    {
        QTest::addColumn<QString>("route");
        // Each row shows a screen whose labels carry backend text.
        QTest::newRow("home") << "home";
        QTest::newRow("ranking with the QR panel") << "ranking";
        QTest::newRow("categories") << "cate";
        QTest::newRow("road signs") << "traffic_accident";
    }

    void labelsShowTheBackendsTextAsPlainText()
    {
        QFETCH(QString, route);
        storeCar(1, "C1", "C1 كىچىك ماشىنا", "C1 小型汽车");
        Storage::setData(StoreKeys::UserInfo, Json::object({{"nickname", "old"}}));
        // Telling the backend this machine's signature makes it treat the stored user as logged
        // in.
        QVERIFY(m_backend.scan(DeviceInfoServices::machineSign()));
        ShellRoot& app = start();
        // The user panel appears only after the user record arrives, so this waits up to 10 s.
        QTRY_VERIFY_WITH_TIMEOUT(app.shell()->userPanel()->isVisible(), 10000);
        QTRY_VERIFY(app.providers()->home()->hasHomeData());
        if (route != QLatin1String("home"))
            QVERIFY(app.router()->go(route));
        QTRY_VERIFY(HttpsManager::pendingCount() == 0);
        // A further 100 ms for labels filled from the last answers.
        QTest::qWait(100);
        const QList<QLabel*> labels = app.window()->findChildren<QLabel*>();
        QVERIFY(!labels.isEmpty());
        int withText = 0;
        for (QLabel* label : labels) {
            // The failure message names the label and shows its text.
            QVERIFY2(label->textFormat() == Qt::PlainText,
                     qPrintable(label->objectName() + QStringLiteral(": ") + label->text()));
            withText += label->text().isEmpty() ? 0 : 1;
        }
        // At least one label has text, so the check covered real content.
        QVERIFY(withText > 0);
    }

    void aLoggedInLearnerSeesPictureAndNicknameAfterTheHomeData()
    {
        storeCar(1, "C1", "C1 كىچىك ماشىنا", "C1 小型汽车");
        Json user = Json::object();
        // The stored nickname "old" must give way to the one the backend returns.
        user["nickname"] = "old";
        Storage::setData(StoreKeys::UserInfo, user);
        QVERIFY(m_backend.scan(DeviceInfoServices::machineSign()));
        ShellRoot& app = start();
        NavigationPage* shell = app.shell();
        QTRY_VERIFY_WITH_TIMEOUT(shell->userPanel()->isVisible(), 10000);
        // The nickname comes from the backend's record, not from the store.
        QCOMPARE(shell->nicknameLabel()->text(), QStringLiteral("ئەركىن"));
        QVERIFY(shell->avatar()->isCircle());
        QCOMPARE(shell->avatar()->size(), QSize(70, 70));
        // The picture must load, not just sit in the panel.
        QTRY_COMPARE_WITH_TIMEOUT(shell->avatar()->state(), NetworkImage::State::Ready, 10000);
        // The user record is asked for after the home data, in that order.
        const QStringList endpoints = requestedEndpoints();
        QVERIFY(endpoints.indexOf(QStringLiteral("home")) >= 0);
        // user_info is requested strictly after home.
        QVERIFY(endpoints.indexOf(QStringLiteral("user_info")) > endpoints.indexOf(QStringLiteral("home")));
    }
};

// Builds the application object the widgets need, then runs every private slot in order.
QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
