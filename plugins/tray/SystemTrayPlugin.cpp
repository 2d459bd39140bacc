/*
 * Shows one tray icon and keeps a menu built from entry descriptions, turning icon activations
 * into named events passed to a single handler. Icon and menu are independent: the menu can be
 * built, counted, read and triggered by index whether or not initIcon ran, and popUpContextMenu
 * shows it at the cursor. Events reach the host only through the setEventHandler callback, so
 * those before it is set are dropped.
 */
#include "SystemTrayPlugin.h"

#include <kelvatra/PluginEntry.h>

#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

SystemTrayPlugin::SystemTrayPlugin(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("system_tray"));
}

SystemTrayPlugin::~SystemTrayPlugin()
{
    removeIcon();
    delete m_menu;
}

bool SystemTrayPlugin::initIcon(const QString& iconPath, const QString& title, const QString& toolTip, const QUuid& id)
{
    // Created once; later calls only change the icon, texts and id and show it again.
    if (!m_icon) {
        m_icon = new QSystemTrayIcon(this);
        connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            // Only these three reasons become events; others, such as a middle click, are dropped.
            if (reason == QSystemTrayIcon::Trigger)
                emitEvent(QStringLiteral("click"));
            else if (reason == QSystemTrayIcon::Context)
                emitEvent(QStringLiteral("right-click"));
            else if (reason == QSystemTrayIcon::DoubleClick)
                emitEvent(QStringLiteral("double-click"));
        });
    }
    m_id = id;
    m_title = title;
    m_icon->setIcon(QIcon(iconPath));
    // Qt shows the tool tip as the icon's only text; the title names the icon to the tray host.
    m_icon->setToolTip(toolTip);
    m_icon->setObjectName(title);
    m_icon->show();
    return true;
}

void SystemTrayPlugin::setContextMenu(const QList<kelvatra::TrayMenuEntry>& entries)
{
    // The previous menu and its actions go with it, so their connections to the old callbacks end;
    // the menu has no parent and is deleted here or in the destructor.
    delete m_menu;
    m_menu = new QMenu();
    m_menu->setObjectName(QStringLiteral("trayMenu"));
    for (const auto& entry : entries) {
        if (entry.isSeparator) {
            m_menu->addSeparator();
            continue;
        }
        QAction* action = entry.iconPath.isEmpty() ? m_menu->addAction(entry.label)
                                                   : m_menu->addAction(QIcon(entry.iconPath), entry.label);
        action->setEnabled(entry.enabled);
        if (entry.action)
            connect(action, &QAction::triggered, this, [callback = entry.action] { callback(); });
    }
    if (m_icon)
        m_icon->setContextMenu(nullptr); // popped up by the "right-click" handler instead
}

void SystemTrayPlugin::popUpContextMenu()
{
    if (m_menu)
        m_menu->popup(QCursor::pos());
}

bool SystemTrayPlugin::isAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemTrayPlugin::emitEvent(const QString& name)
{
    if (m_handler)
        m_handler(name);
}

QString SystemTrayPlugin::menuEntryText(int index) const
{
    // Indexes count every action, separators included: entries {A, separator, B} give B index 2.
    if (!m_menu || index < 0 || index >= m_menu->actions().size())
        return {};
    return m_menu->actions().at(index)->text();
}

int SystemTrayPlugin::menuEntryCount() const
{
    return m_menu ? static_cast<int>(m_menu->actions().size()) : 0;
}

void SystemTrayPlugin::triggerMenuEntry(int index)
{
    if (!m_menu || index < 0 || index >= m_menu->actions().size())
        return;
    QAction* action = m_menu->actions().at(index);
    // A separator or a disabled entry at the index does nothing.
    if (!action->isSeparator() && action->isEnabled())
        action->trigger();
}

void SystemTrayPlugin::removeIcon()
{
    if (m_icon) {
        m_icon->hide();
        delete m_icon;
        m_icon = nullptr;
    }
}

extern "C" KELVATRA_PLUGIN_EXPORT QObject* kelvatra_create_plugin(QObject* parent)
{
    return new SystemTrayPlugin(parent);
}
