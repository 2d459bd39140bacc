#pragma once

#include "model/Json.h"

#include <QString>

#include <optional>

// The engine's view of one progress record. Every read goes to the store: the stored text is always read again,
// and it is parsed again only when it differs from the text seen last, so an update made by anyone else is never
// missed, while a 2,000-question record is not re-parsed for every answer.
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
    QString m_text;
    Json m_record;
    bool m_valid = false;
};
