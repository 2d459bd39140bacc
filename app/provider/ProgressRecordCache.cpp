#include "ProgressRecordCache.h"

#include "services/Storage.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcProgress)

bool ProgressRecordCache::refresh(const QString& key)
{
    QString text = Storage::rawText(key);
    if (m_valid && key == m_key && text == m_text)
        return true;
    m_valid = false;
    m_key = key;
    m_text = std::move(text);
    if (m_text.isEmpty())
        return false; // nothing stored
    std::optional<Json> parsed = JsonText::parse(m_text.toUtf8());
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
    if (!record.is_object() || !Storage::setData(key, record))
        return false;
    m_key = key;
    m_text = Storage::rawText(key);
    m_record = std::move(record);
    m_valid = !m_text.isEmpty();
    return true;
}
