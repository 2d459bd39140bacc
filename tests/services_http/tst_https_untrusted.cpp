// A client that was not told about the backend's test CA refuses the backend's certificate, for backend calls and
// videos alike. A separate program, because the trust of the shared client is settled once per process.
#include "BackendProcess.h"
#include "services_http/HttpsFetch.h"
#include "services_http/LogCapture.h"

#include "services/BackendApi.h"
#include "services/HttpsManager.h"
#include "services/MediaDownload.h"

#include <QSignalSpy>

#include <QTest>

using namespace kelvatra::test;

class TestHttpsUntrusted : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void certificateOfAnUnknownCaIsRefused();
    void videoOfAnUnknownCaIsRefused();

private:
    BackendProcess m_backend{BackendProcess::fixtureOptions()};
};

void TestHttpsUntrusted::certificateOfAnUnknownCaIsRefused()
{
    QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString()));
    HttpSettings settings;
    settings.baseUrl = m_backend.baseUrl().toString();
    settings.authValue = QString::fromUtf8(m_backend.authValue());
    HttpsManager::configure(settings);

    LogCapture log;
    const Fetched fetched = fetchGet(BackendApi::homePath(), BackendApi::homeParams(1, std::nullopt));
    QVERIFY(fetched.delivered);
    QVERIFY(!fetched.body);
    const auto lines = log.linesOf(QStringLiteral("kelvatra.http"));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.constFirst().message.contains(QStringLiteral("SSL"), Qt::CaseInsensitive),
             qPrintable(lines.constFirst().message));

    // Nothing got through: the request never reached the backend.
    const auto received = m_backend.requests();
    QVERIFY(received);
    for (const RecordedRequest& request : *received)
        QVERIFY2(request.endpoint != QStringLiteral("home"), qPrintable(request.target));

    // The backend itself is fine: a client that trusts its CA is answered.
    QCOMPARE(m_backend.api("GET", QStringLiteral("home?lang=1")).status, 200);
}

// A lesson video is fetched through the same client and trust: the download fails, nothing is delivered.
void TestHttpsUntrusted::videoOfAnUnknownCaIsRefused()
{
    QVERIFY(m_backend.isRunning());
    QVERIFY(m_backend.clearRequests());
    LogCapture log;
    MediaDownload download(HttpsManager::mediaNetwork(), m_backend.url(QStringLiteral("/media/videos/clip.mp4")),
                           10000);
    QSignalSpy failed(&download, &MediaDownload::failed);
    download.start();
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 10000);
    QVERIFY(!download.isFinished());
    QVERIFY(download.fileName().isEmpty());
    QVERIFY2(failed.first().first().toString().contains(QStringLiteral("SSL"), Qt::CaseInsensitive),
             qPrintable(failed.first().first().toString()));
    const auto received = m_backend.requests();
    QVERIFY(received);
    for (const RecordedRequest& request : *received)
        QVERIFY2(request.endpoint != QStringLiteral("media"), qPrintable(request.target));
}

QTEST_GUILESS_MAIN(TestHttpsUntrusted)
#include "tst_https_untrusted.moc"
