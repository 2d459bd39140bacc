#pragma once

#include "model/CateItemModel.h"
#include "model/Json.h"

#include <QList>
#include <QString>

#include <optional>

// The "questions_cate" reply.
struct CateModel
{
    // The categories.
    struct Data
    {
        QList<CateItemModel> cate;

        bool operator==(const Data&) const = default;

        template <typename Fields, typename Self> static void describe(Fields& f, Self& self)
        {
            f.field("cate", self.cate);
        }
    };

    qint64 code = 0;
    QString message;
    Data data;

    // nullopt (and the reason in `error`) when `json` does not have this record's shape.
    static std::optional<CateModel> fromJson(const Json& json, QString* error = nullptr);
    Json toJson() const;

    bool operator==(const CateModel&) const = default;

    template <typename Fields, typename Self> static void describe(Fields& f, Self& self)
    {
        f.field("code", self.code);
        f.field("message", self.message);
        f.field("data", self.data);
    }
};
