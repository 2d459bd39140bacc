#pragma once

#include "model/LicenceTypeRecord.h"

// The chosen licence type, read from store key "car".
struct CarModel : LicenceTypeRecord
{
    // nullopt (and the reason in `error`) when `json` does not have this record's shape.
    static std::optional<CarModel> fromJson(const Json& json, QString* error = nullptr);
    Json toJson() const;

    bool operator==(const CarModel&) const = default;
};
