#pragma once

#include <QString>

// The certificates the HTTP client trusts: the system's, plus an optional extra CA (the sample backend's
// test CA). Peers are always verified; nothing here ever ignores a certificate error.
class HttpTrust
{
public:
    HttpTrust() = delete;

    // Makes the process-wide default TLS configuration verify peers against the system CAs and, when
    // `caFile` names a PEM file, its certificates too. Meant to run once, before the first request.
    // False when the file is named but holds no certificate (then only the system CAs are trusted).
    static bool apply(const QString& caFile);
};
