#pragma once

#include "model/Json.h"

#include <QString>

#include <optional>

// A QR-code entry with its picture and bilingual texts (home reply and contact pages).
struct QrCodeItemModel
{
    std::optional<QString> uyTitle;
    std::optional<QString> zhTitle;
    std::optional<QString> image;
    std::optional<QString> uyContent;
    std::optional<QString> zhContent;

    // nullopt (and the reason in `error`) when `json` does not have this record's shape.
    static std::optional<QrCodeItemModel> fromJson(const Json& json, QString* error = nullptr);
    Json toJson() const;

    bool operator==(const QrCodeItemModel&) const = default;

    template <typename Fields, typename Self> static void describe(Fields& f, Self& self)
    {
        f.field("uy_title", self.uyTitle);
        f.field("zh_title", self.zhTitle);
        f.field("image", self.image);
        f.field("uy_content", self.uyContent);
        f.field("zh_content", self.zhContent);
    }
};
