#pragma once

#include "model/Json.h"
#include "model/NoticeModel.h"
#include "model/QrCodeItemModel.h"

#include <QList>
#include <QString>

#include <optional>

// The "get_agent" and "get_customer" replies.
struct AgentModel
{
    // QR-code entries and a notice.
    struct Data
    {
        QList<QrCodeItemModel> qrCode;
        NoticeModel notice;

        bool operator==(const Data&) const = default;

        template <typename Fields, typename Self> static void describe(Fields& f, Self& self)
        {
            f.field("qr_code", self.qrCode);
            f.field("notice", self.notice);
        }
    };

    qint64 code = 0;
    QString message;
    Data data;

    // nullopt (and the reason in `error`) when `json` does not have this record's shape.
    static std::optional<AgentModel> fromJson(const Json& json, QString* error = nullptr);
    Json toJson() const;

    bool operator==(const AgentModel&) const = default;

    template <typename Fields, typename Self> static void describe(Fields& f, Self& self)
    {
        f.field("code", self.code);
        f.field("message", self.message);
        f.field("data", self.data);
    }
};
