#pragma once

#include "model/LicenceTypeRecord.h"

// A qualification licence offered by the home reply (element of "license").
struct LicenseItemModel : LicenceTypeRecord
{
    // nullopt (and the reason in `error`) when `json` does not have this record's shape.
    static std::optional<LicenseItemModel> fromJson(const Json& json, QString* error = nullptr);
    Json toJson() const;

    bool operator==(const LicenseItemModel&) const = default;
};
