#pragma once

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

// One JSON representation for the whole program. Objects keep their keys in the order they were written or
// received: stored records and backend replies are written back exactly in that order.
using Json = nlohmann::ordered_json;

namespace JsonText {

// Parses UTF-8 JSON text; nullopt for anything that is not well-formed JSON (never throws).
inline std::optional<Json> parse(const QByteArray& text)
{
    Json value = Json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

inline std::optional<Json> parse(const std::string& text)
{
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

// Compact JSON text; invalid UTF-8 in strings is replaced rather than thrown on.
inline std::string dump(const Json& value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

inline QString toQString(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string fromQString(const QString& text)
{
    return text.toStdString();
}

// The string at `key` of `object`, or `fallback` when absent or not a string.
inline QString stringAt(const Json& object, const char* key, const QString& fallback = {})
{
    if (!object.is_object())
        return fallback;
    auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return fallback;
    return toQString(it->get<std::string>());
}

// The integer at `key` of `object`, or `fallback` when absent or not an integer.
inline qint64 intAt(const Json& object, const char* key, qint64 fallback = 0)
{
    if (!object.is_object())
        return fallback;
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer())
        return fallback;
    return it->get<qint64>();
}

} // namespace JsonText
