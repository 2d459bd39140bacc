/*
 * Helpers that parse, serialise and read JSON without exceptions. parse reports failure as an
 * empty optional. The member readers fall back to null, an empty array, an empty string or nothing
 * when the object, key or type does not match, so lookups on loaded content can be chained without
 * checks.
 */
#include "Json.h"

namespace kelvatra::backend::json {

std::optional<Json> parse(const QByteArray& text)
{
    // With exceptions turned off, invalid input yields a discarded value instead of throwing.
    Json value = Json::parse(text.cbegin(), text.cend(), nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

QByteArray dump(const Json& value)
{
    // Compact output; the replace handler substitutes invalid UTF-8 in strings instead of
    // throwing.
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

const Json& member(const Json& object, const char* key)
{
    // The result is a reference, so a missing member needs a static null; a found member is a
    // reference into object and lives only as long as it.
    static const Json null;
    if (!object.is_object())
        return null;
    const auto it = object.find(key);
    return it == object.end() ? null : *it;
}

std::optional<qint64> integer(const Json& value)
{
    // Only integer values count; 3.0 or "3" give nothing.
    if (value.is_number_integer())
        return value.get<qint64>();
    return std::nullopt;
}

std::optional<qint64> integerMember(const Json& object, const char* key)
{
    return integer(member(object, key));
}

QString text(const Json& value)
{
    if (!value.is_string())
        return {};
    const auto& s = value.get_ref<const std::string&>();
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QString textMember(const Json& object, const char* key)
{
    return text(member(object, key));
}

Json fromText(const QString& text)
{
    return text.toStdString();
}

const Json& arrayMember(const Json& object, const char* key)
{
    static const Json empty = Json::array();
    const Json& value = member(object, key);
    return value.is_array() ? value : empty;
}

} // namespace kelvatra::backend::json
