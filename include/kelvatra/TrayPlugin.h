#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <functional>

namespace kelvatra {

struct TrayMenuEntry
{
    QString label;    // empty for a separator
    QString iconPath; // picture file, or empty
    bool isSeparator = false;
    bool enabled = true;
    std::function<void()> action;
};

// System-tray icon with a context menu and click events ("click", "right-click"). The plugin object is a
// QObject implementing this interface; get it with qobject_cast<kelvatra::TrayPlugin*>.
class TrayPlugin
{
public:
    virtual ~TrayPlugin() = default;
    virtual bool initIcon(const QString& iconPath, const QString& title, const QString& toolTip, const QUuid& id) = 0;
    virtual QString title() const = 0;
    virtual void setContextMenu(const QList<TrayMenuEntry>& entries) = 0;
    virtual void setEventHandler(std::function<void(const QString& eventName)> handler) = 0;
    virtual void popUpContextMenu() = 0;
    virtual bool isAvailable() const = 0;
    // The entries as built (separators count), for tests and accessibility.
    virtual int menuEntryCount() const = 0;
    virtual QString menuEntryText(int index) const = 0;
    virtual void triggerMenuEntry(int index) = 0;
    virtual void removeIcon() = 0;
};

} // namespace kelvatra

#define KelvatraTrayPlugin_iid "org.kelvatra.TrayPlugin/1.0"
Q_DECLARE_INTERFACE(kelvatra::TrayPlugin, KelvatraTrayPlugin_iid)
