/*
 * Turns a Range header into one inclusive byte span of a body of known size. Anything it does not
 * understand falls back to the whole body: other units, several ranges, non-digits or a reversed
 * range. A well-formed range that starts at or past the end is marked unsatisfiable. A private
 * digit parser and a whole-body helper serve the single public parse.
 */
#include "ByteRange.h"

#include <limits>
#include <optional>

namespace kelvatra::backend {

namespace {

// Accepts only 1 to 18 ASCII digits, so the value always fits in qint64 and signs, spaces and hex
// are rejected.
std::optional<qint64> decimal(const QByteArray& digits)
{
    if (digits.isEmpty() || digits.size() > 18)
        return std::nullopt;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    return digits.toLongLong();
}

ByteRange whole(qint64 size)
{
    // For a size of 0 this gives last -1, a length of 0.
    return {ByteRange::Kind::Whole, 0, size - 1};
}

} // namespace

ByteRange ByteRange::parse(const QByteArray& header, qint64 size)
{
    const QByteArray value = header.trimmed();
    if (value.isEmpty())
        return whole(size);
    const qsizetype equals = value.indexOf('=');
    if (equals < 0 || value.left(equals).trimmed().toLower() != "bytes")
        return whole(size);
    const QByteArray spec = value.mid(equals + 1).trimmed();
    if (spec.contains(','))
        return whole(size);
    const qsizetype dash = spec.indexOf('-');
    if (dash < 0)
        return whole(size);
    const QByteArray firstText = spec.left(dash).trimmed();
    const QByteArray lastText = spec.mid(dash + 1).trimmed();

    if (firstText.isEmpty()) {
        // Suffix range: the last N bytes.
        const auto suffix = decimal(lastText);
        if (!suffix)
            return whole(size);
        // "bytes=-0", or any suffix asked of an empty body, leaves nothing to send.
        if (*suffix == 0 || size == 0)
            return {Kind::Unsatisfiable, 0, -1};
        // Example: "bytes=-500" on a 200-byte body is clamped to 200, giving bytes 0..199.
        const qint64 count = qMin(*suffix, size);
        return {Kind::Partial, size - count, size - 1};
    }

    const auto first = decimal(firstText);
    if (!first)
        return whole(size);
    // An open end such as "bytes=100-" keeps last at the maximum, so the clamp below ends it at
    // size - 1.
    qint64 last = std::numeric_limits<qint64>::max();
    if (!lastText.isEmpty()) {
        const auto parsed = decimal(lastText);
        if (!parsed || *parsed < *first)
            return whole(size);
        last = *parsed;
    }
    if (*first >= size)
        return {Kind::Unsatisfiable, 0, -1};
    // Example: "bytes=10-999" with size 100 gives 10..99, and "bytes=100-" with size 100 is
    // unsatisfiable.
    return {Kind::Partial, *first, qMin(last, size - 1)};
}

} // namespace kelvatra::backend
