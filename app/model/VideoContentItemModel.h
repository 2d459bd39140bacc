#pragma once

#include "model/Json.h"

#include <QString>

#include <optional>

// One chapter of a lesson video.
struct VideoContentItemModel
{
    std::optional<qint64> id;
    std::optional<QString> uyTitle;
    std::optional<QString> zhTitle;
    std::optional<QString> image;
    std::optional<qint64> order;

    // nullopt (and the reason in `error`) when `json` does not have this record's shape.
    static std::optional<VideoContentItemModel> fromJson(const Json& json, QString* error = nullptr);
    Json toJson() const;

    bool operator==(const VideoContentItemModel&) const = default;

    template <typename Fields, typename Self> static void describe(Fields& f, Self& self)
    {
        f.field("id", self.id);
        f.field("uy_title", self.uyTitle);
        f.field("zh_title", self.zhTitle);
        f.field("image", self.image);
        f.field("order", self.order);
    }
};
