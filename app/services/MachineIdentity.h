#pragma once

#include <QByteArray>
#include <QString>

// The "deviceId" the backend knows this machine by. It must not depend on the learner's data folder: a reset
// store or another --data-dir is still the same machine, and the backend keeps the learner logged in.
class MachineIdentity
{
public:
    MachineIdentity() = delete;

    // From the operating system's machine id (QSysInfo::machineUniqueId: /etc/machine-id on Linux, the
    // MachineGuid on Windows), as a name-based UUID of this program: the raw id is never sent, as the
    // operating systems ask of applications, yet it is the same in every run and every data folder. Only where
    // the system has no machine id: the UUID kept in the store (StoredDeviceId).
    static QString deviceId();
    // The same for a given system machine id (empty: none).
    static QString deviceIdFor(const QByteArray& systemMachineId);
};
