#pragma once

#include <QString>

// A machine identifier for platforms that do not offer one: a random UUID made on first use and kept in the
// store under "deviceId", so it is the same in every later run. While the store is closed, one UUID is kept
// for the rest of the process (and a warning says that it will not survive the run).
class StoredDeviceId
{
public:
    StoredDeviceId() = delete;

    static QString get();
};
