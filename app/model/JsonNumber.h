#pragma once

#include "model/Json.h"

#include <QtGlobal>

#include <cstdint>
#include <limits>
#include <optional>

namespace JsonNumber {

// The value as a signed 64-bit integer. Integers only: 3.0 is a floating-point number and counts as a wrong
// type, and so does an unsigned value too large for qint64.
inline std::optional<qint64> integerOf(const Json& value)
{
    if (value.is_number_unsigned()) {
        const auto unsignedValue = value.get<std::uint64_t>();
        if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(unsignedValue);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    return std::nullopt;
}

} // namespace JsonNumber
