// The machine description on Linux and other POSIX systems, where the Windows registry values do not exist.
//
// The two identifiers the backend uses must survive restarts:
//  - productId (the installation): derived from the systemd/D-Bus machine id (/etc/machine-id), which is
//    fixed when the system is installed. The raw machine id is never sent; it is hashed together with a
//    label of this program, as systemd recommends for application-specific ids. Without a machine id it
//    is derived from deviceId the same way.
//  - deviceId (the machine): a name-based UUID of the same machine id (MachineIdentity), so that another data
//    folder is still the same machine; a random UUID kept in the store only where there is no machine id.
#ifndef _WIN32

#include "services/DeviceFacts.h"
#include "services/MachineIdentity.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace {
QString machineId()
{
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray id = file.readLine(64).trimmed();
        if (id.size() == 32 && QByteArray::fromHex(id).size() == 16)
            return QString::fromLatin1(id);
    }
    return {};
}

QString derivedId(const QString& label, const QString& source)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray("kelvatra " + label.toUtf8() + '\n'));
    hash.addData(source.toUtf8());
    return QString::fromLatin1(hash.result().left(16).toHex());
}

QString currentUserName()
{
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

qint64 memoryMegabytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return static_cast<qint64>(pages) * pageSize / (1024 * 1024);
}

std::optional<QDateTime> installationDate()
{
    for (const char* path : {"/var/log/installer", "/etc/machine-id", "/"}) {
        const QDateTime born = QFileInfo(QString::fromLatin1(path)).birthTime();
        if (born.isValid())
            return born;
    }
    return std::nullopt;
}
} // namespace

DeviceFacts DeviceFacts::read()
{
    DeviceFacts facts;
    facts.numberOfCores = QThread::idealThreadCount();
    facts.computerName = QSysInfo::machineHostName();
    facts.systemMemoryInMegabytes = memoryMegabytes();
    facts.userName = currentUserName();

    // "6.1.0-18-amd64": major 6, minor 1, build 0.
    static const QRegularExpression versionPattern(QStringLiteral("^(\\d+)\\.(\\d+)(?:\\.(\\d+))?"));
    const QString kernel = QSysInfo::kernelVersion();
    const QRegularExpressionMatch version = versionPattern.match(kernel);
    if (version.hasMatch()) {
        facts.majorVersion = version.captured(1).toLongLong();
        facts.minorVersion = version.captured(2).toLongLong();
        facts.buildNumber = version.captured(3).toLongLong();
    }
    facts.buildLab = kernel;
    utsname names{};
    if (uname(&names) == 0)
        facts.buildLabEx = QString::fromLocal8Bit(names.version);
    facts.displayVersion = QSysInfo::productVersion();
    facts.editionId = QSysInfo::productType();
    facts.installDate = installationDate();
    facts.productName = QSysInfo::prettyProductName();
    facts.releaseId = QSysInfo::productVersion();

    facts.deviceId = MachineIdentity::deviceId();
    const QString installation = machineId();
    facts.productId = installation.isEmpty() ? derivedId(QStringLiteral("productId from deviceId"), facts.deviceId)
                                             : derivedId(QStringLiteral("productId"), installation);
    return facts;
}

#endif // !_WIN32
