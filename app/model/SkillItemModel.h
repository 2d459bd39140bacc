#pragma once

#include "model/Json.h"

#include <QString>

#include <optional>

// One skill article or user-manual entry; `url` is opened in the web view.
struct SkillItemModel
{
    std::optional<qint64> id;
    std::optional<QString> uyTitle;
    std::optional<QString> zhTitle;
    std::optional<QString> uySubTitle;
    std::optional<QString> zhSubTitle;
    std::optional<QString> image;
    std::optional<QString> url;
    std::optional<qint64> status;
    std::optional<qint64> type;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    // nullopt (and the reason in `error`) when `json` does not have this record's shape.
    static std::optional<SkillItemModel> fromJson(const Json& json, QString* error = nullptr);
    Json toJson() const;

    bool operator==(const SkillItemModel&) const = default;

    template <typename Fields, typename Self> static void describe(Fields& f, Self& self)
    {
        f.field("id", self.id);
        f.field("uy_title", self.uyTitle);
        f.field("zh_title", self.zhTitle);
        f.field("uy_sub_title", self.uySubTitle);
        f.field("zh_sub_title", self.zhSubTitle);
        f.field("image", self.image);
        f.field("url", self.url);
        f.field("status", self.status);
        f.field("type", self.type);
        f.field("created_at", self.createdAt);
        f.field("updated_at", self.updatedAt);
    }
};
