// The sample backend's files and connections: pictures drawn from SVG, byte ranges of videos, pages,
// path traversal refused, and HTTP/1.1 keep-alive on one TLS connection.

#include "BackendProcess.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvatra::test;

namespace {

// The fixture clip: byte i is (7 i + 3) mod 251.
QByteArray clipBytes(qint64 first, qint64 count)
{
    // The byte values repeat every 251 bytes. For example i = 0 gives 3, and i = 36 gives 255 mod
    // 251 = 4.
    QByteArray bytes;
    for (qint64 i = first; i < first + count; ++i)
        bytes.append(char((i * 7 + 3) % 251));
    return bytes;
}

// Copies a directory recursively, creating target folders with mkpath. It stops with false at the
// first failed copy; QFile::copy also fails when the target file already exists.
bool copyTree(const QString& from, const QString& to)
{
    QDir source(from);
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir() ? !copyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

} // namespace

// There is no init() here, so backend state carries over between tests. A test that counts log
// entries must clear the log itself.
class TestBackendMedia : public QObject
{
    Q_OBJECT

private:
    BackendProcess m_backend{BackendProcess::fixtureOptions()};

    // Reads one whole response (headers with Content-Length) from a raw socket.
    static QByteArray readResponse(QSslSocket& socket, QByteArray& pending)
    {
        // Waits at most 10 s in total and returns an empty array if no complete response arrives
        // before the deadline or the socket stops delivering data.
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            const qsizetype headerEnd = pending.indexOf("\r\n\r\n");
            if (headerEnd >= 0) {
                const QByteArray head = pending.left(headerEnd);
                qint64 length = 0;
                for (const QByteArray& line : head.split('\n')) {
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                }
                // Headers, the 4-byte blank line, then the body. With headerEnd 120 and
                // Content-Length 10 the response is 134 bytes.
                const qint64 total = headerEnd + 4 + length;
                if (pending.size() >= total) {
                    const QByteArray response = pending.left(total);
                    // Bytes after this response stay in pending, so the next call can return a
                    // pipelined response that arrived in the same read.
                    pending.remove(0, total);
                    return response;
                }
            }
            // The wait is kept at least 1 ms, so a nearly expired deadline never turns into a zero
            // or negative wait; the loop ends when no data arrives in time.
            if (!socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
                break;
            pending.append(socket.readAll());
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString())); }

    void byteRanges_data()
    {
        QTest::addColumn<QByteArray>("range"); // empty: no Range header
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentRange");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("count");

        // An empty range sends no Range header. first and count give the slice of the 5000-byte
        // clip the body must equal.
        QTest::newRow("whole file") << QByteArray() << 200 << QByteArray() << qint64(0) << qint64(5000);
        QTest::newRow("first bytes") << QByteArray("bytes=0-99") << 206 << QByteArray("bytes 0-99/5000") << qint64(0)
                                     << qint64(100);
        // 1234 through 2345 inclusive is 2345 - 1234 + 1 = 1112 bytes.
        QTest::newRow("middle") << QByteArray("bytes=1234-2345") << 206 << QByteArray("bytes 1234-2345/5000")
                                << qint64(1234) << qint64(1112);
        QTest::newRow("open end") << QByteArray("bytes=4990-") << 206 << QByteArray("bytes 4990-4999/5000")
                                  << qint64(4990) << qint64(10);
        // A suffix range asks for the last 7 bytes: 5000 - 7 = 4993 through 4999.
        QTest::newRow("suffix") << QByteArray("bytes=-7") << 206 << QByteArray("bytes 4993-4999/5000") << qint64(4993)
                                << qint64(7);
        // An end beyond the file is cut to the last byte, 4999, leaving one byte.
        QTest::newRow("end past the file")
            << QByteArray("bytes=4999-99999") << 206 << QByteArray("bytes 4999-4999/5000") << qint64(4999) << qint64(1);
        QTest::newRow("single byte") << QByteArray("bytes=0-0") << 206 << QByteArray("bytes 0-0/5000") << qint64(0)
                                     << qint64(1);
        QTest::newRow("start past the end")
            << QByteArray("bytes=5000-") << 416 << QByteArray("bytes */5000") << qint64(0) << qint64(0);
        // Multiple ranges, another unit, or a start after the end are not served as ranges: the
        // whole file comes back with 200 and no Content-Range.
        QTest::newRow("several ranges: whole")
            << QByteArray("bytes=0-1,5-6") << 200 << QByteArray() << qint64(0) << qint64(5000);
        QTest::newRow("other unit: whole")
            << QByteArray("items=0-5") << 200 << QByteArray() << qint64(0) << qint64(5000);
        QTest::newRow("reversed: whole") << QByteArray("bytes=9-3") << 200 << QByteArray() << qint64(0) << qint64(5000);
    }

    void byteRanges()
    {
        QFETCH(QByteArray, range);
        QFETCH(int, status);
        QFETCH(QByteArray, contentRange);
        QFETCH(qint64, first);
        QFETCH(qint64, count);

        SyncHttpClient::Headers headers;
        if (!range.isEmpty())
            headers.append({"Range", range});
        const HttpReply reply = m_backend.client().get(m_backend.url("/media/videos/clip.mp4"), headers);
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.header("content-range"), contentRange);
        // A 416 reply is only checked for its status and Content-Range; the headers and body
        // checks below apply to 200 and 206.
        if (status == 416)
            return;
        QCOMPARE(reply.header("accept-ranges"), QByteArray("bytes"));
        QCOMPARE(reply.header("content-type"), QByteArray("video/mp4"));
        QCOMPARE(reply.body, clipBytes(first, count));
    }

    void picturesAreDrawnFromSvg()
    {
        const HttpReply reply = m_backend.client().get(m_backend.url("/media/licences/c1.png"));
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.header("content-type"), QByteArray("image/png"));
        const QImage picture = QImage::fromData(reply.body, "PNG");
        // Rendered from SVG at twice the drawing's size. The centre pixel must carry the fill
        // colour, not an empty canvas.
        QCOMPARE(picture.size(), QSize(80, 60)); // twice the drawing's own 40 x 30
        // The drawing's fill, not an empty canvas.
        QCOMPARE(picture.pixelColor(40, 30).name(), QStringLiteral("#2a7de1"));

        // Not every PNG name is served: a1.png and /qr/0000.png answer 404. The .svg itself is
        // served as image/svg+xml.
        QCOMPARE(m_backend.client().get(m_backend.url("/media/licences/a1.png")).status, 404);
        QCOMPARE(m_backend.client().get(m_backend.url("/media/licences/c1.svg")).header("content-type"),
                 QByteArray("image/svg+xml"));
        QCOMPARE(m_backend.client().get(m_backend.url("/qr/0000.png")).status, 404);
    }

    void mediaNeedsNoAuthorization()
    {
        // Cleared first because this class has no per-test reset, so earlier tests' requests would
        // otherwise be counted.
        QVERIFY(m_backend.clearRequests());
        QCOMPARE(m_backend.client().get(m_backend.url("/media/articles/page.html")).status, 200);
        const auto requests = m_backend.requests();
        QVERIFY(requests.has_value());
        QCOMPARE(requests->size(), 1);
        QCOMPARE(requests->first().endpoint, QStringLiteral("media"));
        // The log must show a media request arriving without an Authorization header.
        QVERIFY(!requests->first().authorizationPresent);
    }

    void pathTraversalIsRefused_data()
    {
        QTest::addColumn<QByteArray>("path");
        // Every path tries to reach outside the media folder, or uses a form that a strict server
        // rejects: encoded dots and slashes, backslashes, a "." segment, or an encoded NUL.
        QTest::newRow("dot dot") << QByteArray("/media/../backend-outside.txt");
        QTest::newRow("encoded dot dot") << QByteArray("/media/%2e%2e/backend-outside.txt");
        QTest::newRow("nested encoded") << QByteArray("/media/videos/..%2F..%2Fbackend-outside.txt");
        QTest::newRow("absolute") << QByteArray("/media//etc/passwd");
        QTest::newRow("encoded absolute") << QByteArray("/media/%2Fetc%2Fpasswd");
        QTest::newRow("backslashes") << QByteArray("/media/..%5C..%5Cbackend-outside.txt");
        QTest::newRow("dot segment") << QByteArray("/media/./videos/clip.mp4");
        QTest::newRow("nul byte") << QByteArray("/media/videos/clip.mp4%00.png");
    }

    void pathTraversalIsRefused()
    {
        // Sent on a raw socket: a client library would tidy these paths before sending them.
        QFETCH(QByteArray, path);
        QSslSocket socket;
        QVERIFY2(m_backend.connectEncrypted(socket), qPrintable(socket.errorString()));
        // Connection: close lets the server end the connection after answering; readResponse still
        // stops at the declared length.
        socket.write("GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        QByteArray pending;
        const QByteArray response = readResponse(socket, pending);
        // Any 4xx status passes, provided the body leaks neither the outside file's text nor
        // /etc/passwd content.
        QVERIFY(response.startsWith("HTTP/1.1 4"));
        QVERIFY(!response.contains("must never be served"));
        QVERIFY(!response.contains("root:"));
    }

    void symbolicLinkOutOfTheFolderIsRefused()
    {
        // The fixture content is copied into a temporary folder. Two links are added there:
        // escape.mp4 points outside to the real path of backend-outside.txt, and inside.mp4 points
        // to clip.mp4 in the same folder.
        QTemporaryDir dir;
        const QString content = dir.filePath("content");
        QVERIFY(copyTree(BackendProcess::fixtureContentDir(), content));
        const QString outside = QDir(BackendProcess::fixtureContentDir()).filePath("../backend-outside.txt");
        QVERIFY(QFile::link(QFileInfo(outside).canonicalFilePath(), QDir(content).filePath("videos/escape.mp4")));
        QVERIFY(QFile::link(QDir(content).filePath("videos/clip.mp4"), QDir(content).filePath("videos/inside.mp4")));

        // A separate backend using default options apart from the copied content folder, so
        // m_backend is unaffected.
        BackendProcess::Options options;
        options.contentDir = content;
        BackendProcess backend(options);
        QVERIFY2(backend.start(), qPrintable(backend.errorString()));
        const HttpReply escape = backend.client().get(backend.url("/media/videos/escape.mp4"));
        QCOMPARE(escape.status, 404);
        QVERIFY(!escape.body.contains("must never be served"));
        // A link that stays inside the folder is an ordinary file.
        QCOMPARE(backend.client().get(backend.url("/media/videos/inside.mp4")).body, clipBytes(0, 5000));
    }

    void keepAliveAndPipelining()
    {
        QSslSocket socket;
        QVERIFY2(m_backend.connectEncrypted(socket), qPrintable(socket.errorString()));

        // Two requests at once, then a third after both answers: all on the same connection, in order.
        socket.write("GET /media/videos/clip.mp4 HTTP/1.1\r\nHost: x\r\nRange: bytes=0-9\r\n\r\n"
                     "GET /computer/get_about HTTP/1.1\r\nHost: x\r\nAuthorization: " +
                     m_backend.authValue() + "\r\n\r\n");
        QByteArray pending;
        // Both responses may arrive in one read. pending carries the second one over to the next
        // readResponse call.
        const QByteArray first = readResponse(socket, pending);
        const QByteArray second = readResponse(socket, pending);
        QVERIFY(first.startsWith("HTTP/1.1 206"));
        // The 206 answer to bytes 0-9 must end with the clip's first ten bytes.
        QVERIFY(first.endsWith(clipBytes(0, 10)));
        QVERIFY(second.startsWith("HTTP/1.1 200"));
        QVERIFY(second.contains("\"uy_notice\""));

        // A HEAD answer declares Content-Length 5000 but sends no body, so readResponse would wait
        // for bytes that never come. Reading stops at the end of the headers instead.
        socket.write("HEAD /media/videos/clip.mp4 HTTP/1.1\r\nHost: x\r\n\r\n");
        QDeadlineTimer deadline(10000);
        while (!pending.contains("\r\n\r\n") && socket.waitForReadyRead(int(deadline.remainingTime())))
            pending.append(socket.readAll());
        QVERIFY(pending.startsWith("HTTP/1.1 200"));
        QVERIFY(pending.contains("Content-Length: 5000\r\n"));
        QVERIFY(pending.endsWith("\r\n\r\n")); // no body after the headers of a HEAD answer
        // After three answers the connection must still be open.
        QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
    }

    void malformedRequestsAreAnsweredAndClosed_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("status");
        // Each row pairs a broken request with the three-digit status it must get: 400 for an
        // unreadable request line, 501 for chunked bodies, 431 for a 40000-byte header, 413 for a
        // body declared too large.
        QTest::newRow("garbage") << QByteArray("hello\r\n\r\n") << QByteArray("400");
        QTest::newRow("no version") << QByteArray("GET /media/x\r\n\r\n") << QByteArray("400");
        QTest::newRow("chunked body") << QByteArray(
                                             "POST /computer/home HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n")
                                      << QByteArray("501");
        QTest::newRow("huge header") << "GET / HTTP/1.1\r\nX: " + QByteArray(40000, 'a') + "\r\n\r\n"
                                     << QByteArray("431");
        QTest::newRow("huge body") << QByteArray("POST /computer/home HTTP/1.1\r\nContent-Length: 99999999\r\n\r\n")
                                   << QByteArray("413");
    }

    void malformedRequestsAreAnsweredAndClosed()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, status);
        QSslSocket socket;
        QVERIFY2(m_backend.connectEncrypted(socket), qPrintable(socket.errorString()));
        socket.write(request);
        QByteArray pending;
        const QByteArray response = readResponse(socket, pending);
        // On failure, the first 40 bytes of the response are shown.
        QVERIFY2(response.startsWith(QByteArray("HTTP/1.1 " + status)), response.left(40).constData());
        QVERIFY(response.contains("Connection: close"));
        // Either the socket is already closed, or the server must close it within 10 s.
        QVERIFY(socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(10000));
        // The server goes on serving others.
        QCOMPARE(m_backend.api("GET", "get_about").status, 200);
    }
};

QTEST_GUILESS_MAIN(TestBackendMedia)
#include "tst_backend_media.moc"
