/*
 * Implements the depth check, the non-throwing parser and display cutting, and logs refusals under
 * the kelvatra.json category.
 */
#include "Json.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcJson, "kelvatra.json")

namespace JsonText {

bool nestsWithinLimit(const char* begin, const char* end)
{
    int depth = 0;
    for (const char* p = begin; p < end; ++p) {
        switch (*p) {
        // An unterminated string runs this loop to the end and leaves the rejection to the parser.
        // For example, ["[["] counts only one level.
        case '"':
            // Skip the string: an escape hides the character after it, so "\"" and "\\" both end right.
            for (++p; p < end && *p != '"'; ++p) {
                if (*p == '\\')
                    ++p;
            }
            break;
        case '[':
        case '{':
            if (++depth > MaxDepth)
                return false;
            break;
        case ']':
        case '}':
            --depth;
            break;
        default:
            break;
        }
    }
    return true;
}

std::optional<Json> parse(const char* begin, const char* end)
{
    if (!nestsWithinLimit(begin, end)) {
        qCWarning(lcJson) << "JSON text nested deeper than" << MaxDepth << "levels refused as malformed";
        return std::nullopt;
    }
    // With exceptions turned off, nlohmann reports a syntax error by returning a discarded value.
    Json value = Json::parse(begin, end, nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

QString cutForDisplay(QString text)
{
    if (text.size() <= MaxDisplayLength)
        return text;
    qsizetype length = MaxDisplayLength;
    // For example, a 12000-character text with a surrogate pair at indices 9999 and 10000 is cut
    // to 9999 characters.
    if (text.at(length - 1).isHighSurrogate())
        --length;
    text.truncate(length);
    return text;
}

} // namespace JsonText
