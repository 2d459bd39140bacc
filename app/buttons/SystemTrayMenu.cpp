#include "SystemTrayMenu.h"

#include "provider/HomeProvider.h"
#include "provider/ProviderRegistry.h"
#include "router/AppContext.h"
#include "router/NavigationKey.h"
#include "router/Router.h"
#include "services/TimeUuid.h"
#include "widgets/WindowShell.h"

#include <kelvatra/PluginRegistrar.h>
#include <kelvatra/TrayPlugin.h>

#include <QDir>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcTray, "kelvatra.tray")

namespace {
const QString TrayTitle = QStringLiteral("Tembir");

QString picture(const QString& assetsDir, const QString& relative)
{
    return QDir(assetsDir).filePath(relative);
}

// A page entry: shows the window when hidden, selects the side-menu position and goes to the route.
std::function<void()> openPage(QPointer<WindowShell> shell, int position, const QString& route)
{
    return [shell, position, route] {
        if (shell && !shell->isVisible())
            shell->show();
        AppContext* context = NavigationKey::currentContext();
        if (!context || !context->providers || !context->router)
            return; // the root is not built (or gone): nothing to open
        context->providers->home()->setSubject(position);
        context->router->go(route);
    };
}
} // namespace

void initSystemTray(kelvatra::PluginRegistrar* plugins, WindowShell* shell, const QString& assetsDir)
{
    // 1. The tray icon object.
    QObject* plugin = plugins ? plugins->plugin(QString::fromLatin1(kelvatra::PluginNames::SystemTray)) : nullptr;
    auto* tray = qobject_cast<kelvatra::TrayPlugin*>(plugin);
    if (!tray) {
        qCWarning(lcTray) << "no system-tray plugin; the program runs without a tray icon";
        return;
    }
    const QPointer<WindowShell> window(shell);

    // 2. Picture, title, no tooltip, and an identity made afresh at every start.
    tray->initIcon(picture(assetsDir, QStringLiteral("images/image/app_icon.ico")), TrayTitle, QString(),
                   TimeUuid::create());

    // 3. The menu; its texts are Uyghur in both interface languages.
    const auto separator = [] {
        kelvatra::TrayMenuEntry entry;
        entry.isSeparator = true;
        return entry;
    };
    const auto item = [](const QString& label, const QString& icon, std::function<void()> action) {
        kelvatra::TrayMenuEntry entry;
        entry.label = label;
        entry.iconPath = icon;
        entry.action = std::move(action);
        return entry;
    };
    QList<kelvatra::TrayMenuEntry> entries;
    entries.append(item(QStringLiteral("كۆرسىتىش"), QString(), [window] {
        if (window)
            window->show();
    }));
    entries.append(separator());
    entries.append(item(QStringLiteral("ئىشلىتىش قوللانمىسى"),
                        picture(assetsDir, QStringLiteral("images/tray/book.bmp")),
                        openPage(window, 1, QStringLiteral("manual"))));
    entries.append(item(QStringLiteral("ۋاكالەتچىلىك"), picture(assetsDir, QStringLiteral("images/tray/agent.bmp")),
                        openPage(window, 3, QStringLiteral("agent"))));
    entries.append(item(QStringLiteral("تەڭشەك"), picture(assetsDir, QStringLiteral("images/tray/settings.bmp")),
                        openPage(window, 5, QStringLiteral("settings"))));
    entries.append(separator());
    entries.append(item(QStringLiteral("يوشۇرۇش"), QString(), [window] {
        if (window)
            window->hide();
    }));
    entries.append(item(QStringLiteral("چىكىنىش"), QString(), [window] {
        if (window)
            window->close();
    }));
    tray->setContextMenu(entries);

    // 4. A click on the icon shows the window, a right click opens the menu; other events are ignored.
    tray->setEventHandler([window, tray](const QString& event) {
        if (event == QLatin1String("click")) {
            if (window)
                window->show();
        } else if (event == QLatin1String("right-click")) {
            tray->popUpContextMenu();
        }
    });
}
