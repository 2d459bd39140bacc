#include "MediaDownload.h"

#include "HttpLog.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>

namespace {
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

MediaDownload::MediaDownload(QNetworkAccessManager* network, const QUrl& address, int stallMs, QObject* parent)
    : QObject(parent), m_network(network), m_address(address)
{
    m_stall.setSingleShot(true);
    m_stall.setInterval(std::max(1, stallMs));
    connect(&m_stall, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("no bytes for %1 ms").arg(m_stall.interval())); });
}

MediaDownload::~MediaDownload()
{
    dropReply();
}

void MediaDownload::start()
{
    if (m_reply || m_failed || m_finished)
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

void MediaDownload::request(qint64 from)
{
    dropReply();
    QNetworkRequest request(m_address);
    request.setRawHeader("Range", "bytes=" + QByteArray::number(from) + '-');
    // No Authorization header: the video may lie on another host than the backend.
    m_reply = m_network->get(request);
    m_replyOffset = from;
    m_headersChecked = false;
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &MediaDownload::pull);
    connect(m_reply, &QNetworkReply::readyRead, this, &MediaDownload::pull);
    connect(m_reply, &QNetworkReply::finished, this, &MediaDownload::replyFinished);
    m_stall.start();
}

void MediaDownload::dropReply()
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

bool MediaDownload::acceptHeaders()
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
        // The whole video: what has arrived already is read again and dropped.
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
    if (total > m_maxBytes) {
        fail(QStringLiteral("the video is larger than %1 MiB").arg(m_maxBytes / (1024 * 1024)));
        return false;
    }
    if (m_size >= 0 && total != m_size) {
        fail(QStringLiteral("the video changed on the server while it was being read"));
        return false;
    }
    if (first > m_replyOffset) {
        fail(QStringLiteral("the server answered from another position than asked"));
        return false;
    }
    m_size = total;
    m_replyOffset = first;
    if (!m_file && !openFile())
        return false;
    m_headersChecked = true;
    return true;
}

bool MediaDownload::openFile()
{
    // Qt names no folder at all when TMPDIR points to one that does not exist; the file would then land in the
    // root folder.
    const QString folder = QDir::tempPath();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        failToStore(QStringLiteral("no temporary folder"));
        return false;
    }
    removeLeftovers(QDir(folder));
    // QTemporaryFile creates a new file (never an existing one) that only this user may read.
    auto file = std::make_unique<QTemporaryFile>(folder + QLatin1Char('/') + QLatin1String(FilePrefix) +
                                                 QStringLiteral("XXXXXX"));
    if (!file->open()) {
        failToStore(file->errorString());
        return false;
    }
    m_file = std::move(file);
    m_written = 0;
    return true;
}

void MediaDownload::removeLeftovers(const QDir& folder)
{
    // A program that was killed never removed its videos. One untouched for a day is no download in progress
    // (those write every few seconds) and no video any player will open again; removing one still open elsewhere
    // takes nothing from its reader.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-LeftoverAgeSeconds);
    const QFileInfoList files = folder.entryInfoList({QLatin1String(FilePrefix) + QLatin1Char('*')},
                                                     QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& file : files) {
        if (file.lastModified().toUTC() < before)
            QFile::remove(file.filePath()); // another user's files stay: the folder does not let this one remove them
    }
}

void MediaDownload::pull()
{
    if (m_failed || !m_reply)
        return;
    if (!m_headersChecked) {
        if (!m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            return; // no headers yet
        if (!acceptHeaders())
            return;
    }
    const QByteArray chunk = m_reply->readAll();
    if (chunk.isEmpty())
        return;
    m_stall.start();
    m_attempts = 0;
    // Bytes that arrived before (an answer from an earlier position) are dropped; nothing beyond the size is kept.
    const qint64 skip = std::max<qint64>(0, m_written - m_replyOffset);
    m_replyOffset += chunk.size();
    if (skip < chunk.size()) {
        const qint64 count = std::min<qint64>(chunk.size() - skip, m_size - m_written);
        if (m_file->write(chunk.constData() + skip, count) != count) {
            failToStore(m_file->errorString());
            return;
        }
        m_written += count;
    }
    if (m_written < m_size)
        return;
    // All there: the player may read it.
    dropReply();
    if (!m_file->flush()) {
        failToStore(m_file->errorString());
        return;
    }
    m_finished = true;
    Q_EMIT finished();
}

void MediaDownload::replyFinished()
{
    pull();
    if (m_failed || !m_reply || m_finished)
        return;
    const QNetworkReply::NetworkError error = m_reply->error();
    QString text = m_reply->errorString();
    // Qt's error texts may quote the whole address, query and all.
    text.replace(m_address.toString(), label());
    const bool answered = m_size >= 0;
    dropReply();
    if (!answered) {
        // The first answer never came through (refused certificate, no connection, ...): nothing to resume.
        fail(error == QNetworkReply::NoError ? QStringLiteral("the answer ended before its headers") : text);
        return;
    }
    qCInfo(lcHttp).noquote() << "video" << label() << "broke off:" << text;
    if (++m_attempts > MaxAttempts) {
        fail(QStringLiteral("the answer broke off %1 times in a row").arg(MaxAttempts));
        return;
    }
    request(m_written);
}

QString MediaDownload::fileName() const
{
    return m_finished && m_file ? m_file->fileName() : QString();
}

void MediaDownload::fail(const QString& reason)
{
    if (m_failed)
        return;
    m_failed = true;
    dropReply();
    m_file.reset(); // removes what was written
    qCWarning(lcHttp).noquote() << "video" << label() << "cannot be read:" << reason;
    Q_EMIT failed(reason);
}

void MediaDownload::failToStore(const QString& why)
{
    fail(QStringLiteral("the video cannot be stored: %1").arg(why));
}

QString MediaDownload::label() const
{
    return m_address.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment).toString();
}
