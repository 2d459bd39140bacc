#pragma once

#include "model/Json.h"

#include <QString>

// The persistent key-value store: string keys, every value kept as its JSON text in one SQLite table.
// Calls are synchronous on the interface thread, so one update is always complete before the next begins;
// a committed value survives the process being killed.
class Storage
{
public:
    Storage() = delete;

    // Opens (creating when needed) the store in `directory`. Reopening switches to another folder.
    static bool open(const QString& directory);
    static void close();
    static bool isOpen();
    static QString filePath();

    // JSON-encodes `value` and stores it under `key`, replacing any earlier value.
    static bool setData(const QString& key, const Json& value);
    // The decoded value under `key`; null when the key is absent or its text does not decode (logged).
    static Json getData(const QString& key);
    // Deletes "userInfo", the only key ever deleted.
    static void removeData();

    // The raw stored text, for diagnostics and tests; empty when absent.
    static QString rawText(const QString& key);
};
