#pragma once

#include "model/Json.h"

#include <QString>

class DeviceInfoServices
{
public:
    DeviceInfoServices() = delete;

    // The machine description: an object with exactly these 25 keys in this order: numberOfCores,
    // computerName, systemMemoryInMegabytes, userName, majorVersion, minorVersion, buildNumber, platformId,
    // csdVersion, servicePackMajor, servicePackMinor, suitMask, productType, reserved, buildLab, buildLabEx,
    // digitalProductId (list of bytes), displayVersion, editionId, installDate (ISO 8601 UTC text or null),
    // productId, productName, registeredOwner, releaseId, deviceId.
    // Only "productId" and "deviceId" are ever used, and they stay the same from run to run. Computed at
    // once; the store must be open for "deviceId" to persist on platforms that keep it there.
    static Json getWindowsDeviceInfo();

    // The machine signature sent with the login and user-information requests:
    // SignServices::getSign({"productId": productId, "deviceId": deviceId}).
    static QString machineSign();
};
