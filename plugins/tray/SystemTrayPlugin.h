#pragma once

#include <kelvatra/TrayPlugin.h>

#include <QPointer>

class QMenu;
class QSystemTrayIcon;

// The tray icon on desktops that have a notification area. Menus and actions exist (and can be triggered)
// also where no tray host runs; the icon then simply is not shown.
class SystemTrayPlugin : public QObject, public kelvatra::TrayPlugin
{
    Q_OBJECT
    Q_INTERFACES(kelvatra::TrayPlugin)
    Q_DISABLE_COPY_MOVE(SystemTrayPlugin)
public:
    explicit SystemTrayPlugin(QObject* parent = nullptr);
    ~SystemTrayPlugin() override;

    bool initIcon(const QString& iconPath, const QString& title, const QString& toolTip, const QUuid& id) override;
    QString title() const override { return m_title; }
    void setContextMenu(const QList<kelvatra::TrayMenuEntry>& entries) override;
    void setEventHandler(std::function<void(const QString&)> handler) override { m_handler = std::move(handler); }
    void popUpContextMenu() override;
    bool isAvailable() const override;
    int menuEntryCount() const override;
    QString menuEntryText(int index) const override;
    void triggerMenuEntry(int index) override;
    void removeIcon() override;

    QMenu* menu() const { return m_menu; }

private:
    QSystemTrayIcon* m_icon = nullptr;
    QMenu* m_menu = nullptr;
    QUuid m_id;
    QString m_title;
    std::function<void(const QString&)> m_handler;

    void emitEvent(const QString& name);
};
