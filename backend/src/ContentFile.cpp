/*
 * Loads one JSON file from the content folder, expecting either an array or an object. If the file
 * is missing, unreadable, unparsable or of the other shape, it logs a warning and returns an empty
 * value of the expected shape. The two public readers differ only in that expected shape.
 */
#include "ContentFile.h"

#include <QFile>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcContent, "kelvatra.backend.content")

namespace kelvatra::backend {

Json ContentFile::readArray(const QDir& dir, const char* relativePath)
{
    return read(dir, relativePath, true);
}

Json ContentFile::readObject(const QDir& dir, const char* relativePath)
{
    return read(dir, relativePath, false);
}

Json ContentFile::read(const QDir& dir, const char* relativePath, bool wantArray)
{
    // Built up front so every failure path returns the shape the caller asked for.
    const Json empty = wantArray ? Json::array() : Json::object();
    QFile file(dir.filePath(QString::fromUtf8(relativePath)));
    if (!file.exists()) {
        qCWarning(lcContent) << "content file missing, served as empty:" << relativePath;
        return empty;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcContent) << "content file unreadable, served as empty:" << relativePath << file.errorString();
        return empty;
    }
    const auto parsed = json::parse(file.readAll());
    // Valid JSON of the wrong shape counts as broken too, so callers can index the result without
    // checking its type.
    if (!parsed || (wantArray ? !parsed->is_array() : !parsed->is_object())) {
        qCWarning(lcContent) << "content file is not a JSON" << (wantArray ? "array" : "object")
                             << ", served as empty:" << relativePath;
        return empty;
    }
    return *parsed;
}

} // namespace kelvatra::backend
