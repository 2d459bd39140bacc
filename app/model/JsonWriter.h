#pragma once

#include "model/Json.h"

#include <QList>
#include <QString>

#include <optional>

// Writes a record's fields, in the order its `describe` lists them, as one JSON object: the counterpart of
// JsonReader. Empty fields are written as null, so a record always writes every one of its keys.
class JsonWriter
{
public:
    void field(const char* key, const std::optional<qint64>& value);
    void field(const char* key, qint64 value);
    void field(const char* key, const std::optional<QString>& value);
    void field(const char* key, const QString& value);
    void field(const char* key, const Json& value);

    template <typename T> void field(const char* key, const T& record) { m_object[key] = write(record); }

    template <typename T> void field(const char* key, const QList<T>& list) { m_object[key] = writeList(list); }

    template <typename T> void field(const char* key, const std::optional<QList<T>>& list)
    {
        m_object[key] = list ? writeList(*list) : Json(nullptr);
    }

    template <typename T> static Json write(const T& record)
    {
        JsonWriter writer;
        T::describe(writer, record);
        return std::move(writer.m_object);
    }

private:
    template <typename T> static Json writeList(const QList<T>& list)
    {
        Json array = Json::array();
        for (const T& item : list)
            array.push_back(write(item));
        return array;
    }

    Json m_object = Json::object();
};
