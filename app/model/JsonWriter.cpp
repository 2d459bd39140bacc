/*
 * Each kind of field is written into the shared object under its key. An empty optional becomes
 * JSON null, and text passes through JsonText::fromQString first.
 */
#include "JsonWriter.h"

void JsonWriter::field(const char* key, const std::optional<qint64>& value)
{
    m_object[key] = value ? Json(*value) : Json(nullptr);
}

void JsonWriter::field(const char* key, qint64 value)
{
    m_object[key] = value;
}

void JsonWriter::field(const char* key, const std::optional<QString>& value)
{
    m_object[key] = value ? Json(JsonText::fromQString(*value)) : Json(nullptr);
}

void JsonWriter::field(const char* key, const QString& value)
{
    m_object[key] = JsonText::fromQString(value);
}

void JsonWriter::field(const char* key, const Json& value)
{
    m_object[key] = value;
}
