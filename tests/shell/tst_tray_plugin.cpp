// The tray plugin itself: the menu it builds from the program's entries (texts, pictures, separators, actions)
// and the icon events it reports. Menus and actions work without a tray host; the icon then is not shown.

#include "ShellTestSupport.h"

#include <kelvatra/PluginRegistrar.h>

#include "SystemTrayPlugin.h"
#include "buttons/SystemTrayMenu.h"

#include <QAction>
#include <QMenu>

using namespace shell_test;

namespace {
class PluginRegistrarFor : public kelvatra::PluginRegistrar
{
public:
    SystemTrayPlugin tray;
    QObject* plugin(const QString& name) override
    {
        return name == QLatin1String(kelvatra::PluginNames::SystemTray) ? &tray : nullptr;
    }
    QStringList names() const override { return {QString::fromLatin1(kelvatra::PluginNames::SystemTray)}; }
};
} // namespace

class TestTrayPlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theProgramsMenuBecomesARealMenu()
    {
        QWidget window;
        WindowShell shell(nullptr, &window);
        shell.markFirstFrameDrawn();
        PluginRegistrarFor registrar;
        initSystemTray(&registrar, &shell, assetsDir());

        SystemTrayPlugin& tray = registrar.tray;
        QCOMPARE(tray.title(), QStringLiteral("Tembir"));
        QMenu* menu = tray.menu();
        QVERIFY(menu);
        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), 8);
        QCOMPARE(tray.menuEntryCount(), 8);
        const QList<int> separators{1, 5};
        const QList<int> pictured{2, 3, 4};
        for (int i = 0; i < actions.size(); ++i) {
            QCOMPARE(actions.at(i)->isSeparator(), separators.contains(i));
            QVERIFY(actions.at(i)->isEnabled());
            // The bitmaps load: an entry with a picture has an icon with pixels.
            QCOMPARE(!actions.at(i)->icon().pixmap(16, 16).isNull(), pictured.contains(i));
        }
        QCOMPARE(tray.menuEntryText(2), QStringLiteral("ئىشلىتىش قوللانمىسى"));
        QCOMPARE(tray.menuEntryText(7), QStringLiteral("چىكىنىش"));

        // Triggering an entry runs the program's action: show, then hide.
        tray.triggerMenuEntry(0);
        QVERIFY(window.isVisible());
        tray.triggerMenuEntry(6);
        QVERIFY(!window.isVisible());
        tray.triggerMenuEntry(1); // a separator does nothing
        QVERIFY(!window.isVisible());
    }
};

QTEST_MAIN(TestTrayPlugin)
#include "tst_tray_plugin.moc"
