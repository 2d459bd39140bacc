/*
 * Maps a picture name to a path under assetsDir, dropping a leading "assets/":
 * "assets/images/x.png" gives assetsDir/images/x.png.
 */
#include "AppContext.h"

#include <QDir>

QString AppContext::asset(const QString& relativePath) const
{
    static const QString prefix = QStringLiteral("assets/");
    const QString inside = relativePath.startsWith(prefix) ? relativePath.mid(prefix.size()) : relativePath;
    return QDir(assetsDir).filePath(inside);
}
