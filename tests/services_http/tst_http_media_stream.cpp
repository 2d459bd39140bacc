// A lesson video read through the program's own client (HttpMediaStream), against the sample backend over HTTPS
// on 127.0.0.1: the device opens only with the whole video, its bytes are the file's wherever the reader seeks and
// no seek sends a request, a broken-off answer is resumed, and a refusal, a stall, a video over the limit or a
// non-network address end in failed() with nothing delivered.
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
} // namespace

class TestHttpMediaStream : public QObject
{
    Q_OBJECT

private:
    BackendProcess m_backend;
    QByteArray m_file;

    std::unique_ptr<HttpMediaStream> open(const QUrl& address)
    {
        auto stream = std::make_unique<HttpMediaStream>(HttpsManager::mediaNetwork(), address, 10000);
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

    // The player's reads and the seeks a demuxer makes (to the end, where the index may lie, back to the start,
    // short steps back and ahead): every byte is the file's, every read is answered at once, and the one request
    // made carried the whole video, without the backend's Authorization.
    void seeksReadTheFileAtOnce()
    {
        auto stream = open(videoUrl());
        QSignalSpy ready(stream.get(), &QIODevice::readyRead);
        QVERIFY(!stream->isOpen());
        QVERIFY(ready.wait(10000));
        QVERIFY(stream->isOpen());
        QVERIFY(!stream->isSequential());
        const qint64 size = m_file.size();
        QCOMPARE(stream->size(), size);
        QCOMPARE(stream->bytesAvailable(), size);
        for (const qint64 position : {qint64(0), size - 500, qint64(0), qint64(5'000), qint64(45'000), size / 2}) {
            QVERIFY(stream->seek(position));
            QCOMPARE(stream->pos(), position);
            const QByteArray read = stream->read(4096);
            QCOMPARE(read.size(), std::min<qint64>(4096, size - position));
            QVERIFY2(read == m_file.mid(position, 4096), qPrintable(QString::number(position)));
        }
        QVERIFY(stream->seek(0));
        QByteArray whole;
        while (!stream->atEnd())
            whole += stream->read(4096);
        QVERIFY(whole == m_file);
        QVERIFY(!stream->seek(size + 1));
        QVERIFY(stream->seek(size));
        QVERIFY(stream->atEnd());
        QCOMPARE(ready.size(), 1);
        const QList<RecordedRequest> requests = mediaRequests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().range.value_or(QString()), QStringLiteral("bytes=0-"));
        QVERIFY(!requests.first().authorizationPresent);
    }

    // The connection breaks off halfway (the answer announces the whole length, sends half, closes): the stream
    // asks again from where it stopped, and opens only with every byte.
    void brokenOffAnswerIsResumed()
    {
        QVERIFY(m_backend.setFault(QStringLiteral("media"), QStringLiteral("drop"), 0, 1));
        auto stream = open(videoUrl());
        QSignalSpy ready(stream.get(), &QIODevice::readyRead);
        QVERIFY(ready.wait(10000));
        QVERIFY(!stream->hasFailed());
        QVERIFY(stream->readAll() == m_file);
        QCOMPARE(ready.size(), 1);
        const QList<RecordedRequest> requests = mediaRequests();
        QCOMPARE(requests.size(), 2);
        const QString resumed = requests.last().range.value_or(QString());
        QVERIFY2(resumed.startsWith(QStringLiteral("bytes=")) && resumed != QStringLiteral("bytes=0-"),
                 qPrintable(resumed));
    }

    // A video larger than the limit is refused on its headers, before its bytes fill the memory.
    void videoOverTheLimitIsRefused()
    {
        auto stream = std::make_unique<HttpMediaStream>(HttpsManager::mediaNetwork(), videoUrl(), 10000);
        stream->setMaxBytes(m_file.size() - 1);
        QSignalSpy failed(stream.get(), &HttpMediaStream::failed);
        stream->start();
        QVERIFY(failed.wait(10000));
        QVERIFY(!stream->isOpen());
        QVERIFY(failed.first().first().toString().contains(QStringLiteral("larger")));
    }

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
