/*
 * Holds one lesson video as decoded from JSON, and serves as the required "video" object of
 * VideoDetailModel's data. Every member is optional, so absent and null keys both give nullopt. A
 * read fails only when a present, non-null key has the wrong JSON type. For example, city,
 * subject, trainer, agent_bili and trainer_bili take numbers, while created_at and updated_at take
 * text. JsonWriter emits all eighteen keys, writing null for empty members.
 */
#pragma once

#include "model/Json.h"

#include <QString>

#include <optional>

// A lesson video with its descriptions; `url` is the address played first.
struct VideoModel
{
    std::optional<qint64> id;
    std::optional<QString> uyTitle;
    std::optional<QString> zhTitle;
    std::optional<qint64> city;
    std::optional<QString> image;
    std::optional<qint64> status;
    std::optional<qint64> subject;
    std::optional<qint64> trainer;
    std::optional<qint64> agentBili;
    std::optional<qint64> trainerBili;
    std::optional<QString> uyContentTitle;
    std::optional<QString> zhContentTitle;
    std::optional<QString> uyContent;
    std::optional<QString> zhContent;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<qint64> order;
    std::optional<QString> url;

    // nullopt (and the reason in `error`) when `json` does not have this record's shape.
    static std::optional<VideoModel> fromJson(const Json& json, QString* error = nullptr);
    Json toJson() const;

    bool operator==(const VideoModel&) const = default;

    // Since every key here is optional, an empty {} under VideoDetailModel's "video" still reads,
    // giving a VideoModel whose members are all nullopt.
    template <typename Fields, typename Self> static void describe(Fields& f, Self& self)
    {
        f.field("id", self.id);
        f.field("uy_title", self.uyTitle);
        f.field("zh_title", self.zhTitle);
        f.field("city", self.city);
        f.field("image", self.image);
        f.field("status", self.status);
        f.field("subject", self.subject);
        f.field("trainer", self.trainer);
        f.field("agent_bili", self.agentBili);
        f.field("trainer_bili", self.trainerBili);
        f.field("uy_content_title", self.uyContentTitle);
        f.field("zh_content_title", self.zhContentTitle);
        f.field("uy_content", self.uyContent);
        f.field("zh_content", self.zhContent);
        f.field("created_at", self.createdAt);
        f.field("updated_at", self.updatedAt);
        f.field("order", self.order);
        f.field("url", self.url);
    }
};
