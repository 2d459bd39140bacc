#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace kelvatra::backend {

// Ordered, because replies must carry their keys in the order the records list them and the client
// stores some objects exactly as received.
using Json = nlohmann::ordered_json;

namespace json {

// Parses without throwing; a broken document yields nothing.
std::optional<Json> parse(const QByteArray& text);

// Serialises without throwing: invalid UTF-8 in content is replaced rather than aborting a reply.
QByteArray dump(const Json& value);

// The member of an object, or null when the value is no object or has no such member. A reference into `object`
// (or to a shared null): no copy of a large member is made just to look at it.
const Json& member(const Json& object, const char* key);

std::optional<qint64> integer(const Json& value);
std::optional<qint64> integerMember(const Json& object, const char* key);
QString text(const Json& value);
QString textMember(const Json& object, const char* key);
Json fromText(const QString& text);

// An array member, or an empty array when the member is missing or of another type (a reference, as member()).
const Json& arrayMember(const Json& object, const char* key);

} // namespace json
} // namespace kelvatra::backend
