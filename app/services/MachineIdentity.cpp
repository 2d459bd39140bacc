#include "MachineIdentity.h"

#include "StoredDeviceId.h"

#include <QSysInfo>
#include <QUuid>

namespace {
// The name space of this program's name-based UUIDs; fixed for good, or every learner's machine changes.
const QUuid ProgramNamespace(QStringLiteral("6d1f3c2e-8a4b-5f70-9c21-4e8b7a0d5c13"));
} // namespace

QString MachineIdentity::deviceId()
{
    return deviceIdFor(QSysInfo::machineUniqueId());
}

QString MachineIdentity::deviceIdFor(const QByteArray& systemMachineId)
{
    const QByteArray id = systemMachineId.trimmed();
    if (id.isEmpty())
        return StoredDeviceId::get();
    return QUuid::createUuidV5(ProgramNamespace, QByteArray("kelvatra deviceId\n") + id).toString(QUuid::WithoutBraces);
}
