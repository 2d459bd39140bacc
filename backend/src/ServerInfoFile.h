#pragma once

#include <QString>

#include <optional>

namespace kelvatra::backend {

// "server.json" in the state folder: where the running backend listens and which CA it uses, so the
// `scan` command can reach it.
class ServerInfoFile
{
public:
    struct Info
    {
        QString origin;
        QString base;
        QString caFile;
    };

    static bool write(const QString& stateDir, const Info& info);
    static std::optional<Info> read(const QString& stateDir);
};

} // namespace kelvatra::backend
