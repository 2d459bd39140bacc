#pragma once

#include "model/Json.h"

#include <QString>

#include <optional>

// One lesson video in the video list.
struct MovieItemModel
{
    std::optional<qint64> id;
    std::optional<QString> uyTitle;
    std::optional<QString> zhTitle;
    std::optional<QString> image;
    std::optional<QString> uyContentTitle;
    std::optional<QString> zhContentTitle;
    std::optional<QString> uyContent;
    std::optional<QString> zhContent;

    // nullopt (and the reason in `error`) when `json` does not have this record's shape.
    static std::optional<MovieItemModel> fromJson(const Json& json, QString* error = nullptr);
    Json toJson() const;

    bool operator==(const MovieItemModel&) const = default;

    template <typename Fields, typename Self> static void describe(Fields& f, Self& self)
    {
        f.field("id", self.id);
        f.field("uy_title", self.uyTitle);
        f.field("zh_title", self.zhTitle);
        f.field("image", self.image);
        f.field("uy_content_title", self.uyContentTitle);
        f.field("zh_content_title", self.zhContentTitle);
        f.field("uy_content", self.uyContent);
        f.field("zh_content", self.zhContent);
    }
};
