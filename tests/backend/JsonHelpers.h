/*
 * Small readers over nlohmann JSON for the tests: parse a reply body without throwing, then take
 * an object's keys in stored order, a string's text or an array's integer ids, each empty when the
 * value has another type.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace kelvatra::test {

// Replies are read with an ordered JSON type: the tests check key order, which QJsonObject loses.
using Json = nlohmann::ordered_json;

inline std::optional<Json> parseJson(const QByteArray& body)
{
    // With exceptions off, malformed input gives a discarded value instead of throwing.
    Json value = Json::parse(body.cbegin(), body.cend(), nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

inline QStringList keysOf(const Json& object)
{
    QStringList keys;
    if (object.is_object()) {
        for (auto it = object.begin(); it != object.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
    }
    return keys;
}

inline QString textOf(const Json& value)
{
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

inline QList<qint64> idsOf(const Json& array)
{
    QList<qint64> ids;
    if (array.is_array()) {
        for (const Json& id : array)
            ids.append(id.is_number_integer() ? id.get<qint64>() : -1);
    }
    return ids;
}

} // namespace kelvatra::test
