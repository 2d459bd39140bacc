#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>

class QNetworkAccessManager;
class QNetworkReply;

// A video on the network as a random-access device for the media player, read through the program's own HTTP
// client: the media stack's own HTTP reader would check the server against the system's certificates only, this
// one against exactly the certificates the program trusts (the system's plus its configured CA).
//
// The bytes come from range requests ("Range: bytes=N-"). The device holds at most a window of bytes ahead of the
// reading position; the reply is read no further while the window is full, so memory stays bounded whatever the
// video's size. A seek inside the window (or a little ahead of it) keeps the running reply; any other seek asks
// again from the new position. A reply that ends early is asked again from where it stopped, a few times.
//
// start() asks for the first bytes; the device opens (read-only) once the server has told the video's size, then
// signals readyRead() as bytes arrive. failed() reports why it gives up: afterwards it delivers nothing more.
// Everything happens on the thread the device lives on.
class HttpMediaStream : public QIODevice
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HttpMediaStream)
public:
    static constexpr qint64 DefaultWindowBytes = 4 * 1024 * 1024;
    // Bytes of a running reply read and dropped to reach a position a little ahead, rather than asking again.
    static constexpr qint64 SkipAheadBytes = 64 * 1024;
    // Consecutive replies that end early without bringing a byte before the device gives up.
    static constexpr int MaxAttempts = 3;

    // `stallMs`: how long the device waits for bytes it needs before it gives up.
    HttpMediaStream(QNetworkAccessManager* network, const QUrl& address, int stallMs, QObject* parent = nullptr);
    ~HttpMediaStream() override;

    void start();
    const QUrl& address() const { return m_address; }
    // The most bytes held ahead of the reading position (tests make it small).
    void setWindowBytes(qint64 bytes) { m_windowBytes = std::max<qint64>(1, bytes); }
    qint64 windowBytes() const { return m_windowBytes; }
    // Bytes held right now.
    qint64 bufferedBytes() const { return m_buffer.size(); }
    bool hasFailed() const { return m_failed; }

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size < 0 ? 0 : m_size; }
    bool seek(qint64 position) override;
    bool atEnd() const override;
    qint64 bytesAvailable() const override;
    void close() override;

Q_SIGNALS:
    void failed(const QString& reason);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    void request(qint64 from);
    void dropReply();
    bool acceptHeaders();
    void pull();
    void pullLater();
    void replyFinished();
    void keepFlowing();
    void fail(const QString& reason);
    void watchStall(bool progressed);
    qint64 bufferEnd() const { return m_bufferStart + m_buffer.size(); }
    qint64 ahead() const { return std::max<qint64>(0, bufferEnd() - m_readPos); }
    QString label() const;

    QNetworkAccessManager* m_network = nullptr;
    QUrl m_address;
    qint64 m_windowBytes = DefaultWindowBytes;
    qint64 m_size = -1; // unknown until the first answer
    // The bytes held: m_buffer starts at offset m_bufferStart and holds the reading position m_readPos (or ends
    // right before it). Bytes behind the reading position are dropped in large steps, so a read costs no copy of
    // the rest; while they stay, a short seek back needs no new request.
    QByteArray m_buffer;
    qint64 m_bufferStart = 0;
    qint64 m_readPos = 0;
    QPointer<QNetworkReply> m_reply;
    qint64 m_replyOffset = 0; // the offset the running reply's next byte belongs to
    bool m_headersChecked = false;
    int m_attempts = 0; // replies in a row that ended without a byte
    bool m_pullQueued = false;
    bool m_failed = false;
    QTimer m_stall;
};
