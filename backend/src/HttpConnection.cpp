/*
 * Serves one TLS socket as a series of HTTP/1.x exchanges. Incoming bytes collect in a buffer, and
 * processBuffer parses one request at a time, passes it to the handler and carries out the
 * returned plan. m_busy keeps later pipelined requests waiting until the current answer is fully
 * written. send writes the header block and any in-memory body at once, writeMore streams file
 * bodies in chunks as the socket drains, and finishResponse then closes or resumes parsing. A
 * stall freezes the connection, and malformed input gets one error answer before a delayed close.
 */
#include "HttpConnection.h"

#include <QLoggingCategory>
#include <QSslSocket>
#include <QUrl>

Q_LOGGING_CATEGORY(lcHttp, "kelvatra.backend.http")

namespace kelvatra::backend {

namespace {

// The header block is capped at 32 KiB (else 431) and the request body at 1 MiB (else 413). File
// chunks are 64 KiB, written only while less than 256 KiB is queued. A connection idle for 60 s is
// closed.
constexpr qsizetype kMaxHeaderBytes = 32 * 1024;
constexpr qint64 kMaxBodyBytes = 1024 * 1024;
constexpr qint64 kChunkBytes = 64 * 1024;
constexpr qint64 kWriteHighWater = 256 * 1024;
constexpr int kIdleTimeoutMs = 60 * 1000;

// A method must be 1 to 16 uppercase ASCII letters; anything else fails the request line with 400.
bool isToken(const QByteArray& method)
{
    if (method.isEmpty() || method.size() > 16)
        return false;
    for (const char c : method) {
        if (c < 'A' || c > 'Z')
            return false;
    }
    return true;
}

} // namespace

HttpConnection::HttpConnection(QSslSocket* socket, Handler handler, QObject* parent)
    : QObject(parent), m_socket(socket), m_handler(std::move(handler))
{
    // Re-parenting makes the socket die with the connection, and the disconnected signal below
    // deletes the connection.
    m_socket->setParent(this);
    m_idleTimer.setSingleShot(true);
    m_idleTimer.setInterval(kIdleTimeoutMs);
    connect(&m_idleTimer, &QTimer::timeout, this, [this] {
        // The timer only closes a connection between exchanges; one that is answering or stalled
        // stays open.
        if (!m_busy && !m_stalled)
            m_socket->disconnectFromHost();
    });
    connect(m_socket, &QSslSocket::readyRead, this, &HttpConnection::onReadyRead);
    connect(m_socket, &QSslSocket::bytesWritten, this, &HttpConnection::writeMore);
    connect(m_socket, &QSslSocket::disconnected, this, &QObject::deleteLater);
    m_idleTimer.start();
    // Bytes that arrived before readyRead was connected would otherwise wait for more input, so a
    // queued call reads them.
    if (m_socket->bytesAvailable() > 0)
        QTimer::singleShot(0, this, &HttpConnection::onReadyRead);
}

HttpConnection::~HttpConnection() = default;

void HttpConnection::onReadyRead()
{
    if (m_stalled || m_lingering) {
        m_socket->readAll(); // a stalled exchange never answers, whatever follows
        return;
    }
    m_buffer.append(m_socket->readAll());
    // Restarted on every read, so the 60 s count from the last bytes received.
    m_idleTimer.start();
    processBuffer();
}

void HttpConnection::processBuffer()
{
    // Stops once an answer is in progress, the connection stalls or a close is pending; when send
    // finishes inside this call, m_busy is cleared and the loop goes on to the next buffered
    // request.
    while (!m_busy && !m_stalled && !m_closeWhenDone) {
        HttpRequest request;
        const Parse result = parseNext(request);
        if (result == Parse::Incomplete)
            return;
        if (result == Parse::Failed) {
            failAndClose(m_failStatus);
            return;
        }
        // Must be set before send, because writeMore ignores calls while not busy.
        m_busy = true;
        const ResponsePlan plan = m_handler(request);
        if (plan.stall) {
            m_stalled = true;
            m_idleTimer.stop();
            return;
        }
        const bool head = request.isHead();
        if (plan.delayMs > 0) {
            // The response is copied into the timer because the plan is local; m_busy stays true
            // during the delay, so pipelined requests keep waiting.
            QTimer::singleShot(plan.delayMs, this, [this, response = plan.response, head] { send(response, head); });
            return;
        }
        send(plan.response, head);
    }
}

HttpConnection::Parse HttpConnection::parseNext(HttpRequest& request)
{
    // Stray empty lines between requests are allowed (RFC 9112, 2.2).
    while (m_buffer.startsWith("\r\n"))
        m_buffer.remove(0, 2);
    const qsizetype headerEnd = m_buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        // Without a complete header block, more than 32 KiB already buffered means the headers are
        // too large.
        if (m_buffer.size() > kMaxHeaderBytes) {
            m_failStatus = 431;
            return Parse::Failed;
        }
        return Parse::Incomplete;
    }
    if (headerEnd > kMaxHeaderBytes) {
        m_failStatus = 431;
        return Parse::Failed;
    }
    // Each line is trimmed below, which also strips the '\r' left by splitting on '\n'.
    const QList<QByteArray> lines = m_buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    // From here on, a failure without its own status is answered with 400.
    m_failStatus = 400;
    if (requestLine.size() != 3 || !isToken(requestLine[0]) || !requestLine[1].startsWith('/'))
        return Parse::Failed;
    const QByteArray version = requestLine[2];
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return Parse::Failed;

    request.method = requestLine[0];
    request.target = requestLine[1];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return Parse::Failed;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        // Repeated headers are joined with ", " in the order they arrived.
        if (request.headers.contains(name))
            request.headers[name] += ", " + value;
        else
            request.headers.insert(name, value);
    }

    // Request bodies are only read by Content-Length, so any transfer coding is refused with 501
    // instead of being misread.
    if (request.hasHeader("transfer-encoding")) {
        m_failStatus = 501;
        return Parse::Failed;
    }
    qint64 bodyLength = 0;
    if (request.hasHeader("content-length")) {
        bool ok = false;
        bodyLength = request.header("content-length").toLongLong(&ok);
        if (!ok || bodyLength < 0)
            return Parse::Failed;
        if (bodyLength > kMaxBodyBytes) {
            m_failStatus = 413;
            return Parse::Failed;
        }
    }
    // Example: a header block ending at offset 100 with Content-Length 20 needs 124 bytes
    // buffered, 4 of them for the blank line.
    const qint64 total = headerEnd + 4 + bodyLength;
    if (m_buffer.size() < total)
        return Parse::Incomplete;
    request.body = m_buffer.mid(headerEnd + 4, bodyLength);
    m_buffer.remove(0, total);

    const QByteArray connection = request.header("connection").toLower();
    // HTTP/1.1 stays open unless "close" is asked for; HTTP/1.0 closes unless "keep-alive" is
    // asked for.
    m_keepAlive = version == "HTTP/1.1" ? !connection.contains("close") : connection.contains("keep-alive");

    const qsizetype question = request.target.indexOf('?');
    const QByteArray rawPath = question < 0 ? request.target : request.target.left(question);
    request.path = QUrl::fromPercentEncoding(rawPath);
    if (question >= 0) {
        QByteArray rawQuery = request.target.mid(question + 1);
        // Replaced on the raw bytes before decoding, so an encoded "%2B" still decodes to a
        // literal '+'.
        rawQuery.replace('+', "%20"); // form encoding: '+' is a space
        request.query.setQuery(QString::fromLatin1(rawQuery));
    }
    return Parse::Ready;
}

void HttpConnection::failAndClose(int status)
{
    qCDebug(lcHttp) << "refusing a malformed request with status" << status;
    // m_busy stops processBuffer from parsing more, and m_lingering makes onReadyRead drop further
    // input.
    m_busy = true;
    m_keepAlive = false;
    m_lingering = true;
    HttpResponse response = HttpResponse::text(status, "text/plain; charset=utf-8", HttpResponse::reasonPhrase(status));
    send(response, false);
}

void HttpConnection::send(const HttpResponse& response, bool head)
{
    // A socket that dropped in the meantime, for example during a delay, gets nothing written.
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    // Decided per answer; a fault's closeAfterBody forces a close even on a kept-alive connection.
    m_closeWhenDone = !m_keepAlive || response.closeAfterBody;

    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + HttpResponse::reasonPhrase(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    // announcedLength lets a Drop fault announce more than is sent; a HEAD answer gets the same
    // length and no body.
    const qint64 length = response.announcedLength.value_or(response.bodyLength());
    out += "Content-Length: " + QByteArray::number(length) + "\r\n";
    out += m_closeWhenDone ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    out += "Server: kelvatra-backend\r\n\r\n";

    if (!head) {
        if (response.file) {
            auto file = std::make_unique<QFile>(response.file->path);
            if (file->open(QIODevice::ReadOnly) && file->seek(response.file->offset)) {
                m_file = std::move(file);
                m_fileRemaining = response.file->length;
            } else {
                // The file vanished between the check and now: the announced body cannot be sent.
                m_closeWhenDone = true;
            }
        } else {
            out += response.body;
        }
    }
    // writeMore runs at once, so an in-memory body, or a file body that fits below the high-water
    // mark, finishes within this call.
    m_socket->write(out);
    writeMore();
}

void HttpConnection::writeMore()
{
    // Ignores bytesWritten signals that arrive while no answer is in progress or after a stall.
    if (!m_busy || m_stalled)
        return;
    // Stops at the high-water mark; each bytesWritten signal calls writeMore again as the socket
    // drains.
    while (m_file && m_fileRemaining > 0 && m_socket->bytesToWrite() < kWriteHighWater) {
        const QByteArray chunk = m_file->read(qMin(kChunkBytes, m_fileRemaining));
        if (chunk.isEmpty()) {
            // Shorter than announced (the file shrank): the body cannot be completed.
            m_fileRemaining = 0;
            m_closeWhenDone = true;
            break;
        }
        m_fileRemaining -= chunk.size();
        m_socket->write(chunk);
    }
    // More of the file is still to come, so the answer stays open until the next bytesWritten.
    if (m_file && m_fileRemaining > 0)
        return;
    m_file.reset();
    finishResponse();
}

void HttpConnection::finishResponse()
{
    m_busy = false;
    // Restarted so idle time counts from the end of this answer.
    m_idleTimer.start();
    if (m_closeWhenDone) {
        if (m_lingering) {
            // Closing while the client still sends would reset the connection and could destroy the
            // answer before the client reads it, so unread input is drained for a moment first.
            m_buffer.clear();
            // m_lingering keeps onReadyRead dropping input while this one-second timer runs.
            QTimer::singleShot(1000, this, [this] { m_socket->disconnectFromHost(); });
            return;
        }
        m_socket->disconnectFromHost();
        return;
    }
    if (!m_buffer.isEmpty())
        QTimer::singleShot(0, this, &HttpConnection::processBuffer);
}

} // namespace kelvatra::backend
