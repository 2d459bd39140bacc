#pragma once

#include "model/Json.h"

#include <QString>

#include <optional>

// Question totals of subjects 1 and 4 for the licence type and language asked for.
struct QuestionsModel
{
    std::optional<qint64> one;
    std::optional<qint64> four;

    // nullopt (and the reason in `error`) when `json` does not have this record's shape.
    static std::optional<QuestionsModel> fromJson(const Json& json, QString* error = nullptr);
    Json toJson() const;

    bool operator==(const QuestionsModel&) const = default;

    template <typename Fields, typename Self> static void describe(Fields& f, Self& self)
    {
        f.field("one", self.one);
        f.field("four", self.four);
    }
};
