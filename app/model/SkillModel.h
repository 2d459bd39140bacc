#pragma once

#include "model/Json.h"
#include "model/SkillItemModel.h"

#include <QList>
#include <QString>

#include <optional>

// The "skill" reply: articles (type=1) or user-manual entries (type=2).
struct SkillModel
{
    qint64 code = 0;
    QString message;
    QList<SkillItemModel> data;

    // nullopt (and the reason in `error`) when `json` does not have this record's shape.
    static std::optional<SkillModel> fromJson(const Json& json, QString* error = nullptr);
    Json toJson() const;

    bool operator==(const SkillModel&) const = default;

    template <typename Fields, typename Self> static void describe(Fields& f, Self& self)
    {
        f.field("code", self.code);
        f.field("message", self.message);
        f.field("data", self.data);
    }
};
