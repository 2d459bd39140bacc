/*
 * Records everything the program sets up on the system tray so shell tests can read it back and
 * drive it. FakeTray keeps the arguments of initIcon, counts initIcon calls and menu pop-ups,
 * stores the menu entries and event handler it is given, and runs entry actions by index or by
 * label. FakeRegistrar owns one FakeTray, logs every plugin name asked for, and returns that tray
 * only for the system-tray name, null for any other.
 */
#pragma once

#include <kelvatra/PluginRegistrar.h>
#include <kelvatra/TrayPlugin.h>

#include <QObject>

// A tray plugin that remembers what the program set up, and a registrar that offers only it.
class FakeTray : public QObject, public kelvatra::TrayPlugin
{
    Q_OBJECT
    Q_INTERFACES(kelvatra::TrayPlugin)
public:
    QString iconPath;
    QString iconTitle;
    // Starts as "unset" rather than empty, so a test can tell that initIcon never ran.
    QString toolTip = QStringLiteral("unset");
    QUuid id;
    int initCalls = 0;
    int popUps = 0;
    QList<kelvatra::TrayMenuEntry> entries;
    std::function<void(const QString&)> handler;

    bool initIcon(const QString& path, const QString& title, const QString& tip, const QUuid& uuid) override
    {
        ++initCalls;
        iconPath = path;
        iconTitle = title;
        toolTip = tip;
        id = uuid;
        return true;
    }
    QString title() const override { return iconTitle; }
    void setContextMenu(const QList<kelvatra::TrayMenuEntry>& menu) override { entries = menu; }
    void setEventHandler(std::function<void(const QString&)> callback) override { handler = std::move(callback); }
    void popUpContextMenu() override { ++popUps; }
    bool isAvailable() const override { return true; }
    int menuEntryCount() const override { return int(entries.size()); }
    // QList::value gives a default entry for an out-of-range index, so such an index yields an
    // empty label.
    QString menuEntryText(int index) const override { return entries.value(index).label; }
    void triggerMenuEntry(int index) override
    {
        // An index out of range or an entry with no action does nothing.
        if (index >= 0 && index < entries.size() && entries.at(index).action)
            entries.at(index).action();
    }
    void removeIcon() override {}

    // Triggers the entry with `label`; false when there is none.
    bool trigger(const QString& label)
    {
        for (int i = 0; i < entries.size(); ++i) {
            // Separators are skipped, and with duplicate labels the first match runs.
            if (!entries.at(i).isSeparator && entries.at(i).label == label) {
                triggerMenuEntry(i);
                return true;
            }
        }
        return false;
    }
};

class FakeRegistrar : public kelvatra::PluginRegistrar
{
public:
    FakeTray tray;
    QStringList asked;

    QObject* plugin(const QString& name) override
    {
        asked << name;
        // Every name is logged, including ones that get null back.
        return name == QLatin1String(kelvatra::PluginNames::SystemTray) ? &tray : nullptr;
    }
    QStringList names() const override { return {QString::fromLatin1(kelvatra::PluginNames::SystemTray)}; }
};
