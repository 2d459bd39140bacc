#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace kelvatra::backend {

// A reply to be written by a connection. A file body is streamed from disk instead of held in memory.
struct HttpResponse
{
    struct FileBody
    {
        QString path;
        qint64 offset = 0;
        qint64 length = 0;
    };

    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    std::optional<FileBody> file;
    // Content-Length is sent for the body; a fault may announce more than it sends, then close.
    std::optional<qint64> announcedLength;
    bool closeAfterBody = false;

    void setHeader(const QByteArray& name, const QByteArray& value);
    qint64 bodyLength() const { return file ? file->length : body.size(); }

    static HttpResponse json(int status, const QByteArray& body);
    static HttpResponse text(int status, const QByteArray& contentType, const QByteArray& body);
    static QByteArray reasonPhrase(int status);
};

// How the server answers: normally, after a delay, or never (the connection is kept and left silent).
struct ResponsePlan
{
    HttpResponse response;
    int delayMs = 0;
    bool stall = false;
};

} // namespace kelvatra::backend
