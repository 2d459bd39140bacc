#pragma once

#include "model/Json.h"

#include <QByteArray>
#include <QString>

#include <string>

class QObject;
class StorageEvents;

// The persistent key-value store: string keys, every value kept as its JSON text in one SQLite table.
// Calls are synchronous on the interface thread, so one update is always complete before the next begins;
// a committed value survives the process being killed.
//
// Opening checks the store. A store that cannot be used (not a database, damaged pages, a table of another
// shape) is moved aside whole, renamed with the date so that it can be rescued, and a fresh one is made.
// When writing fails (read-only folder, full disk) the values are kept in memory, visible to every read, and
// written with the next write that succeeds; until then writesFailing() is true.
class Storage
{
public:
    Storage() = delete;

    // Opens (creating when needed) the store in `directory`. Reopening switches to another folder. False when
    // the store cannot be used now; writes then keep trying to open it.
    static bool open(const QString& directory);
    static void close();
    // Closes the store once `owner` is deleted, after the children it has at the time of this call (the widgets
    // that may still write on their way out), so that the program ends with the connection closed cleanly.
    static void closeWithOwner(QObject* owner);
    static bool isOpen();
    static QString filePath();

    // JSON-encodes `value` and stores it under `key`, replacing any earlier value. False when it could not be
    // written to disk: the value is still what later reads see, and the next write tries again.
    static bool setData(const QString& key, const Json& value);
    // Stores `jsonText` (UTF-8 JSON text, as JsonText::dump makes it) under `key` exactly as given, for a caller
    // that keeps the text it wrote.
    static bool setText(const QString& key, const std::string& jsonText);
    // The decoded value under `key`; null when the key is absent or its text does not decode (logged).
    static Json getData(const QString& key);
    // Deletes "userInfo", the only key ever deleted.
    static void removeData();

    // The raw stored text, for diagnostics and tests; empty when absent.
    static QString rawText(const QString& key);
    // The raw stored text as its UTF-8 bytes; empty when absent.
    static QByteArray rawUtf8(const QString& key);

    // Changes whenever the stored values may have changed since it was taken: by any write of this process
    // (SQLite's total_changes of the connection) or by a commit of any other connection (PRAGMA data_version).
    // Equal stamps mean nothing was written in between, so a value read before is still what is stored.
    struct ChangeStamp
    {
        qint64 ownChanges = -1;
        qint64 dataVersion = -1;
        bool operator==(const ChangeStamp&) const = default;
        bool valid() const { return ownChanges >= 0 && dataVersion >= 0; }
    };
    // An invalid stamp (never equal to a later one) when the store is not open.
    static ChangeStamp changeStamp();

    // True from a failed write (or an opening that failed) until a write succeeds again.
    static bool writesFailing();
    // Where the unusable store found by the last open() was kept; empty when there was none.
    static QString movedAsidePath();
    // Emits healthChanged() when either of the two above changes.
    static StorageEvents* events();
};
