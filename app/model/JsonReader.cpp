/*
 * Reads one JSON object into a record field by field, as each describe list calls field with a key
 * and an output. The first problem found becomes the only error: lookup returns nothing once an
 * error is set, so later fields stay untouched. The message names the dotted path to the bad
 * member, for example "data.qr_code".
 */
#include "JsonReader.h"

#include "JsonNumber.h"

JsonReader::JsonReader(const Json& value, QString path) : m_path(std::move(path))
{
    // Anything but an object fails at once, for example "data must be an object, not array"; with
    // an empty path the message says "the value".
    if (value.is_object())
        m_object = &value;
    else
        m_error = (m_path.isEmpty() ? QStringLiteral("the value") : m_path) +
                  QStringLiteral(" must be an object, not ") + typeName(value);
}

const Json* JsonReader::lookup(const char* key) const
{
    if (!m_object || !m_error.isEmpty())
        return nullptr;
    const auto it = m_object->find(key);
    return it == m_object->end() ? nullptr : &*it;
}

void JsonReader::fail(const char* key, const QString& problem)
{
    // Only the first failure is kept, so the reported error is the earliest bad field in describe
    // order.
    if (m_error.isEmpty())
        m_error = childPath(key) + u' ' + problem;
}

QString JsonReader::childPath(const char* key) const
{
    const QString name = QString::fromUtf8(key);
    return m_path.isEmpty() ? name : m_path + u'.' + name;
}

QString JsonReader::typeName(const Json& value)
{
    return QString::fromLatin1(value.type_name());
}

void JsonReader::field(const char* key, std::optional<qint64>& out)
{
    const Json* value = lookup(key);
    if (!ok())
        return;
    // Missing and null both read as absent in the optional form.
    if (!value || value->is_null()) {
        out.reset();
        return;
    }
    const auto number = JsonNumber::integerOf(*value);
    if (!number) {
        fail(key, QStringLiteral("must be an integer, not ") + typeName(*value));
        return;
    }
    out = number;
}

void JsonReader::field(const char* key, qint64& out)
{
    const Json* value = lookup(key);
    if (!ok())
        return;
    if (!value || value->is_null()) {
        fail(key, QStringLiteral("is a required integer"));
        return;
    }
    // The optional overload looks the key up again and does the type check, so the integer rule
    // lives in one place. For example, "code": 3.0 gives "code must be an integer, not number".
    std::optional<qint64> number;
    field(key, number);
    if (ok())
        out = *number;
}

void JsonReader::field(const char* key, std::optional<QString>& out)
{
    const Json* value = lookup(key);
    if (!ok())
        return;
    if (!value || value->is_null()) {
        out.reset();
        return;
    }
    if (!value->is_string()) {
        fail(key, QStringLiteral("must be a text, not ") + typeName(*value));
        return;
    }
    // Record texts end up on screens; one longer than any screen can show is cut here, before any layout.
    out = JsonText::cutForDisplay(JsonText::toQString(value->get_ref<const std::string&>()));
}

void JsonReader::field(const char* key, QString& out)
{
    const Json* value = lookup(key);
    if (!ok())
        return;
    if (!value || value->is_null()) {
        fail(key, QStringLiteral("is a required text"));
        return;
    }
    std::optional<QString> text;
    field(key, text);
    if (ok())
        out = *text;
}

void JsonReader::field(const char* key, Json& out)
{
    const Json* value = lookup(key);
    if (!ok())
        return;
    if (!value || value->is_null()) {
        out = nullptr;
        return;
    }
    // Only lists are accepted here, and the member is copied whole, unlike texts, which are cut
    // for display.
    if (!value->is_array()) {
        fail(key, QStringLiteral("must be a list, not ") + typeName(*value));
        return;
    }
    out = *value;
}
