#pragma once

#include "model/Json.h"

#include <QString>

#include <optional>

// One kind of road sign and how many signs it holds.
struct TypeItemModel
{
    std::optional<qint64> id;
    std::optional<QString> uyTitle;
    std::optional<QString> zhTitle;
    std::optional<qint64> count;

    // nullopt (and the reason in `error`) when `json` does not have this record's shape.
    static std::optional<TypeItemModel> fromJson(const Json& json, QString* error = nullptr);
    Json toJson() const;

    bool operator==(const TypeItemModel&) const = default;

    template <typename Fields, typename Self> static void describe(Fields& f, Self& self)
    {
        f.field("id", self.id);
        f.field("uy_title", self.uyTitle);
        f.field("zh_title", self.zhTitle);
        f.field("count", self.count);
    }
};
