#pragma once

#include "model/Json.h"

#include <QList>
#include <QString>

#include <optional>

// Reads the fields of one JSON object into a record. The record lists its fields once, in its `describe`
// template, and the field's C++ type decides how strict the read is:
//
//   std::optional<qint64>, std::optional<QString>   absent or null gives nullopt; another JSON type fails
//   qint64, QString                                 required: must be present with exactly that type
//   Json                                            a list kept as decoded JSON; absent or null gives null
//   a record type                                   required object, read through its own `describe`
//   QList<record>                                   required list of objects
//   std::optional<QList<record>>                    read only when present and not null
//
// The first problem ends the read; its text names the path of the offending key. A record is either read
// completely or not at all: callers never see a half-filled record.
class JsonReader
{
public:
    JsonReader(const Json& value, QString path);

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }

    void field(const char* key, std::optional<qint64>& out);
    void field(const char* key, qint64& out);
    void field(const char* key, std::optional<QString>& out);
    void field(const char* key, QString& out);
    void field(const char* key, Json& out);

    template <typename T> void field(const char* key, T& out)
    {
        const Json* value = lookup(key);
        if (!ok())
            return;
        if (!value || value->is_null()) {
            fail(key, QStringLiteral("is required"));
            return;
        }
        readRecord(*value, childPath(key), out);
    }

    template <typename T> void field(const char* key, QList<T>& out)
    {
        const Json* value = lookup(key);
        if (!ok())
            return;
        if (!value || value->is_null()) {
            fail(key, QStringLiteral("is required"));
            return;
        }
        readList(key, *value, out);
    }

    template <typename T> void field(const char* key, std::optional<QList<T>>& out)
    {
        const Json* value = lookup(key);
        if (!ok())
            return;
        if (!value || value->is_null()) {
            out.reset();
            return;
        }
        QList<T> list;
        readList(key, *value, list);
        if (ok())
            out = std::move(list);
    }

    // Reads `value` as a `T`; on failure returns nullopt and, when asked, the reason.
    template <typename T> static std::optional<T> read(const Json& value, QString* error = nullptr)
    {
        JsonReader reader(value, QString());
        T record;
        if (reader.ok())
            T::describe(reader, record);
        if (!reader.ok()) {
            if (error)
                *error = reader.error();
            return std::nullopt;
        }
        return record;
    }

private:
    // The value under `key`, or nullptr when absent (or when an earlier field already failed).
    const Json* lookup(const char* key) const;
    void fail(const char* key, const QString& problem);
    QString childPath(const char* key) const;

    template <typename T> void readRecord(const Json& value, const QString& path, T& out)
    {
        JsonReader nested(value, path);
        if (nested.ok())
            T::describe(nested, out);
        if (!nested.ok())
            m_error = nested.error();
    }

    template <typename T> void readList(const char* key, const Json& value, QList<T>& out)
    {
        if (!value.is_array()) {
            fail(key, QStringLiteral("must be a list, not ") + typeName(value));
            return;
        }
        out.clear();
        out.reserve(static_cast<qsizetype>(value.size()));
        const QString path = childPath(key);
        qsizetype index = 0;
        for (const Json& element : value) {
            T item;
            readRecord(element, path + u'[' + QString::number(index++) + u']', item);
            if (!ok())
                return;
            out.append(std::move(item));
        }
    }

    static QString typeName(const Json& value);

    const Json* m_object = nullptr;
    QString m_path;
    QString m_error;
};
