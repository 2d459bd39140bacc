#pragma once

#include <QString>

#include <optional>

namespace kelvatra::backend {

// Maps a path taken from a request onto a file inside the content folder. Refuses "." and ".."
// segments, absolute and backslash paths, and anything whose real location (after symbolic links)
// lies outside the folder.
class ContentPath
{
public:
    explicit ContentPath(const QString& root);

    bool isSafe(const QString& relative) const;
    // The canonical path of an existing regular file, or nothing.
    std::optional<QString> resolve(const QString& relative) const;

private:
    QString m_root; // canonical, without a trailing slash
};

} // namespace kelvatra::backend
