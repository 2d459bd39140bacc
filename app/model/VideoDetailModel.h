#pragma once

#include "model/Json.h"
#include "model/UserModel.h"
#include "model/VideoContentItemModel.h"
#include "model/VideoModel.h"

#include <QList>
#include <QString>

#include <optional>

// The "video_detail" reply.
struct VideoDetailModel
{
    // The video, its chapters and the learner as the backend knows them.
    struct Data
    {
        VideoModel video;
        QList<VideoContentItemModel> videoContent;
        UserModel user;

        bool operator==(const Data&) const = default;

        template <typename Fields, typename Self> static void describe(Fields& f, Self& self)
        {
            f.field("video", self.video);
            f.field("video_content", self.videoContent);
            f.field("user", self.user);
        }
    };

    qint64 code = 0;
    QString message;
    Data data;

    // nullopt (and the reason in `error`) when `json` does not have this record's shape.
    static std::optional<VideoDetailModel> fromJson(const Json& json, QString* error = nullptr);
    Json toJson() const;

    bool operator==(const VideoDetailModel&) const = default;

    template <typename Fields, typename Self> static void describe(Fields& f, Self& self)
    {
        f.field("code", self.code);
        f.field("message", self.message);
        f.field("data", self.data);
    }
};
