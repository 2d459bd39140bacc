#pragma once

#include "model/Json.h"

#include <QString>

namespace kelvatra::test {

// Whether `written` (a record's toJson) gives back `received` key for key: the same keys in the same order
// with the same values, nested objects and lists alike. A key the reply left out may be written as null
// (a record always writes all of its keys). Returns the first difference, or an empty text.
inline QString keyForKeyDifference(const Json& written, const Json& received, const QString& path = QStringLiteral("$"))
{
    if (written.is_object() && received.is_object()) {
        auto next = received.begin();
        for (auto it = written.begin(); it != written.end(); ++it) {
            const QString key = path + u'.' + JsonText::toQString(it.key());
            if (!received.contains(it.key())) {
                if (!it->is_null())
                    return key + QStringLiteral(" written but not received");
                continue;
            }
            if (next == received.end() || next.key() != it.key())
                return key + QStringLiteral(" out of order");
            const QString inner = keyForKeyDifference(*it, *next, key);
            if (!inner.isEmpty())
                return inner;
            ++next;
        }
        if (next != received.end())
            return path + u'.' + JsonText::toQString(next.key()) + QStringLiteral(" received but not written");
        return {};
    }
    if (written.is_array() && received.is_array()) {
        if (written.size() != received.size())
            return path + QStringLiteral(" has another length");
        for (size_t i = 0; i < written.size(); ++i) {
            const QString inner =
                keyForKeyDifference(written.at(i), received.at(i), path + u'[' + QString::number(i) + u']');
            if (!inner.isEmpty())
                return inner;
        }
        return {};
    }
    if (written != received)
        return path + QStringLiteral(": ") + JsonText::toQString(JsonText::dump(written)) + QStringLiteral(" != ") +
               JsonText::toQString(JsonText::dump(received));
    return {};
}

} // namespace kelvatra::test
