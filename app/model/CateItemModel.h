#pragma once

#include "model/Json.h"

#include <QString>

#include <optional>

// One question category; `exam` (its question ids) is kept as decoded JSON.
struct CateItemModel
{
    std::optional<qint64> id;
    std::optional<QString> uyTitle;
    std::optional<QString> zhTitle;
    std::optional<QString> image;
    Json exam;

    // nullopt (and the reason in `error`) when `json` does not have this record's shape.
    static std::optional<CateItemModel> fromJson(const Json& json, QString* error = nullptr);
    Json toJson() const;

    bool operator==(const CateItemModel&) const = default;

    template <typename Fields, typename Self> static void describe(Fields& f, Self& self)
    {
        f.field("id", self.id);
        f.field("uy_title", self.uyTitle);
        f.field("zh_title", self.zhTitle);
        f.field("image", self.image);
        f.field("exam", self.exam);
    }
};
