#pragma once

#include "model/IconItemModel.h"
#include "model/Json.h"
#include "model/TypeItemModel.h"

#include <QList>
#include <QString>

#include <optional>

// The "exam_icon" and "exam_icon_detail" replies.
struct ExamIconModel
{
    // The signs, and the sign kinds; "exam_icon_detail" may leave out "type" (then nullopt).
    struct Data
    {
        QList<IconItemModel> icon;
        std::optional<QList<TypeItemModel>> type;

        bool operator==(const Data&) const = default;

        template <typename Fields, typename Self> static void describe(Fields& f, Self& self)
        {
            f.field("icon", self.icon);
            f.field("type", self.type);
        }
    };

    qint64 code = 0;
    QString message;
    Data data;

    // nullopt (and the reason in `error`) when `json` does not have this record's shape.
    static std::optional<ExamIconModel> fromJson(const Json& json, QString* error = nullptr);
    Json toJson() const;

    bool operator==(const ExamIconModel&) const = default;

    template <typename Fields, typename Self> static void describe(Fields& f, Self& self)
    {
        f.field("code", self.code);
        f.field("message", self.message);
        f.field("data", self.data);
    }
};
