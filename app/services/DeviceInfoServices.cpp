/*
 * Turns the platform's machine facts into the JSON description, and derives the machine signature
 * from its two stable fields. Each call reads the facts again through DeviceFacts::read, and
 * machineSign builds the whole description to get them.
 */
#include "DeviceInfoServices.h"

#include "DeviceFacts.h"
#include "SignServices.h"

namespace {
std::string utf8(const QString& text)
{
    return JsonText::fromQString(text);
}
} // namespace

Json DeviceInfoServices::getWindowsDeviceInfo()
{
    const DeviceFacts facts = DeviceFacts::read();
    Json bytes = Json::array();
    // Each byte goes through unsigned char so it becomes a number from 0 to 255; a signed char
    // would give a byte of 0xA4 as -92 instead of 164.
    for (const char byte : facts.digitalProductId)
        bytes.push_back(static_cast<unsigned char>(byte));

    Json info = Json::object();
    info["numberOfCores"] = facts.numberOfCores;
    info["computerName"] = utf8(facts.computerName);
    info["systemMemoryInMegabytes"] = facts.systemMemoryInMegabytes;
    info["userName"] = utf8(facts.userName);
    info["majorVersion"] = facts.majorVersion;
    info["minorVersion"] = facts.minorVersion;
    info["buildNumber"] = facts.buildNumber;
    info["platformId"] = facts.platformId;
    info["csdVersion"] = utf8(facts.csdVersion);
    info["servicePackMajor"] = facts.servicePackMajor;
    info["servicePackMinor"] = facts.servicePackMinor;
    info["suitMask"] = facts.suitMask;
    info["productType"] = facts.productType;
    info["reserved"] = facts.reserved;
    info["buildLab"] = utf8(facts.buildLab);
    info["buildLabEx"] = utf8(facts.buildLabEx);
    info["digitalProductId"] = std::move(bytes);
    info["displayVersion"] = utf8(facts.displayVersion);
    info["editionId"] = utf8(facts.editionId);
    // An absent or invalid date becomes null. A valid one is converted to UTC first, so the text
    // does not depend on the machine's time zone.
    info["installDate"] = facts.installDate && facts.installDate->isValid()
                              ? Json(utf8(facts.installDate->toUTC().toString(Qt::ISODate)))
                              : Json(nullptr);
    info["productId"] = utf8(facts.productId);
    info["productName"] = utf8(facts.productName);
    info["registeredOwner"] = utf8(facts.registeredOwner);
    info["releaseId"] = utf8(facts.releaseId);
    info["deviceId"] = utf8(facts.deviceId);
    return info;
}

QString DeviceInfoServices::machineSign()
{
    const Json info = getWindowsDeviceInfo();
    Json params = Json::object();
    // getWindowsDeviceInfo always sets both keys, so at() finds them. Only these two go into the
    // signature, so a change in any other fact leaves it unchanged.
    params["productId"] = info.at("productId");
    params["deviceId"] = info.at("deviceId");
    return SignServices::getSign(params);
}
