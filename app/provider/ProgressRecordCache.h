#pragma once

#include "model/Json.h"
#include "services/Storage.h"

#include <QString>

#include <optional>
#include <string>

// The engine's view of one progress record. An update made by anyone else is never missed: before the record is
// used, the store's change stamp tells whether anything was written since it was read or written here. Only then
// is the stored text read again, and it is parsed again only when it differs from the text seen last. A record
// written here is kept with the text written, so a 2,000-question record is neither read back nor re-parsed for
// every answer.
class ProgressRecordCache
{
public:
    // The record stored under `key`, or nullptr when there is none (or it is not an object, which is logged).
    // Valid until the next call.
    const Json* peek(const QString& key);
    // The record stored under `key` to be changed and stored again with store(); nullopt when there is none.
    std::optional<Json> take(const QString& key);
    // Stores `record` as a whole under `key`. False when the store refused it.
    bool store(const QString& key, Json record);

private:
    bool refresh(const QString& key);

    QString m_key;
    std::string m_text; // the stored text m_record was read from or written as
    Json m_record;
    Storage::ChangeStamp m_stamp; // taken when m_text was last known to be the stored text
    bool m_valid = false;         // m_record holds what m_text says
    bool m_textKnown = false;     // m_text is what was stored under m_key at m_stamp
};
