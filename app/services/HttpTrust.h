#pragma once

#include <QSslConfiguration>
#include <QString>

// The certificates the HTTP client trusts: the system's, plus an optional extra CA (the sample backend's
// test CA). Peers are always verified; nothing here ever ignores a certificate error.
//
// The system CAs are looked up when a chain needs them, never read as a whole list. Loading still reads files
// (the TLS library, the extra CA), so it is split in two: load() does the reading and may run on any thread;
// install() hands the result to the process-wide default TLS configuration and runs on the interface thread
// before the first request.
class HttpTrust
{
public:
    HttpTrust() = delete;

    struct Material
    {
        QSslConfiguration configuration;
        bool ok = true; // false when TLS is missing or the named CA file holds no certificate
    };

    // Builds a configuration that verifies peers against the system CAs and, when `caFile` names a PEM file,
    // its certificates too (then only the system CAs when the file holds none). Thread-safe.
    static Material load(const QString& caFile);
    // Makes `material` the process-wide default TLS configuration.
    static void install(const Material& material);

    // load() and install() at once. False as for Material::ok.
    static bool apply(const QString& caFile);
};
