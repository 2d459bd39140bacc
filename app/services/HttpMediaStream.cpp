#include "HttpMediaStream.h"

#include "HttpLog.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

#include <cstring>

namespace {
// Bytes behind the reading position are dropped once they are this many (and half the buffer).
constexpr qint64 CompactBytes = 64 * 1024;

// "bytes FIRST-LAST/TOTAL" of a partial answer; false when it is not that (or the total is "*").
bool parseContentRange(const QByteArray& header, qint64* first, qint64* total)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*bytes\\s+(\\d+)-(\\d+)/(\\d+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(header));
    if (!match.hasMatch())
        return false;
    bool firstOk = false;
    bool lastOk = false;
    bool totalOk = false;
    *first = match.captured(1).toLongLong(&firstOk);
    const qint64 last = match.captured(2).toLongLong(&lastOk);
    *total = match.captured(3).toLongLong(&totalOk);
    return firstOk && lastOk && totalOk && *first <= last && last < *total;
}
} // namespace

HttpMediaStream::HttpMediaStream(QNetworkAccessManager* network, const QUrl& address, int stallMs, QObject* parent)
    : QIODevice(parent), m_network(network), m_address(address)
{
    m_stall.setSingleShot(true);
    m_stall.setInterval(std::max(1, stallMs));
    connect(&m_stall, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("no bytes for %1 ms").arg(m_stall.interval())); });
}

HttpMediaStream::~HttpMediaStream()
{
    dropReply();
}

void HttpMediaStream::start()
{
    if (m_reply || m_failed || isOpen())
        return;
    const QString scheme = m_address.scheme().toLower();
    if (!m_address.isValid() || m_address.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        // Only network addresses: the client would also open local files.
        fail(QStringLiteral("not an http or https address"));
        return;
    }
    request(0);
}

void HttpMediaStream::request(qint64 from)
{
    dropReply();
    QNetworkRequest request(m_address);
    request.setRawHeader("Range", "bytes=" + QByteArray::number(from) + '-');
    // One stream per connection: the reply's read buffer then really holds the server back while the window is
    // full. No Authorization header: the video may lie on another host than the backend.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    m_reply = m_network->get(request);
    m_reply->setReadBufferSize(std::clamp<qint64>(m_windowBytes, 16 * 1024, 1024 * 1024));
    m_replyOffset = from;
    m_headersChecked = false;
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpMediaStream::pull);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpMediaStream::pull);
    connect(m_reply, &QNetworkReply::finished, this, &HttpMediaStream::replyFinished);
    watchStall(true);
}

void HttpMediaStream::dropReply()
{
    m_stall.stop();
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    // Deleting the reply aborts it. Later, not now: this may run inside one of the reply's own signals, where an
    // abort would report the end a second time.
    reply->deleteLater();
    m_headersChecked = false;
}

bool HttpMediaStream::acceptHeaders()
{
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    qint64 first = 0;
    qint64 total = -1;
    if (status == 206) {
        if (!parseContentRange(m_reply->rawHeader("Content-Range"), &first, &total)) {
            fail(QStringLiteral("a partial answer without a readable Content-Range"));
            return false;
        }
    } else if (status == 200) {
        // The whole video: what lies before the asked position is read and dropped.
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        total = length.isValid() ? length.toLongLong() : -1;
    } else {
        fail(QStringLiteral("the server answered with status %1").arg(status));
        return false;
    }
    if (total <= 0) {
        fail(total == 0 ? QStringLiteral("the video is empty") : QStringLiteral("the server does not tell the size"));
        return false;
    }
    if (m_size >= 0 && total != m_size) {
        fail(QStringLiteral("the video changed on the server while it was being played"));
        return false;
    }
    if (first > m_replyOffset) {
        fail(QStringLiteral("the server answered from another position than asked"));
        return false;
    }
    m_replyOffset = first;
    m_headersChecked = true;
    if (m_size < 0) {
        m_size = total;
        QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    return true;
}

void HttpMediaStream::pull()
{
    m_pullQueued = false;
    if (m_failed || !m_reply)
        return;
    if (!m_headersChecked) {
        if (!m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            return; // no headers yet
        if (!acceptHeaders())
            return;
    }
    bool progressed = false;
    qint64 grown = 0;
    while (m_reply->bytesAvailable() > 0) {
        // Bytes before the end of what is held (a whole-file answer, or a seek a little ahead) are dropped.
        const qint64 wanted = std::max(bufferEnd(), m_readPos);
        if (m_replyOffset < wanted) {
            const qint64 skipped = m_reply->skip(std::min(wanted - m_replyOffset, m_reply->bytesAvailable()));
            if (skipped <= 0)
                break;
            m_replyOffset += skipped;
            progressed = true;
            continue;
        }
        const qint64 room = m_windowBytes - ahead();
        if (room <= 0)
            break;
        const QByteArray chunk = m_reply->read(std::min(room, m_reply->bytesAvailable()));
        if (chunk.isEmpty())
            break;
        m_buffer.append(chunk);
        m_replyOffset += chunk.size();
        grown += chunk.size();
        progressed = true;
    }
    if (progressed)
        m_attempts = 0;
    watchStall(progressed);
    if (grown > 0)
        Q_EMIT readyRead();
    // Still connected: the reply may have finished while its last bytes waited for room.
    if (m_reply && m_reply->isFinished())
        keepFlowing();
}

void HttpMediaStream::pullLater()
{
    if (m_pullQueued)
        return;
    m_pullQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            pull();
            keepFlowing();
        },
        Qt::QueuedConnection);
}

void HttpMediaStream::replyFinished()
{
    pull();
    keepFlowing();
}

void HttpMediaStream::keepFlowing()
{
    if (m_failed)
        return;
    if (m_reply) {
        if (!m_reply->isFinished() || m_reply->bytesAvailable() > 0)
            return; // still streaming, or bytes wait for room
        const QNetworkReply::NetworkError error = m_reply->error();
        QString text = m_reply->errorString();
        // Qt's error texts may quote the whole address, query and all.
        text.replace(m_address.toString(), label());
        dropReply();
        if (m_size < 0) {
            // The first answer never came through (refused certificate, no connection, ...): nothing to resume.
            fail(error == QNetworkReply::NoError ? QStringLiteral("the answer ended before its headers") : text);
            return;
        }
        if (error != QNetworkReply::NoError)
            qCInfo(lcHttp).noquote() << "video" << label() << "interrupted:" << text;
    }
    const qint64 from = std::max(bufferEnd(), m_readPos);
    if (from >= m_size || ahead() >= m_windowBytes)
        return; // all there, or asked again once the reader has made room
    if (++m_attempts > MaxAttempts) {
        fail(QStringLiteral("the answer broke off %1 times in a row").arg(MaxAttempts));
        return;
    }
    request(from);
}

void HttpMediaStream::watchStall(bool progressed)
{
    // The clock runs only while bytes are wanted and asked for: a full window holds the server back on purpose.
    const bool waiting = m_reply && !m_reply->isFinished() && ahead() < m_windowBytes &&
                         (m_size < 0 || std::max(bufferEnd(), m_readPos) < m_size);
    if (!waiting)
        m_stall.stop();
    else if (progressed || !m_stall.isActive())
        m_stall.start();
}

bool HttpMediaStream::seek(qint64 position)
{
    if (m_failed || !isOpen() || position < 0 || position > m_size)
        return false;
    if (!QIODevice::seek(position))
        return false;
    m_readPos = position;
    if (position >= m_bufferStart && position <= bufferEnd()) {
        // Held already.
    } else if (m_reply && !m_reply->isFinished() && m_headersChecked && position > bufferEnd() &&
               position - m_replyOffset <= SkipAheadBytes) {
        // A little ahead of the running reply: its bytes up to there are dropped as they come.
        m_buffer.clear();
        m_bufferStart = position;
    } else {
        m_buffer.clear();
        m_bufferStart = position;
        m_attempts = 0;
        if (position < m_size)
            request(position);
        else
            dropReply();
    }
    pullLater();
    return true;
}

bool HttpMediaStream::atEnd() const
{
    return !isOpen() || m_readPos >= m_size;
}

qint64 HttpMediaStream::bytesAvailable() const
{
    return isOpen() ? ahead() : 0;
}

void HttpMediaStream::close()
{
    dropReply();
    m_buffer.clear();
    m_bufferStart = 0;
    m_readPos = 0;
    QIODevice::close();
}

qint64 HttpMediaStream::readData(char* data, qint64 maxSize)
{
    // A failed stream delivers nothing more (the player waits instead of taking the break for the video's end).
    if (m_failed || m_readPos < m_bufferStart)
        return 0;
    const qint64 count = std::min(maxSize, ahead());
    if (count <= 0) {
        pullLater(); // a reply that ended early is asked again
        return 0;
    }
    std::memcpy(data, m_buffer.constData() + (m_readPos - m_bufferStart), size_t(count));
    m_readPos += count;
    const qint64 behind = m_readPos - m_bufferStart;
    if (behind >= CompactBytes && behind * 2 >= m_buffer.size()) {
        m_buffer.remove(0, behind);
        m_bufferStart = m_readPos;
    }
    // Room was made: the reply is read on once this read is over (never from inside it: the reader may be
    // listening to readyRead()).
    pullLater();
    return count;
}

qint64 HttpMediaStream::writeData(const char*, qint64)
{
    return -1;
}

void HttpMediaStream::fail(const QString& reason)
{
    if (m_failed)
        return;
    m_failed = true;
    dropReply();
    qCWarning(lcHttp).noquote() << "video" << label() << "cannot be read:" << reason;
    Q_EMIT failed(reason);
}

QString HttpMediaStream::label() const
{
    return m_address.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment).toString();
}
