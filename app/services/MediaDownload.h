#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QDir;
class QTemporaryFile;

// A lesson video fetched whole through the program's own HTTP client into a private temporary file, which the
// media player then plays from disk. The media stack's own HTTP reader would check the server against the
// system's certificates only, this client against exactly the certificates the program trusts (the system's plus
// its configured CA). The media stack is not fed from memory either: its device-backed source mixes up reads and
// seeks that cross its threads, which garbles the picture and can stall a looping video at its end; a file it
// reads itself it reads reliably.
//
// start() asks for the video; then either finished() (the whole video is in fileName()) or failed() comes, once.
// An answer that breaks off is asked again from where it stopped ("Range: bytes=N-"), a few times. The file is
// readable by this user only and is removed with this object or on failure; files a killed program left behind go
// with a later download. Everything happens on the thread the object lives on.
class MediaDownload : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MediaDownload)
public:
    static constexpr qint64 DefaultMaxBytes = 256 * 1024 * 1024;
    // Answers in a row that break off without bringing a byte before the download gives up.
    static constexpr int MaxAttempts = 3;
    // The names of the video files in the temporary folder begin with this.
    static constexpr const char* FilePrefix = "kelvatra-video-";
    // A video file untouched this long is what a killed program left behind; it goes with the next download.
    static constexpr qint64 LeftoverAgeSeconds = 24 * 60 * 60;

    // `stallMs`: how long the download waits for the next bytes before it gives up.
    MediaDownload(QNetworkAccessManager* network, const QUrl& address, int stallMs, QObject* parent = nullptr);
    ~MediaDownload() override;

    void start();
    const QUrl& address() const { return m_address; }
    // A larger video is refused on its headers, before its bytes are written.
    void setMaxBytes(qint64 bytes) { m_maxBytes = bytes; }
    bool hasFailed() const { return m_failed; }
    bool isFinished() const { return m_finished; }
    // The complete video on disk; empty until finished().
    QString fileName() const;
    // The video's size as the server announced it; -1 before its first answer.
    qint64 size() const { return m_size; }

Q_SIGNALS:
    void finished();
    void failed(const QString& reason);

private:
    void request(qint64 from);
    void dropReply();
    bool acceptHeaders();
    bool openFile();
    static void removeLeftovers(const QDir& folder);
    void pull();
    void replyFinished();
    void fail(const QString& reason);
    void failToStore(const QString& why);
    QString label() const;

    QNetworkAccessManager* m_network = nullptr;
    QUrl m_address;
    qint64 m_maxBytes = DefaultMaxBytes;
    qint64 m_size = -1;                     // unknown until the first answer
    std::unique_ptr<QTemporaryFile> m_file; // the video from its start, as far as it has arrived
    qint64 m_written = 0;
    QPointer<QNetworkReply> m_reply;
    qint64 m_replyOffset = 0; // the offset the running answer's next byte belongs to
    bool m_headersChecked = false;
    int m_attempts = 0;
    bool m_failed = false;
    bool m_finished = false;
    QTimer m_stall;
};
