/*
 * Checks a relative path from a request as text first. It then resolves the path against the
 * canonical content root and accepts it only if the real file lies below that root and is a
 * regular file.
 */
#include "ContentPath.h"

#include <QFileInfo>
#include <QStringList>

namespace kelvatra::backend {

// canonicalFilePath returns an empty string when the root does not exist, and an empty root makes
// isSafe refuse every path.
ContentPath::ContentPath(const QString& root) : m_root(QFileInfo(root).canonicalFilePath()) {}

bool ContentPath::isSafe(const QString& relative) const
{
    if (m_root.isEmpty() || relative.isEmpty() || relative.startsWith(QLatin1Char('/')) ||
        relative.contains(QLatin1Char('\\')) || relative.contains(QChar(0)) || relative.contains(QLatin1Char(':')))
        return false;
    // Empty segments catch "a//b" and a trailing slash.
    const QStringList segments = relative.split(QLatin1Char('/'));
    for (const QString& segment : segments) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return false;
    }
    return true;
}

std::optional<QString> ContentPath::resolve(const QString& relative) const
{
    if (!isSafe(relative))
        return std::nullopt;
    const QFileInfo info(m_root + QLatin1Char('/') + relative);
    const QString canonical = info.canonicalFilePath();
    // An empty canonical path means the target does not exist; comparing with root plus '/' keeps
    // a sibling folder whose name merely begins with the root's name from matching.
    if (canonical.isEmpty() || !canonical.startsWith(m_root + QLatin1Char('/')))
        return std::nullopt;
    if (!QFileInfo(canonical).isFile())
        return std::nullopt;
    return canonical;
}

} // namespace kelvatra::backend
