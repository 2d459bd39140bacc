#pragma once

#include "Json.h"

namespace JsonText {

// The member `key` of `object`, or a null value when `object` is not an object or lacks the key. Records from
// the backend and the store may have any shape; reading through this never throws.
inline const Json& memberOf(const Json& object, const char* key)
{
    static const Json null;
    if (!object.is_object())
        return null;
    const auto it = object.find(key);
    return it == object.end() ? null : *it;
}

} // namespace JsonText
