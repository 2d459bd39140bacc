// A lesson video read through the program's own client (HttpMediaStream), against the sample backend over HTTPS
// on 127.0.0.1: the bytes are the file's wherever the reader seeks, the bytes held stay within the window, a seek
// into held bytes sends nothing, a broken-off answer is resumed, and a refusal, a stall or a non-network address
// end in failed() with nothing delivered.
#include "BackendProcess.h"

#include "services/HttpMediaStream.h"
#include "services/HttpsManager.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace kelvatra::test;

namespace {
const QString Video = QStringLiteral("videos/lane-change-2.mp4");

// Reads `count` bytes from the reading position, waiting for them as the player would (readyRead); stops early
// when the stream fails or nothing comes for a while. Checks on the way that no more than the window is held
// ahead.
QByteArray readBytes(HttpMediaStream& stream, qint64 count, qint64* mostAhead = nullptr)
{
    QByteArray read;
    while (read.size() < count && !stream.hasFailed()) {
        if (mostAhead)
            *mostAhead = std::max(*mostAhead, stream.bytesAvailable());
        const QByteArray chunk = stream.read(std::min<qint64>(4096, count - read.size()));
        if (!chunk.isEmpty()) {
            read += chunk;
            continue;
        }
        if (stream.atEnd())
            break;
        QSignalSpy ready(&stream, &QIODevice::readyRead);
        if (!ready.wait(5000) && stream.bytesAvailable() == 0)
            break;
    }
    return read;
}
} // namespace

class TestHttpMediaStream : public QObject
{
    Q_OBJECT

private:
    BackendProcess m_backend;
    QByteArray m_file;

    std::unique_ptr<HttpMediaStream> open(const QUrl& address, qint64 window = HttpMediaStream::DefaultWindowBytes,
                                          int stallMs = 10000)
    {
        auto stream = std::make_unique<HttpMediaStream>(HttpsManager::mediaNetwork(), address, stallMs);
        stream->setWindowBytes(window);
        stream->start();
        return stream;
    }
    QUrl videoUrl() const { return m_backend.url(QStringLiteral("/media/") + Video); }
    QList<RecordedRequest> mediaRequests() { return m_backend.requestsTo(QStringLiteral("media")); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString()));
        HttpSettings settings;
        settings.baseUrl = m_backend.baseUrl().toString();
        settings.authValue = QString::fromUtf8(m_backend.authValue());
        settings.caFile = m_backend.caFile();
        HttpsManager::configure(settings);
        QFile file(QStringLiteral(KELVATRA_SOURCE_DIR "/backend/content/") + Video);
        QVERIFY(file.open(QIODevice::ReadOnly));
        m_file = file.readAll();
        QVERIFY(m_file.size() > 100'000);
    }

    void init()
    {
        QVERIFY(m_backend.clearFaults());
        QVERIFY(m_backend.clearRequests());
    }

    // Start to end in the player's small reads, with a window far smaller than the video: every byte is the
    // file's, the window is never exceeded, and the size is known from the first answer on.
    void readsTheWholeVideoWithinItsWindow()
    {
        constexpr qint64 Window = 16 * 1024;
        auto stream = open(videoUrl(), Window);
        QTRY_VERIFY(stream->isOpen());
        QCOMPARE(stream->size(), m_file.size());
        QVERIFY(!stream->isSequential());
        qint64 mostAhead = 0;
        const QByteArray read = readBytes(*stream, m_file.size(), &mostAhead);
        QCOMPARE(read.size(), m_file.size());
        QVERIFY(read == m_file);
        QVERIFY(stream->atEnd());
        QVERIFY2(mostAhead <= Window, qPrintable(QString::number(mostAhead)));
        QVERIFY(!stream->hasFailed());
        // Held back by the window, not asked again and again: one answer carried it all.
        const QList<RecordedRequest> requests = mediaRequests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().range.value_or(QString()), QStringLiteral("bytes=0-"));
        QVERIFY(!requests.first().authorizationPresent);
    }

    // Seeks as a demuxer makes them: to the end (where the index may lie), back to the start, a short step back
    // into held bytes, a little ahead, far ahead. The bytes read are the file's at each position; only a seek
    // outside what is held and out of reach of the running answer asks again, from its position.
    void seeksReadTheFileAtTheirPosition()
    {
        // A window far smaller than the video, so that the running answer is still on its way during the seeks.
        constexpr qint64 Window = 16 * 1024;
        auto stream = open(videoUrl(), Window);
        QTRY_VERIFY(stream->isOpen());
        const qint64 size = m_file.size();
        QVERIFY(size - 2000 > 47'000 + Window + HttpMediaStream::SkipAheadBytes);
        struct Step
        {
            qint64 position;
            qint64 length;
            bool newRequest;
        };
        const QList<Step> steps = {
            {0, 1000, false},        // the first answer
            {size - 500, 500, true}, // far ahead: asked again
            {0, 20'000, true},       // back to the start: asked again
            {5'000, 3'000, false},   // back into held bytes
            {45'000, 2'000, false},  // a little ahead of the held bytes: the running answer is read on
            {size - 2'000, 2'000, true},
        };
        int expectedRequests = 1;
        for (const Step& step : steps) {
            QVERIFY(stream->seek(step.position));
            QCOMPARE(stream->pos(), step.position);
            const QByteArray read = readBytes(*stream, step.length);
            QCOMPARE(read.size(), step.length);
            QVERIFY2(read == m_file.mid(step.position, step.length), qPrintable(QString::number(step.position)));
            if (step.newRequest)
                ++expectedRequests;
            const QList<RecordedRequest> requests = mediaRequests();
            QCOMPARE(requests.size(), expectedRequests);
            if (step.newRequest)
                QCOMPARE(requests.last().range.value_or(QString()), QStringLiteral("bytes=%1-").arg(step.position));
        }
        QVERIFY(!stream->seek(size + 1));
        QVERIFY(stream->seek(size));
        QVERIFY(stream->atEnd());
        QVERIFY(!stream->hasFailed());
    }

    // The connection breaks off halfway (the answer announces the whole length, sends half, closes): the stream
    // asks again from where it stopped and the reader gets every byte.
    void brokenOffAnswerIsResumed()
    {
        QVERIFY(m_backend.setFault(QStringLiteral("media"), QStringLiteral("drop"), 0, 1));
        auto stream = open(videoUrl());
        QTRY_VERIFY(stream->isOpen() || stream->hasFailed());
        const QByteArray read = readBytes(*stream, m_file.size());
        QVERIFY(!stream->hasFailed());
        QVERIFY(read == m_file);
        const QList<RecordedRequest> requests = mediaRequests();
        QCOMPARE(requests.size(), 2);
        const QString resumed = requests.last().range.value_or(QString());
        QVERIFY2(resumed.startsWith(QStringLiteral("bytes=")) && resumed != QStringLiteral("bytes=0-"),
                 qPrintable(resumed));
    }

    // What ends the stream: it fails once, opens never, delivers nothing.
    void failures_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("reachesBackend");
        QTest::newRow("not found") << "/media/videos/none.mp4" << QString() << 0 << true;
        QTest::newRow("server error") << "/media/" + Video << "status" << 500 << true;
        QTest::newRow("stalled") << "/media/" + Video << "stall" << 0 << true;
        QTest::newRow("no scheme") << "127.0.0.1/media/" + Video << QString() << 0 << false;
        QTest::newRow("local file") << "file:///etc/hostname" << QString() << 0 << false;
    }
    void failures()
    {
        QFETCH(QString, address);
        QFETCH(QString, fault);
        QFETCH(int, value);
        QFETCH(bool, reachesBackend);
        if (!fault.isEmpty())
            QVERIFY(m_backend.setFault(QStringLiteral("media"), fault, value));
        const QUrl url = address.startsWith(u'/') ? m_backend.url(address) : QUrl(address);
        auto stream = std::make_unique<HttpMediaStream>(HttpsManager::mediaNetwork(), url, 1500);
        QSignalSpy failed(stream.get(), &HttpMediaStream::failed);
        QSignalSpy ready(stream.get(), &QIODevice::readyRead);
        stream->start();
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 10000);
        QVERIFY(!stream->isOpen());
        QCOMPARE(ready.size(), 0);
        QCOMPARE(stream->bytesAvailable(), 0);
        QTest::qWait(50);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(mediaRequests().isEmpty(), !reachesBackend);
    }
};

QTEST_GUILESS_MAIN(TestHttpMediaStream)
#include "tst_http_media_stream.moc"
