/*
 * Turns the command-line arguments into a BackendOptions value, checking parse errors, help, the
 * optional command, port, host, content folder and Authorization value in that order. At the first
 * problem it sets error and returns, leaving the later fields at their defaults; help returns at
 * once with the help text. The state folder and Authorization value fall back to defaults when not
 * given.
 */
#include "BackendOptions.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

#ifndef KELVATRA_BACKEND_CONTENT_DIR
// When the build defines no content folder the default is empty, and serving then stops with the
// content-folder error unless --content-dir is given.
#define KELVATRA_BACKEND_CONTENT_DIR ""
#endif

namespace kelvatra::backend {

BackendOptions BackendOptions::parse(const QStringList& arguments)
{
    BackendOptions options;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Sample backend of kelvatra over HTTPS on loopback.\n"
                       "Prints 'base <address>', 'ca <file>' and 'ready' once it listens.\n"
                       "'scan SIGN' logs a signature in on the backend running on the state folder."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("Optional: scan SIGN"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port to listen on; 0 picks a free one."),
                                  QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Loopback address to listen on."),
                                  QStringLiteral("ADDRESS"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption content(QStringLiteral("content-dir"), QStringLiteral("Folder of the sample content."),
                                     QStringLiteral("DIR"), QStringLiteral(KELVATRA_BACKEND_CONTENT_DIR));
    const QCommandLineOption state(QStringLiteral("state-dir"),
                                   QStringLiteral("Folder for the test CA, certificates and logins."),
                                   QStringLiteral("DIR"));
    const QCommandLineOption auth(QStringLiteral("auth"),
                                  QStringLiteral("Expected Authorization value (default: KELVATRA_API_AUTH, "
                                                 "else the client's shipped value)."),
                                  QStringLiteral("VALUE"));
    parser.addOptions({port, host, content, state, auth});
    if (!parser.parse(arguments)) {
        options.error = parser.errorText();
        return options;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        options.command = Command::Help;
        options.helpText = parser.helpText();
        return options;
    }

    const QStringList positional = parser.positionalArguments();
    if (!positional.isEmpty()) {
        // Anything other than exactly "scan SIGN" is refused, so "scan" alone or "scan a b" both
        // set the error.
        if (positional.first() != QLatin1String("scan") || positional.size() != 2) {
            options.error = QStringLiteral("unknown command; the only command is: scan SIGN");
            return options;
        }
        options.command = Command::Scan;
        options.scanSign = positional.at(1);
    }

    bool ok = false;
    // toUInt fails on text and on negative numbers such as "-1", and 70000 passes the conversion
    // but fails the range test.
    const uint portNumber = parser.value(port).toUInt(&ok);
    if (!ok || portNumber > 65535) {
        options.error = QStringLiteral("--port must be a number from 0 to 65535");
        return options;
    }
    options.port = quint16(portNumber);

    QString hostText = parser.value(host);
    if (hostText == QLatin1String("localhost"))
        hostText = QStringLiteral("127.0.0.1");
    options.host = QHostAddress(hostText);
    if (options.host.isNull() || !options.host.isLoopback()) {
        options.error = QStringLiteral("--host must be a loopback address (127.0.0.1 or ::1)");
        return options;
    }

    options.contentDir = QDir(parser.value(content)).absolutePath();
    // Only serving needs the content folder, so a scan command may point at one that does not
    // exist; the raw value is tested for emptiness because an empty path turns into the current
    // directory.
    if (options.command == Command::Serve && (parser.value(content).isEmpty() || !QDir(options.contentDir).exists())) {
        options.error = QStringLiteral("the content folder does not exist: ") + parser.value(content);
        return options;
    }

    options.stateDir = parser.isSet(state) ? QDir(parser.value(state)).absolutePath()
                                           : QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                                                 QStringLiteral("/kelvatra-backend");

    // --auth takes precedence over KELVATRA_API_AUTH, which takes precedence over the built-in
    // value.
    if (parser.isSet(auth))
        options.authorization = parser.value(auth).toUtf8();
    else if (qEnvironmentVariableIsSet("KELVATRA_API_AUTH"))
        options.authorization = qgetenv("KELVATRA_API_AUTH");
    else
        options.authorization = "qmvaz";
    // An empty value can still come from --auth "" or an empty environment variable; the other
    // fields stay filled but error marks the options unusable.
    if (options.authorization.isEmpty())
        options.error = QStringLiteral("the Authorization value must not be empty");
    return options;
}

} // namespace kelvatra::backend
