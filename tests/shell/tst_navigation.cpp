// The main shell as a learner meets it: first run and the licence-type dialog, the language switch, the title
// bar's boxes, the side menu and the user panel, against the sample backend over HTTPS on loopback.

#include "BackendProcess.h"
#include "ShellTestSupport.h"

#include "buttons/WindowButtons.h"
#include "model/JsonNumber.h"
#include "pages/navigation/CarTypeCell.h"
#include "pages/navigation/CarTypeDialog.h"
#include "pages/navigation/DialogCloseButton.h"
#include "pages/navigation/LanguageMenu.h"
#include "pages/navigation/SideMenuEntry.h"
#include "pages/navigation/TitleBarBox.h"
#include "provider/HomeProvider.h"
#include "provider/LanguageProvider.h"
#include "provider/SettingsProvider.h"
#include "provider/UserProvider.h"
#include "services/DeviceInfoServices.h"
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
const QString CarLabelUy = QStringLiteral("ماشىنا تىپى :");

std::optional<qint64> storedCarId()
{
    const Json car = Storage::getData(StoreKeys::Car);
    return car.is_object() ? JsonNumber::integerOf(car.value("id", Json())) : std::nullopt;
}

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

CarTypeCell* cellWithId(CarTypeDialog* dialog, qint64 id)
{
    for (CarTypeCell* cell : dialog->carCells() + dialog->licenseCells()) {
        if (cell->record().id == id)
            return cell;
    }
    return nullptr;
}

QStringList menuTexts(NavigationPage* shell)
{
    QStringList texts;
    for (SideMenuEntry* entry : shell->menuEntries())
        texts << entry->text();
    return texts;
}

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

class TestNavigation : public QObject
{
    Q_OBJECT

private:
    BackendProcess m_backend;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ShellRoot> m_app;

    QStringList requestedTargets(const QString& endpoint) { return m_backend.requestedTargets(endpoint); }
    QStringList requestedEndpoints() { return m_backend.requestedEndpoints(); }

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
        const bool opened = QTest::qWaitFor([&] { return (dialog = openPanel<CarTypeDialog>()) != nullptr; }, 15000);
        return opened ? dialog : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString()));
        HttpsManager::configure(
            {m_backend.baseUrl().toString(), QString::fromLatin1(m_backend.authValue()), m_backend.caFile()});
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(Storage::open(m_dir->path()));
        QVERIFY(m_backend.reset());
    }

    void cleanup()
    {
        m_app.reset();
        QTRY_VERIFY(DialogOverlay::openDialogs().isEmpty());
        Storage::close();
        m_dir.reset();
    }

    void firstRunAsksForTheLicenceTypeOnceTheHomeDataArrived()
    {
        // The home answer is held back: the dialog must wait for it.
        QVERIFY(m_backend.setFault(QStringLiteral("home"), QStringLiteral("delay"), 1500, 1));
        start();
        QTRY_COMPARE(requestedTargets(QStringLiteral("home")).size(), 1);
        QVERIFY(DialogOverlay::openDialogs().isEmpty());

        CarTypeDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = openPanel<CarTypeDialog>()) != nullptr, 15000);
        HomeProvider* home = m_app->providers()->home();
        QVERIFY(home->hasHomeData());
        QCOMPARE(dialog->carCells().size(), home->carList().size());
        QCOMPARE(dialog->licenseCells().size(), home->licenseList().size());
        QVERIFY(!dialog->carCells().isEmpty());

        // The first licence type offered is stored and already the highlighted pending choice.
        const qint64 first = home->carList().first().id.value();
        QCOMPARE(storedCarId(), first);
        QVERIFY(dialog->carCells().first()->isPending());
        QCOMPARE(dialog->carCells().first()->cardColor(), Palette::Pending);
        for (CarTypeCell* cell : dialog->carCells().mid(1) + dialog->licenseCells())
            QVERIFY2(!cell->isPending(), qPrintable(cell->title()));
        QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("پىراۋا تۈرىنى تاللاڭ"));
        QCOMPARE(dialog->carCells().first()->title(), home->carList().first().uyTitle.value());
        // The panel is the design's 760 x 550, in the middle of the window.
        DialogOverlay* overlay = DialogOverlay::topmost();
        QCOMPARE(overlay->panelGeometry().size(), QSize(760, 550));
        QCOMPARE(overlay->panelGeometry().center(), m_app->window()->rect().center());
    }

    void closingWithoutConfirmingKeepsTheStoredType_data()
    {
        QTest::addColumn<QString>("how");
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
        QVERIFY(licence);
        click(licence);
        QVERIFY(licence->isPending());
        QVERIFY(!dialog->carCells().first()->isPending());
        QCOMPARE(storedCarId(), before);

        DialogOverlay* overlay = DialogOverlay::topmost();
        QSignalSpy closed(overlay, &DialogOverlay::closed);
        if (how == QLatin1String("close"))
            click(dialog->closeButton());
        else if (how == QLatin1String("outside"))
            QTest::mouseClick(overlay, Qt::LeftButton, Qt::NoModifier, QPoint(8, overlay->height() - 8));
        else
            QTest::keyClick(overlay, Qt::Key_Escape);
        QCOMPARE(closed.count(), 1);
        QTRY_VERIFY(DialogOverlay::openDialogs().isEmpty());
        QCOMPARE(storedCarId(), before);
        QCOMPARE(m_app->shell()->carTypeBox()->text(), boxBefore);
        QCOMPARE(requestedTargets(QStringLiteral("home")).size(), 1);
    }

    void clicksOnThePanelItselfDoNotCloseTheDialog()
    {
        CarTypeDialog* dialog = firstRunDialog();
        QVERIFY(dialog);
        // The panel's empty surface and its title.
        QTest::mouseClick(dialog, Qt::LeftButton, Qt::NoModifier, QPoint(dialog->width() / 2, dialog->height() - 4));
        click(dialog->titleLabel());
        QTest::qWait(50);
        QCOMPARE(DialogOverlay::openDialogs().size(), 1);
    }

    void confirmingStoresThePendingChoiceAndReloads()
    {
        CarTypeDialog* dialog = firstRunDialog();
        QVERIFY(dialog);
        HomeProvider* home = m_app->providers()->home();
        const CarItemModel third = home->carList().value(2);
        QVERIFY(third.id);
        click(cellWithId(dialog, *third.id));
        QVERIFY(cellWithId(dialog, *third.id)->isPending());

        click(dialog->confirmButton());
        QTRY_VERIFY(DialogOverlay::openDialogs().isEmpty());
        QCOMPARE(storedCarId(), third.id);
        // The home data is loaded again for the new type, and the box names it.
        QTRY_COMPARE(requestedTargets(QStringLiteral("home")).size(), 2);
        QVERIFY2(requestedTargets(QStringLiteral("home")).last().contains(QStringLiteral("car=%1").arg(*third.id)),
                 qPrintable(requestedTargets(QStringLiteral("home")).last()));
        QTRY_COMPARE(m_app->shell()->carTypeBox()->text(), CarLabelUy + QLatin1Char(' ') + third.uyTitle.value());
        QCOMPARE(home->carModel().id, third.id);
    }

    void aStoredTypeOpensNoDialogAndLeavingTheShellLoadsAgain()
    {
        storeCar(2, "C2", "C2 ئاپتوماتىك كىچىك ماشىنا", "C2 小型自动挡汽车");
        ShellRoot& app = start();
        QTRY_VERIFY(app.providers()->home()->hasHomeData());
        QTest::qWait(DialogOverlay::AnimationMs + 100);
        QVERIFY(DialogOverlay::openDialogs().isEmpty());
        QCOMPARE(storedCarId(), 2);
        QVERIFY(requestedTargets(QStringLiteral("home")).first().contains(QStringLiteral("car=2")));

        // A full-window screen removes the shell; coming back builds it again and loads the home data again.
        QPointer<NavigationPage> first = app.shell();
        QVERIFY(app.router()->go(QStringLiteral("ranking")));
        QVERIFY(!app.router()->currentShell());
        QTRY_VERIFY(!first);
        QVERIFY(app.router()->go(QStringLiteral("home")));
        QVERIFY(app.shell());
        QTRY_COMPARE(requestedTargets(QStringLiteral("home")).size(), 2);
        QTest::qWait(DialogOverlay::AnimationMs + 100);
        QVERIFY(DialogOverlay::openDialogs().isEmpty());
    }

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
        QVERIFY(m_backend.setFault(QStringLiteral("home"), kind, value, 1));
        ShellRoot& app = start();
        QTRY_COMPARE(requestedTargets(QStringLiteral("home")).size(), 1);
        QTest::qWait(300);
        QCOMPARE(app.shell()->carTypeBox()->text(), CarLabelUy);
        // The side menu and the title bar stay usable.
        QCOMPARE(menuTexts(app.shell()).first(), QStringLiteral("ئۈگۈنۈش"));

        if (kind != QLatin1String("delay"))
            app.providers()->home()->getHomeData(); // the next answer is a good one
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
        QTest::newRow("to Chinese") << QStringLiteral("uy") << LanguageMenu::ChineseEntry << QStringLiteral("zh")
                                    << QStringList{QStringLiteral("学习"), QStringLiteral("使用手册"),
                                                   QStringLiteral("客服"), QStringLiteral("代理"),
                                                   QStringLiteral("关于")}
                                    << QStringLiteral("语言：简体中文") << int(Qt::LeftToRight)
                                    << QStringLiteral("sourceHanSans");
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
        Storage::setData(StoreKeys::Lang, JsonText::fromQString(from));
        ShellRoot& app = start();
        QTRY_VERIFY(app.providers()->home()->hasHomeData());
        NavigationPage* shell = app.shell();
        const int homeRequests = int(requestedTargets(QStringLiteral("home")).size());

        // A click on the language box (the press opens the menu, the release must not close it).
        click(shell->languageBox());
        QTRY_VERIFY(shell->languageMenu() && shell->languageMenu()->isVisible());
        LanguageMenu* popup = shell->languageMenu();
        // Each language in its own font whatever the interface language, just below the box.
        QCOMPARE(popup->uyghurButton()->font().family(), QStringLiteral("ukijekran"));
        QCOMPARE(popup->chineseButton()->font().family(), QStringLiteral("sourceHanSans"));
        QCOMPARE(popup->uyghurButton()->height(), 48);
        const QPoint boxBottom = shell->languageBox()->mapToGlobal(QPoint(0, shell->languageBox()->height()));
        QVERIFY(popup->geometry().top() >= boxBottom.y());
        QVERIFY(popup->geometry().top() - boxBottom.y() < 12);

        click(entry == LanguageMenu::ChineseEntry ? popup->chineseButton() : popup->uyghurButton());
        QTRY_VERIFY(!shell->languageMenu());
        QCOMPARE(Storage::getData(StoreKeys::Lang), Json(stored.toStdString()));
        QCOMPARE(menuTexts(shell), menu);
        QCOMPARE(shell->languageBox()->text(), languageBox);
        QCOMPARE(int(app.root()->layoutDirection()), direction);
        QCOMPARE(app.providers()->settings()->fontFamily(), family);
        // The side menu stands on the leading side; the title bar keeps its left-to-right order.
        QWidget* side = shell->menuEntries().first()->parentWidget();
        QWidget* area = app.router()->currentPage()->parentWidget();
        if (direction == int(Qt::LeftToRight))
            QVERIFY(side->geometry().right() < area->geometry().left());
        else
            QVERIFY(side->geometry().left() > area->geometry().right());
        QVERIFY(shell->languageBox()->mapTo(shell, QPoint()).x() < shell->carTypeBox()->mapTo(shell, QPoint()).x());
        // The box names the licence type in the new language; the home data is not loaded again.
        QVERIFY2(shell->carTypeBox()->text().endsWith(
                     stored == QLatin1String("zh") ? QStringLiteral("C1 小型汽车") : QStringLiteral("C1 كىچىك ماشىنا")),
                 qPrintable(shell->carTypeBox()->text()));
        // Whatever the switch sent has been answered.
        QTRY_COMPARE(HttpsManager::pendingCount(), 0);
        QCOMPARE(requestedTargets(QStringLiteral("home")).size(), homeRequests);
    }

    void onlyThePrimaryMouseButtonOpensTheLanguageMenu()
    {
        storeCar(1, "C1", "C1 كىچىك ماشىنا", "C1 小型汽车");
        ShellRoot& app = start();
        QTest::mouseClick(app.shell()->languageBox(), Qt::RightButton);
        QTest::mouseClick(app.shell()->languageBox(), Qt::MiddleButton);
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
        app.providers()->home()->setSubject(5);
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
        shell->languageMenu()->close();
        click(shell->carTypeBox());
        QTRY_VERIFY(openPanel<CarTypeDialog>());
    }

    void theTitleBarReadsLeftToRightInUyghur()
    {
        storeCar(1, "C1", "C1 كىچىك ماشىنا", "C1 小型汽车");
        ShellRoot& app = start();
        NavigationPage* shell = app.shell();
        QCOMPARE(app.root()->layoutDirection(), Qt::RightToLeft);
        const auto x = [shell](QWidget* widget) { return widget->mapTo(shell, QPoint()).x(); };
        QWidget* logo = shell->titleBar()->findChild<QWidget*>(QStringLiteral("logo"));
        QVERIFY(logo);
        QVERIFY(x(logo) < x(shell->languageBox()));
        QVERIFY(x(shell->languageBox()) < x(shell->carTypeBox()));
        QVERIFY(x(shell->carTypeBox()) < x(shell->windowButtons()));
        QCOMPARE(shell->titleBar()->height(), 65);
        QCOMPARE(shell->menuEntries().first()->parentWidget()->width(), 190);
        // The window buttons sit at the right end; the side menu on the right, the page area on its left.
        QVERIFY(shell->width() - (x(shell->windowButtons()) + shell->windowButtons()->width()) <= 20);
        QVERIFY(x(shell->menuEntries().first()) > x(app.router()->currentPage()));
    }

    void aLoggedOutLearnerSeesNoUserPanel()
    {
        storeCar(1, "C1", "C1 كىچىك ماشىنا", "C1 小型汽车");
        ShellRoot& app = start();
        QTRY_VERIFY(app.providers()->home()->hasHomeData());
        QTRY_COMPARE(HttpsManager::pendingCount(), 0);
        QVERIFY(!app.shell()->userPanel()->isVisible());
        QVERIFY(!requestedEndpoints().contains(QStringLiteral("user_info")));
    }

    void aLoggedInLearnerSeesPictureAndNicknameAfterTheHomeData()
    {
        storeCar(1, "C1", "C1 كىچىك ماشىنا", "C1 小型汽车");
        Json user = Json::object();
        user["nickname"] = "old";
        Storage::setData(StoreKeys::UserInfo, user);
        QVERIFY(m_backend.scan(DeviceInfoServices::machineSign()));
        ShellRoot& app = start();
        NavigationPage* shell = app.shell();
        QTRY_VERIFY_WITH_TIMEOUT(shell->userPanel()->isVisible(), 10000);
        QCOMPARE(shell->nicknameLabel()->text(), QStringLiteral("ئەركىن"));
        QVERIFY(shell->avatar()->isCircle());
        QCOMPARE(shell->avatar()->size(), QSize(70, 70));
        QTRY_COMPARE_WITH_TIMEOUT(shell->avatar()->state(), NetworkImage::State::Ready, 10000);
        // The user record is asked for after the home data, in that order.
        const QStringList endpoints = requestedEndpoints();
        QVERIFY(endpoints.indexOf(QStringLiteral("home")) >= 0);
        QVERIFY(endpoints.indexOf(QStringLiteral("user_info")) > endpoints.indexOf(QStringLiteral("home")));
    }
};

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
