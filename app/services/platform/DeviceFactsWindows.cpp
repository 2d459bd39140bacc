// The machine description on Windows: the version block of RtlGetVersion, the system information calls and
// the values under HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion. deviceId is the SQM client's
// MachineId; a machine without one falls back to the UUID kept in the store.
#ifdef _WIN32

#include "services/DeviceFacts.h"
#include "services/MachineIdentity.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <lmcons.h>

// Older SDK headers declare the flag only for Windows 10 targets; its value is fixed.
#ifndef RRF_SUBKEY_WOW6464KEY
#define RRF_SUBKEY_WOW6464KEY 0x00010000
#endif

#include <vector>

namespace {
// Both keys are relative to HKEY_LOCAL_MACHINE and are read through its 64-bit view
// (RRF_SUBKEY_WOW6464KEY), so a 32-bit build sees the same values as a 64-bit one.
const wchar_t* const CurrentVersionKey = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
const wchar_t* const SqmClientKey = L"SOFTWARE\\Microsoft\\SQMClient";

// A REG_SZ value from the 64-bit view of HKLM; empty when absent.
QString registryText(const wchar_t* key, const wchar_t* name)
{
    // Two calls: the first, with no buffer, only asks for the size in bytes; a missing value or a
    // zero size counts as absent.
    DWORD size = 0;
    const DWORD flags = RRF_RT_REG_SZ | RRF_SUBKEY_WOW6464KEY;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key, name, flags, nullptr, nullptr, &size) != ERROR_SUCCESS || size == 0)
        return {};
    // The byte size becomes wide characters plus one spare element left zero. For example, 14
    // bytes gives 7 + 1 = 8 elements, so fromWCharArray without a length always finds a terminator
    // inside the buffer.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    // `size` now carries the buffer's byte size; if the value grew since the first call, this call
    // fails and the text is reported as absent.
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key, name, flags, nullptr, buffer.data(), &size) != ERROR_SUCCESS)
        return {};
    return QString::fromWCharArray(buffer.data());
}

// A REG_DWORD value, or nullopt when it is missing or stored as another type, since the
// RRF_RT_REG_DWORD filter rejects other types.
std::optional<DWORD> registryNumber(const wchar_t* key, const wchar_t* name)
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key, name, RRF_RT_REG_DWORD | RRF_SUBKEY_WOW6464KEY, nullptr, &value, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

QByteArray registryBytes(const wchar_t* key, const wchar_t* name)
{
    DWORD size = 0;
    const DWORD flags = RRF_RT_REG_BINARY | RRF_SUBKEY_WOW6464KEY;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key, name, flags, nullptr, nullptr, &size) != ERROR_SUCCESS || size == 0)
        return {};
    // The same two-call pattern as registryText, but for REG_BINARY, with no terminator needed.
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    if (RegGetValueW(HKEY_LOCAL_MACHINE, key, name, flags, nullptr, bytes.data(), &size) != ERROR_SUCCESS)
        return {};
    // The second call may write fewer bytes than the first reported; only those are kept.
    bytes.truncate(static_cast<qsizetype>(size));
    return bytes;
}

// GetVersionEx lies to programs without a compatibility manifest; RtlGetVersion does not.
OSVERSIONINFOEXW versionInfo()
{
    // The structure is zeroed and its size field set as the call requires; if ntdll or
    // RtlGetVersion cannot be found, every version field stays 0.
    OSVERSIONINFOEXW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOEXW*);
    if (HMODULE ntdll = GetModuleHandleW(L"ntdll.dll")) {
        // The FARPROC from GetProcAddress is cast through void* to the exact signature of
        // RtlGetVersion.
        auto rtlGetVersion =
            reinterpret_cast<RtlGetVersionFunction>(reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
        if (rtlGetVersion)
            rtlGetVersion(&info);
    }
    return info;
}
} // namespace

// Every source fails softly: a call or registry value that is unavailable leaves its field at the
// DeviceFacts default.
DeviceFacts DeviceFacts::read()
{
    DeviceFacts facts;

    SYSTEM_INFO system{};
    GetNativeSystemInfo(&system);
    // GetNativeSystemInfo reports the real machine even to a 32-bit process under WOW64;
    // dwNumberOfProcessors counts logical processors.
    facts.numberOfCores = system.dwNumberOfProcessors;

    wchar_t computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    // In/out: on success GetComputerNameW leaves the character count without the terminator in
    // computerSize, which is then used as the length.
    DWORD computerSize = MAX_COMPUTERNAME_LENGTH + 1;
    if (GetComputerNameW(computer, &computerSize))
        facts.computerName = QString::fromWCharArray(computer, static_cast<qsizetype>(computerSize));

    ULONGLONG kilobytes = 0;
    // The call reports kilobytes, and the division truncates: 16777216 KB gives 16384 MB.
    if (GetPhysicallyInstalledSystemMemory(&kilobytes))
        facts.systemMemoryInMegabytes = static_cast<qint64>(kilobytes / 1024);

    wchar_t user[UNLEN + 1] = {};
    DWORD userSize = UNLEN + 1;
    // On success userSize counts the terminating null, hence the minus one: "admin" gives 6, so 5
    // characters are kept; the > 0 check keeps the subtraction from going below zero.
    if (GetUserNameW(user, &userSize) && userSize > 0)
        facts.userName = QString::fromWCharArray(user, static_cast<qsizetype>(userSize - 1));

    const OSVERSIONINFOEXW version = versionInfo();
    facts.majorVersion = version.dwMajorVersion;
    facts.minorVersion = version.dwMinorVersion;
    facts.buildNumber = version.dwBuildNumber;
    facts.platformId = version.dwPlatformId;
    facts.csdVersion = QString::fromWCharArray(version.szCSDVersion);
    facts.servicePackMajor = version.wServicePackMajor;
    facts.servicePackMinor = version.wServicePackMinor;
    facts.suitMask = version.wSuiteMask;
    facts.productType = version.wProductType;
    facts.reserved = version.wReserved;

    facts.buildLab = registryText(CurrentVersionKey, L"BuildLab");
    facts.buildLabEx = registryText(CurrentVersionKey, L"BuildLabEx");
    facts.digitalProductId = registryBytes(CurrentVersionKey, L"DigitalProductId");
    facts.displayVersion = registryText(CurrentVersionKey, L"DisplayVersion");
    facts.editionId = registryText(CurrentVersionKey, L"EditionID");
    // InstallDate holds seconds since the Unix epoch, read here as UTC; without it installDate
    // stays unset.
    if (const auto installed = registryNumber(CurrentVersionKey, L"InstallDate"))
        facts.installDate = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(*installed), Qt::UTC);
    facts.productId = registryText(CurrentVersionKey, L"ProductId");
    facts.productName = registryText(CurrentVersionKey, L"ProductName");
    facts.registeredOwner = registryText(CurrentVersionKey, L"RegisteredOwner");
    facts.releaseId = registryText(CurrentVersionKey, L"ReleaseId");

    // An absent SQMClient key or value reads as an empty string, which selects the fallback below.
    facts.deviceId = registryText(SqmClientKey, L"MachineId");
    if (facts.deviceId.isEmpty())
        facts.deviceId = MachineIdentity::deviceId(); // the MachineGuid, or the stored UUID without one
    return facts;
}

#endif // _WIN32
