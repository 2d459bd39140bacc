/*
 * Stores and reads "server.json" in the state folder. write() records the origin, the base, the CA
 * file path and the writing process's id as one JSON object. read() returns the origin, base and
 * CA path, and requires the origin and CA path to be present.
 */
#include "ServerInfoFile.h"

#include "Json.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace kelvatra::backend {

namespace {

QString fileIn(const QString& stateDir)
{
    return QDir(stateDir).filePath(QStringLiteral("server.json"));
}

} // namespace

bool ServerInfoFile::write(const QString& stateDir, const Info& info)
{
    // The keys are written in this order because Json keeps insertion order.
    const Json document{{"origin", info.origin.toStdString()},
                        {"base", info.base.toStdString()},
                        {"ca", info.caFile.toStdString()},
                        {"pid", QCoreApplication::applicationPid()}};
    QSaveFile file(fileIn(stateDir));
    // QSaveFile replaces the file only on commit, so a reader never sees a half-written file; a
    // failure at any step returns false.
    return file.open(QIODevice::WriteOnly) && file.write(json::dump(document)) >= 0 && file.commit();
}

std::optional<ServerInfoFile::Info> ServerInfoFile::read(const QString& stateDir)
{
    QFile file(fileIn(stateDir));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto document = json::parse(file.readAll());
    if (!document)
        return std::nullopt;
    Info info{json::textMember(*document, "origin"), json::textMember(*document, "base"),
              json::textMember(*document, "ca")};
    // The base may be empty, but the origin and the CA file are both needed to reach the backend;
    // the stored pid is not read back.
    if (info.origin.isEmpty() || info.caFile.isEmpty())
        return std::nullopt;
    return info;
}

} // namespace kelvatra::backend
