/*
 * Computes the backend's request signature. getSign turns each key of a JSON object into a key and
 * value-text pair, using valueText for the value. It sorts the pairs by key and runs each key and
 * its value together. It returns the MD5 of those UTF-8 bytes as lower-case hex.
 */
#include "SignServices.h"

#include <QCryptographicHash>
#include <QList>

#include <algorithm>

namespace {
// Numbers and nested arrays or objects fall through to JSON text, so 5 becomes "5".
QString valueText(const Json& value)
{
    if (value.is_null())
        return QStringLiteral("null");
    if (value.is_string())
        return JsonText::toQString(value.get_ref<const std::string&>());
    if (value.is_boolean())
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return JsonText::toQString(JsonText::dump(value));
}
} // namespace

QString SignServices::getSign(const Json& params)
{
    QList<std::pair<QString, QString>> entries;
    if (params.is_object()) {
        for (auto it = params.begin(); it != params.end(); ++it)
            entries.append({JsonText::toQString(it.key()), valueText(it.value())});
    }
    // QString's operator< compares UTF-16 code units, which is the order the backend sorts by.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    QString text;
    // Example: {"b":2,"a":"x"} sorts to a, b and hashes the text "axb2".
    for (const auto& [key, value] : entries)
        text += key + value;
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}
