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

// Deeper nesting than this is refused as malformed. The deepest value the program writes or receives is a few
// levels; a limit far beyond that keeps every recursive walk of a value (copy, dump, comparison) within the stack.
inline constexpr int MaxDepth = 512;

// Whether the arrays and objects of the JSON text in [begin, end) nest no deeper than MaxDepth. Brackets inside
// strings do not count. One pass, no recursion, so any length and any depth is safe to ask about.
bool nestsWithinLimit(const char* begin, const char* end);

// Parses UTF-8 JSON text; nullopt for anything that is not well-formed JSON or nests deeper than MaxDepth (never
// throws, never recurses on the input's depth).
std::optional<Json> parse(const char* begin, const char* end);

inline std::optional<Json> parse(const QByteArray& text)
{
    return parse(text.constData(), text.constData() + text.size());
}

inline std::optional<Json> parse(const std::string& text)
{
    return parse(text.data(), text.data() + text.size());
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

// Texts longer than this are cut before a screen lays them out: no screen shows that much, and laying out
// megabytes of text would hold the interface for seconds.
inline constexpr qsizetype MaxDisplayLength = 10000;

// `text` cut to MaxDisplayLength characters, never between the two halves of a surrogate pair.
QString cutForDisplay(QString text);

// The string at `key` of `object` as a text to show: stringAt, cut to MaxDisplayLength.
inline QString displayTextAt(const Json& object, const char* key)
{
    return cutForDisplay(stringAt(object, key));
}

} // namespace JsonText
