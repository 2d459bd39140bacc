/*
 * Resolves the test build and source folders from the environment, falling back to compiled-in
 * defaults, and derives the data, assets and fonts paths from the build folder.
 */
#include "TestPaths.h"

#include <QDir>

#ifndef KELVATRA_DEFAULT_BUILD_DIR
// Left empty when the build does not define it, so dataDir() yields the relative path "data".
#define KELVATRA_DEFAULT_BUILD_DIR ""
#endif
#ifndef KELVATRA_DEFAULT_SOURCE_DIR
#define KELVATRA_DEFAULT_SOURCE_DIR ""
#endif

namespace kelvatra::test {

namespace {
QString fromEnvironment(const char* name, const char* fallback)
{
    const QString value = qEnvironmentVariable(name);
    // An environment variable that is set but empty counts as unset.
    return value.isEmpty() ? QString::fromUtf8(fallback) : value;
}
} // namespace

QString buildDir()
{
    return fromEnvironment("KELVATRA_BUILD_DIR", KELVATRA_DEFAULT_BUILD_DIR);
}

QString sourceDir()
{
    return fromEnvironment("KELVATRA_SOURCE_DIR", KELVATRA_DEFAULT_SOURCE_DIR);
}

QString dataDir()
{
    return QDir(buildDir()).filePath(QStringLiteral("data"));
}

QString assetsDir()
{
    return QDir(dataDir()).filePath(QStringLiteral("assets"));
}

QString fontsDir()
{
    return QDir(dataDir()).filePath(QStringLiteral("fonts"));
}

} // namespace kelvatra::test
