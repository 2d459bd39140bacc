/*
 * A single pass over the bytes validates UTF-8. ASCII bytes are skipped, and for any other byte
 * the lead byte gives the sequence length and payload bits. The continuation bytes are folded into
 * a code point, which is then checked for overlong form, surrogate range and the U+10FFFF limit.
 */
#include "Utf8.h"

namespace platform {

bool isValidUtf8(std::string_view bytes)
{
    size_t i = 0;
    const size_t n = bytes.size();
    while (i < n) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned int codePoint = 0;
        // Lead patterns are 110xxxxx for 2 bytes, 1110xxxx for 3 and 11110xxx for 4. A stray
        // continuation byte (10xxxxxx) or 0xF8 and above falls to the rejection below.
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            codePoint = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            codePoint = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            codePoint = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the input is rejected.
        if (i + length > n)
            return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // For example, C0 80 decodes to 0 in two bytes, below 0x80, so it is overlong and
        // rejected.
        const bool overlong = (length == 2 && codePoint < 0x80) || (length == 3 && codePoint < 0x800) ||
                              (length == 4 && codePoint < 0x10000);
        // F4 90 80 80 decodes to 0x110000, above 0x10FFFF, so it is rejected. ED A0 80 decodes to
        // 0xD800, a surrogate, and is rejected too.
        if (overlong || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

} // namespace platform
