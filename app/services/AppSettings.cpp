/*
 * Builds the settings from the real environment and finds the store's folder.
 */
#include "AppSettings.h"

#include <QStandardPaths>

AppSettings AppSettings::fromProcess(const QStringList& arguments)
{
    return parse(arguments, [](const char* name) { return qEnvironmentVariable(name); });
}

QString AppSettings::resolvedDataDir() const
{
    // A data folder set by option or KELVATRA_DATA_DIR comes before the platform's.
    if (!dataDir.isEmpty())
        return dataDir;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}
