#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// A video on the network as a random-access device for the media player, read through the program's own HTTP
// client: the media stack's own HTTP reader would check the server against the system's certificates only, this
// one against exactly the certificates the program trusts (the system's plus its configured CA).
//
// The device opens only once it holds the whole video. The media stack reads a random-access device as it would a
// file: a read that finds no bytes (a seek past what has arrived) counts as the end of the video for it, and a
// video whose index lies at its end would then not play at all. So the video is fetched first, up to a size limit,
// and every read and seek afterwards is answered at once from memory. An answer that breaks off is asked again
// from where it stopped ("Range: bytes=N-"), a few times.
//
// start() asks for the video; the device then opens (read-only) and signals readyRead() once, or reports failed()
// and delivers nothing. Everything happens on the thread the device lives on.
class HttpMediaStream : public QIODevice
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HttpMediaStream)
public:
    static constexpr qint64 DefaultMaxBytes = 256 * 1024 * 1024;
    // Answers in a row that break off without bringing a byte before the device gives up.
    static constexpr int MaxAttempts = 3;

    // `stallMs`: how long the device waits for the next bytes before it gives up.
    HttpMediaStream(QNetworkAccessManager* network, const QUrl& address, int stallMs, QObject* parent = nullptr);
    ~HttpMediaStream() override;

    void start();
    const QUrl& address() const { return m_address; }
    // A larger video is refused before its bytes are read.
    void setMaxBytes(qint64 bytes) { m_maxBytes = bytes; }
    bool hasFailed() const { return m_failed; }

    bool isSequential() const override { return false; }
    qint64 size() const override { return isOpen() ? m_size : 0; }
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
    void replyFinished();
    void fail(const QString& reason);
    QString label() const;

    QNetworkAccessManager* m_network = nullptr;
    QUrl m_address;
    qint64 m_maxBytes = DefaultMaxBytes;
    qint64 m_size = -1; // unknown until the first answer
    QByteArray m_bytes; // the video from its start, as far as it has arrived
    qint64 m_readPos = 0;
    QPointer<QNetworkReply> m_reply;
    qint64 m_replyOffset = 0; // the offset the running answer's next byte belongs to
    bool m_headersChecked = false;
    int m_attempts = 0;
    bool m_failed = false;
    QTimer m_stall;
};
