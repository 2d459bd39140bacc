#pragma once

#include "model/Json.h"

#include <QString>

#include <optional>
#include <vector>

// Question records already fetched, kept on disk beside the store (QuestionCache::FileName in the data folder),
// so that a learner whose connection drops can go on practising a list already stored: the records that have been
// fetched open from here while the backend cannot be reached.
//
// Opened at its first use, never at start-up. Its size is capped: past the cap the records kept longest ago make
// room. It is only a cache: a file that cannot be opened or is damaged is made anew (or the cache does nothing),
// and it never touches the store. Records are kept as the backend sent them; answers stay in the store.
class QuestionCache
{
public:
    static constexpr qint64 DefaultCapBytes = 8 * 1024 * 1024;
    static const QString FileName;

    QuestionCache() = delete;

    struct Record
    {
        QString id;
        Json record;
    };
    // Keeps `records` (replacing older copies of the same ids).
    static void put(const std::vector<Record>& records);
    // The kept record of question `id`.
    static std::optional<Json> get(const QString& id);

    // Bytes of record text kept now.
    static qint64 sizeBytes();
    static qint64 capBytes();
    static void setCapBytes(qint64 bytes);
    // The file of the store in use; empty while no store is open.
    static QString filePath();
    static bool isOpen();
    // Closes the file; the next use opens it again (beside the store in use then).
    static void close();
};
