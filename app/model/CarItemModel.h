#pragma once

#include "model/LicenceTypeRecord.h"

// A licence type offered by the home reply (element of "car").
struct CarItemModel : LicenceTypeRecord
{
    // nullopt (and the reason in `error`) when `json` does not have this record's shape.
    static std::optional<CarItemModel> fromJson(const Json& json, QString* error = nullptr);
    Json toJson() const;

    bool operator==(const CarItemModel&) const = default;
};
