#pragma once

#include "model/Json.h"

#include <QString>

#include <optional>

// A notice of the contact pages; both notices are HTML texts.
struct NoticeModel
{
    std::optional<QString> name;
    std::optional<QString> uyNotice;
    std::optional<QString> zhNotice;

    // nullopt (and the reason in `error`) when `json` does not have this record's shape.
    static std::optional<NoticeModel> fromJson(const Json& json, QString* error = nullptr);
    Json toJson() const;

    bool operator==(const NoticeModel&) const = default;

    template <typename Fields, typename Self> static void describe(Fields& f, Self& self)
    {
        f.field("name", self.name);
        f.field("uy_notice", self.uyNotice);
        f.field("zh_notice", self.zhNotice);
    }
};
