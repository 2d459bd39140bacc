#pragma once

#include "model/Json.h"
#include "model/MovieItemModel.h"

#include <QList>
#include <QString>

#include <optional>

// The "movie" reply: the videos of one subject.
struct MovieModel
{
    qint64 code = 0;
    QString message;
    QList<MovieItemModel> data;

    // nullopt (and the reason in `error`) when `json` does not have this record's shape.
    static std::optional<MovieModel> fromJson(const Json& json, QString* error = nullptr);
    Json toJson() const;

    bool operator==(const MovieModel&) const = default;

    template <typename Fields, typename Self> static void describe(Fields& f, Self& self)
    {
        f.field("code", self.code);
        f.field("message", self.message);
        f.field("data", self.data);
    }
};
