#pragma once

#include <QByteArray>

namespace kelvatra::backend {

// The single byte range a "Range" header asks of a body of a known size.
// Several ranges, other units and malformed headers are answered with the whole body, as RFC 9110
// allows; a well-formed range that lies wholly past the end is unsatisfiable (416).
struct ByteRange
{
    enum class Kind { Whole, Partial, Unsatisfiable };

    Kind kind = Kind::Whole;
    qint64 first = 0;
    qint64 last = -1; // inclusive

    qint64 length() const { return last - first + 1; }

    static ByteRange parse(const QByteArray& header, qint64 size);
};

} // namespace kelvatra::backend
