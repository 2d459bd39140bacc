#pragma once

#include <QFile>
#include <QString>

namespace kelvatra::test {

// Whether a library whose file name starts with `name` is mapped into this process: how the tests prove that a
// heavy library waits for the screen that needs it.
inline bool isMapped(const QString& name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains(("/" + name).toUtf8());
}

} // namespace kelvatra::test
