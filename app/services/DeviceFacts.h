#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// What the operating system says about this machine, in the shape of the Windows description the backend
// knows. Filled by the platform part (platform/DeviceFactsWindows.cpp, platform/DeviceFactsPosix.cpp);
// fields a platform does not have stay zero or empty.
struct DeviceFacts
{
    qint64 numberOfCores = 0;
    QString computerName;
    qint64 systemMemoryInMegabytes = 0;
    QString userName;
    qint64 majorVersion = 0;
    qint64 minorVersion = 0;
    qint64 buildNumber = 0;
    qint64 platformId = 0;
    QString csdVersion;
    qint64 servicePackMajor = 0;
    qint64 servicePackMinor = 0;
    qint64 suitMask = 0;
    qint64 productType = 0;
    qint64 reserved = 0;
    QString buildLab;
    QString buildLabEx;
    QByteArray digitalProductId;
    QString displayVersion;
    QString editionId;
    std::optional<QDateTime> installDate;
    QString productId; // stable identifier of the operating-system installation
    QString productName;
    QString registeredOwner;
    QString releaseId;
    QString deviceId; // stable identifier of the machine

    // Implemented once per platform.
    static DeviceFacts read();
};
