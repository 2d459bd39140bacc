#pragma once

#include <string>
#include <string_view>

namespace platform {

// Whether `bytes` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isValidUtf8(std::string_view bytes);

// `bytes` when it is well-formed UTF-8, otherwise the empty text.
inline std::string utf8OrEmpty(std::string_view bytes)
{
    return isValidUtf8(bytes) ? std::string(bytes) : std::string();
}

} // namespace platform
