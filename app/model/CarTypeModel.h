#pragma once

#include "model/CarItemModel.h"
#include "model/Json.h"
#include "model/LicenseItemModel.h"
#include "model/QrCodeItemModel.h"
#include "model/QuestionsModel.h"

#include <QList>
#include <QString>

#include <optional>

// The "home" reply. Unlike the other envelopes, "code" and "message" may be missing or null: such a
// reply is read, and the caller ignores it because its code is not 200.
struct CarTypeModel
{
    // Licence types, qualification licences, QR-code entries and question totals.
    struct Data
    {
        QList<CarItemModel> car;
        QList<QrCodeItemModel> qrCode;
        QList<LicenseItemModel> license;
        QuestionsModel questions;

        bool operator==(const Data&) const = default;

        template <typename Fields, typename Self> static void describe(Fields& f, Self& self)
        {
            f.field("car", self.car);
            f.field("qr_code", self.qrCode);
            f.field("license", self.license);
            f.field("questions", self.questions);
        }
    };

    std::optional<qint64> code;
    std::optional<QString> message;
    Data data;

    // nullopt (and the reason in `error`) when `json` does not have this record's shape.
    static std::optional<CarTypeModel> fromJson(const Json& json, QString* error = nullptr);
    Json toJson() const;

    bool operator==(const CarTypeModel&) const = default;

    template <typename Fields, typename Self> static void describe(Fields& f, Self& self)
    {
        f.field("code", self.code);
        f.field("message", self.message);
        f.field("data", self.data);
    }
};
