#include "ProgressRecordCache.h"

#include <QLoggingCategory>

#include <string_view>

Q_DECLARE_LOGGING_CATEGORY(lcProgress)

bool ProgressRecordCache::refresh(const QString& key)
{
    const Storage::ChangeStamp stamp = Storage::changeStamp();
    if (key != m_key) {
        m_key = key;
        m_valid = false;
        m_textKnown = false;
    }
    if (m_valid && m_textKnown && stamp.valid() && stamp == m_stamp)
        return true; // nothing was written since: the record is what is stored

    const QByteArray text = Storage::rawUtf8(key);
    const std::string_view stored(text.constData(), static_cast<size_t>(text.size()));
    m_stamp = stamp;
    if (m_valid && m_textKnown && stored == m_text)
        return true; // written again, but with the same text
    m_valid = false;
    m_text.assign(stored);
    m_textKnown = true;
    if (m_text.empty())
        return false; // nothing stored
    std::optional<Json> parsed = JsonText::parse(text);
    if (!parsed || !parsed->is_object()) {
        qCWarning(lcProgress) << "progress record" << key << "is not an object; treated as absent";
        return false;
    }
    m_record = std::move(*parsed);
    m_valid = true;
    return true;
}

const Json* ProgressRecordCache::peek(const QString& key)
{
    return refresh(key) ? &m_record : nullptr;
}

std::optional<Json> ProgressRecordCache::take(const QString& key)
{
    if (!refresh(key))
        return std::nullopt;
    m_valid = false; // handed out for change: parsed again unless it comes back through store()
    return std::move(m_record);
}

bool ProgressRecordCache::store(const QString& key, Json record)
{
    m_valid = false;
    m_textKnown = false;
    m_key = key;
    if (!record.is_object())
        return false;
    std::string text = JsonText::dump(record);
    const Storage::ChangeStamp before = Storage::changeStamp();
    if (!Storage::setText(key, text))
        return false;
    // The text just written is what is stored now, unless another connection committed right before or after
    // this write: then the next use reads the store again. The stamp taken after the write covers this write
    // itself, so only a later write makes the next use read again.
    const Storage::ChangeStamp after = Storage::changeStamp();
    m_record = std::move(record);
    m_valid = true;
    if (before.valid() && after.valid() && after.dataVersion == before.dataVersion &&
        after.ownChanges == before.ownChanges + 1) {
        m_stamp = after;
        m_text = std::move(text);
        m_textKnown = true;
    }
    return true;
}
