/*
 * Starts the backend process: it parses the options, answers help and scan directly, and otherwise
 * serves HTTPS. For serving it prepares the state folder and TLS material, then listens with a
 * handler that answers 503 until the Backend exists. It builds the Backend with the origin of the
 * bound port, writes server.json and prints base, ca and ready lines before entering the event
 * loop.
 */
#include "Backend.h"
#include "BackendOptions.h"
#include "HttpServer.h"
#include "ScanCommand.h"
#include "ServerInfoFile.h"
#include "TlsMaterial.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

using namespace kelvatra::backend;

namespace {

// Flushes after each line so that a process reading the pipe sees it at once.
void printLine(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

int fail(const QString& message)
{
    std::fputs(qPrintable(QStringLiteral("kelvatra-backend: ") + message + QLatin1Char('\n')), stderr);
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // Pictures are drawn off screen; the backend never shows a window, with or without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform variable must be set before this constructor, which picks the platform plugin.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kelvatra-backend"));

    const BackendOptions options = BackendOptions::parse(QCoreApplication::arguments());
    // Option errors exit with 2; later failures go through fail and exit with 1.
    if (!options.error.isEmpty()) {
        fail(options.error);
        return 2;
    }
    switch (options.command) {
    case BackendOptions::Command::Help:
        printLine(options.helpText);
        return 0;
    case BackendOptions::Command::Scan:
        return ScanCommand::run(options.scanSign, options.stateDir);
    case BackendOptions::Command::Serve:
        break;
    }

    if (!QDir().mkpath(options.stateDir))
        return fail(QStringLiteral("cannot create the state folder ") + options.stateDir);
    QFile::setPermissions(options.stateDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QString tlsError;
    const std::optional<TlsMaterial> tls = TlsMaterial::prepare(options.stateDir, tlsError);
    if (!tls)
        return fail(tlsError);

    std::unique_ptr<Backend> backend;
    // The handler captures backend by reference, so requests arriving before the assignment below
    // get the 503 reply.
    HttpServer server(tls->serverConfiguration(), [&backend](const HttpRequest& request) {
        if (!backend)
            return ResponsePlan{HttpResponse::text(503, "text/plain; charset=utf-8", "starting\n")};
        return backend->handle(request);
    });
    if (!server.listen(options.host, options.port))
        return fail(QStringLiteral("cannot listen: ") + server.errorString());

    const QString hostText = options.host.protocol() == QAbstractSocket::IPv6Protocol
                                 ? QLatin1Char('[') + options.host.toString() + QLatin1Char(']')
                                 : options.host.toString();
    const QString origin = QStringLiteral("https://") + hostText + QLatin1Char(':') + QString::number(server.port());
    // The Backend is created after listen so that the origin carries the port actually bound, read
    // from server.port().
    backend = std::make_unique<Backend>(
        Backend::Settings{options.contentDir, options.stateDir, options.authorization, origin});

    const QString base = origin + QStringLiteral("/computer/");
    if (!ServerInfoFile::write(options.stateDir, {origin, base, tls->caFile()}))
        return fail(QStringLiteral("cannot write server.json into ") + options.stateDir);

    printLine(QStringLiteral("base ") + base);
    printLine(QStringLiteral("ca ") + tls->caFile());
    printLine(QStringLiteral("ready"));
    return app.exec();
}
