#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QList>
#include <functional>

namespace kelvatra {

struct TrayMenuEntry
{
    QString label;      // empty together with isSeparator for a separator
    QString iconPath;   // picture file, or empty
    bool isSeparator = false;
    bool enabled = true;
    std::function<void()> action;
};

// System-tray icon with a context menu and click events ("click", "right-click").
class TrayPlugin : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool initIcon(const QString& iconPath, const QString& title, const QString& toolTip, const QUuid& id) = 0;
    virtual void setContextMenu(const QList<TrayMenuEntry>& entries) = 0;
    virtual void popUpContextMenu() = 0;
    virtual bool isAvailable() const = 0;
    // Entries as built, for tests and accessibility: triggers the entry at `index` (separators count).
    virtual int menuEntryCount() const = 0;
    virtual void triggerMenuEntry(int index) = 0;
    virtual void removeIcon() = 0;

Q_SIGNALS:
    void iconEvent(const QString& eventName);
};

} // namespace kelvatra
