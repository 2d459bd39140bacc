// A lesson video fetched through the program's own client (MediaDownload), against the sample backend over HTTPS
// on 127.0.0.1: the whole video lands in a file only this user can read, with one request; a broken-off answer
// is resumed; a refusal, a stall, a video over the limit, a non-network address or no room for the file end in
// failed() with nothing left on disk; the file goes with the download.
#include "BackendProcess.h"

#include "services/HttpsManager.h"
#include "services/MediaDownload.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kelvatra::test;

namespace {
const QString Video = QStringLiteral("videos/lane-change-2.mp4");
} // namespace

class TestMediaDownload : public QObject
{
    Q_OBJECT

private:
    // This test's own temporary folder, so that files left behind are this test's. The backend keeps its
    // certificates in it too (it starts with this TMPDIR), so the folder must go after the backend has stopped.
    QTemporaryDir m_temporaryFolder;
    BackendProcess m_backend;
    QByteArray m_file;

    std::unique_ptr<MediaDownload> open(const QUrl& address)
    {
        auto download = std::make_unique<MediaDownload>(HttpsManager::mediaNetwork(), address, 10000);
        download->start();
        return download;
    }
    QUrl videoUrl() const { return m_backend.url(QStringLiteral("/media/") + Video); }
    QList<RecordedRequest> mediaRequests() { return m_backend.requestsTo(QStringLiteral("media")); }

    // Video files in the temporary folder.
    static QStringList leftOnDisk()
    {
        return QDir::temp().entryList({QStringLiteral("kelvatra-video-*")}, QDir::Files | QDir::Hidden);
    }

    static QByteArray contentsOf(const QString& fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_temporaryFolder.isValid());
        qputenv("TMPDIR", QFile::encodeName(m_temporaryFolder.path()));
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

    // One request without the backend's Authorization brings the whole video into a private file, which goes
    // with the download.
    void wholeVideoLandsInAPrivateFile()
    {
        const QStringList before = leftOnDisk();
        auto download = open(videoUrl());
        QSignalSpy finished(download.get(), &MediaDownload::finished);
        QCOMPARE(download->fileName(), QString()); // nothing to play yet
        QVERIFY(finished.wait(10000));
        QVERIFY(download->isFinished());
        QCOMPARE(download->size(), qint64(m_file.size()));
        const QString fileName = download->fileName();
        QVERIFY(contentsOf(fileName) == m_file);
        QCOMPARE(QFile::permissions(fileName) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                                 QFile::WriteOther | QFile::ExeGroup | QFile::ExeOther),
                 QFile::Permissions());
        const QList<RecordedRequest> requests = mediaRequests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().range.value_or(QString()), QStringLiteral("bytes=0-"));
        QVERIFY(!requests.first().authorizationPresent);
        QTest::qWait(50);
        QCOMPARE(finished.size(), 1);
        download.reset();
        QVERIFY(!QFile::exists(fileName));
        QCOMPARE(leftOnDisk(), before);
    }

    // The connection breaks off halfway (the answer announces the whole length, sends half, closes): the download
    // asks again from where it stopped and finishes only with every byte.
    void brokenOffAnswerIsResumed()
    {
        QVERIFY(m_backend.setFault(QStringLiteral("media"), QStringLiteral("drop"), 0, 1));
        auto download = open(videoUrl());
        QSignalSpy finished(download.get(), &MediaDownload::finished);
        QVERIFY(finished.wait(10000));
        QVERIFY(!download->hasFailed());
        QVERIFY(contentsOf(download->fileName()) == m_file);
        QCOMPARE(finished.size(), 1);
        const QList<RecordedRequest> requests = mediaRequests();
        QCOMPARE(requests.size(), 2);
        const QString resumed = requests.last().range.value_or(QString());
        QVERIFY2(resumed.startsWith(QStringLiteral("bytes=")) && resumed != QStringLiteral("bytes=0-"),
                 qPrintable(resumed));
    }

    // A video file a killed program left a day ago goes with the next download; a fresh one (another copy's
    // download in progress) and other files stay.
    void leftoversOfAKilledProgramAreRemoved()
    {
        QDir folder(m_temporaryFolder.path());
        const auto place = [&folder](const QString& name, qint64 ageSeconds) {
            QFile file(folder.filePath(name));
            if (!file.open(QIODevice::WriteOnly) || file.write("old video") != 9 || !file.flush())
                return false;
            return file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-ageSeconds),
                                    QFileDevice::FileModificationTime);
        };
        const qint64 day = MediaDownload::LeftoverAgeSeconds;
        QVERIFY(place(QStringLiteral("kelvatra-video-stale01"), day + 60));
        QVERIFY(place(QStringLiteral("kelvatra-video-fresh01"), day - 600));
        QVERIFY(place(QStringLiteral("another-program-file"), 3 * day));
        auto download = open(videoUrl());
        QSignalSpy finished(download.get(), &MediaDownload::finished);
        QVERIFY(finished.wait(10000));
        QVERIFY(!folder.exists(QStringLiteral("kelvatra-video-stale01")));
        QVERIFY(folder.exists(QStringLiteral("kelvatra-video-fresh01")));
        QVERIFY(folder.exists(QStringLiteral("another-program-file")));
        QVERIFY(contentsOf(download->fileName()) == m_file);
        QVERIFY(folder.remove(QStringLiteral("kelvatra-video-fresh01")));
        QVERIFY(folder.remove(QStringLiteral("another-program-file")));
    }

    // A video larger than the limit is refused on its headers, before its bytes fill the disk.
    void videoOverTheLimitIsRefused()
    {
        const QStringList before = leftOnDisk();
        auto download = std::make_unique<MediaDownload>(HttpsManager::mediaNetwork(), videoUrl(), 10000);
        download->setMaxBytes(m_file.size() - 1);
        QSignalSpy failed(download.get(), &MediaDownload::failed);
        download->start();
        QVERIFY(failed.wait(10000));
        QVERIFY(download->fileName().isEmpty());
        QVERIFY(failed.first().first().toString().contains(QStringLiteral("larger")));
        QCOMPARE(leftOnDisk(), before);
    }

    // No room for the file (here: the temporary folder does not exist): a clear failure, not a video that never
    // starts.
    void unwritableFolderFails()
    {
        qputenv("TMPDIR", QFile::encodeName(m_temporaryFolder.filePath(QStringLiteral("missing"))));
        auto download = open(videoUrl());
        QSignalSpy failed(download.get(), &MediaDownload::failed);
        const bool reported = failed.wait(10000);
        qputenv("TMPDIR", QFile::encodeName(m_temporaryFolder.path()));
        QVERIFY(reported);
        QVERIFY2(failed.first().first().toString().contains(QStringLiteral("cannot be stored")),
                 qPrintable(failed.first().first().toString()));
        QVERIFY(!download->isFinished());
        QVERIFY(download->fileName().isEmpty());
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
        auto download = std::make_unique<MediaDownload>(HttpsManager::mediaNetwork(), url, 1500);
        const QStringList before = leftOnDisk();
        QSignalSpy failed(download.get(), &MediaDownload::failed);
        QSignalSpy finished(download.get(), &MediaDownload::finished);
        download->start();
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 10000);
        QVERIFY(download->fileName().isEmpty());
        QTest::qWait(50);
        QCOMPARE(finished.size(), 0);
        QCOMPARE(leftOnDisk(), before);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(mediaRequests().isEmpty(), !reachesBackend);
    }
};

QTEST_GUILESS_MAIN(TestMediaDownload)
#include "tst_media_download.moc"
