// The QR-code login of the sample backend: the login picture, the scan (by address and by the
// program's scan command), the answers before and after it, and logins kept across restarts.

#include "BackendProcess.h"
#include "JsonHelpers.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvatra::test;

class TestBackendLogin : public QObject
{
    Q_OBJECT

private:
    // Gives the envelope's integer code, or -1 when the HTTP status is not 200, the body is not
    // JSON, or code is not an integer. This way a well-formed refusal (any code other than 200)
    // stays distinguishable from a broken answer (-1).
    static int codeOf(const HttpReply& reply)
    {
        const auto envelope = parseJson(reply.body);
        if (reply.status != 200 || !envelope || !(*envelope)["code"].is_number_integer())
            return -1;
        return (*envelope)["code"].get<int>();
    }

    // Runs the backend executable with "scan" as the first argument and waits up to 30 s. It
    // returns -1 if the process does not finish in time, otherwise its exit code, with standard
    // output stored only when asked for.
    static int runScanCommand(const QStringList& arguments, QByteArray* output = nullptr)
    {
        QProcess process;
        process.start(BackendProcess::executablePath(), QStringList{"scan"} + arguments);
        if (!process.waitForFinished(30000))
            return -1;
        if (output)
            *output = process.readAllStandardOutput();
        return process.exitCode();
    }

    // A QR code starts, after a white quiet zone of four modules, with a finder pattern whose middle
    // row reads black, white, black, white, black in the proportions 1:1:3:1:1.
    static bool hasFinderPatternTopLeft(const QImage& image)
    {
        // A pixel counts as black when its grey level is below the midpoint 128.
        auto black = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
        // Walks the diagonal from the top-left corner until it meets the first black pixel. Its
        // offset is the width of the quiet zone in pixels.
        int start = 0;
        while (start < image.width() && !black(start, start))
            ++start;
        // A zero offset means there is no quiet zone. An offset that is not a multiple of 4 cannot
        // be four whole modules.
        if (start == 0 || start % 4 != 0)
            return false;
        // With a 40-pixel quiet zone, module is 10 pixels.
        const int module = start / 4;
        // The middle row lies 3.5 modules into the 7-module pattern. With start 40 and module 10
        // that is row 40 + 35 = 75.
        const int row = start + module * 7 / 2;
        const bool pattern[] = {true, false, true, true, true, false, true};
        for (int i = 0; i < 7; ++i) {
            // Samples the centre of module i. With start 40 and module 10, x runs 45, 55, …, 105.
            const int x = start + i * module + module / 2;
            if (black(x, row) != pattern[i])
                return false;
        }
        return !black(start + 7 * module + module / 2, row); // the white separator
    }

    BackendProcess m_backend{BackendProcess::fixtureOptions()};

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString())); }
    void init() { QVERIFY(m_backend.reset()); }

    void loginPictureIsAQrCodeOnTheBackend()
    {
        const HttpReply reply = m_backend.api("GET", "login_qrcode?sign=5f2b8c0d9e1a4b3c");
        QCOMPARE(codeOf(reply), 200);
        const QUrl picture(textOf((*parseJson(reply.body))["data"]));
        // The picture's address, with the path removed, must be the backend's own origin, so the
        // backend serves the picture itself.
        QCOMPARE(picture.adjusted(QUrl::RemovePath), m_backend.originUrl());
        QVERIFY(picture.path().endsWith(".png"));

        const HttpReply png = m_backend.client().get(picture);
        QCOMPARE(png.status, 200);
        QCOMPARE(png.header("content-type"), QByteArray("image/png"));
        const QImage code = QImage::fromData(png.body, "PNG");
        QVERIFY(!code.isNull());
        QCOMPARE(code.width(), code.height());
        QVERIFY(hasFinderPatternTopLeft(code));

        // Another machine gets another picture.
        const HttpReply other = m_backend.api("GET", "login_qrcode?sign=ffff0000");
        // A different signature must yield a different picture address.
        QVERIFY(textOf((*parseJson(other.body))["data"]) != picture.toString());
    }

    void scanLogsTheSignatureIn()
    {
        const QString sign = QStringLiteral("0123456789abcdef0123456789abcdef");
        QCOMPARE(codeOf(m_backend.api("GET", "login_qrcode?sign=" + sign)), 200);
        // Before any scan, both login_user_qrcode and user_info must answer with a well-formed
        // refusal, not a broken reply.
        const int waiting = codeOf(m_backend.api("GET", "login_user_qrcode?sign=" + sign));
        QVERIFY(waiting != 200 && waiting != -1);
        const int unknown = codeOf(m_backend.api("GET", "user_info?sign=" + sign));
        QVERIFY(unknown != 200 && unknown != -1);

        // A phone opens the scan address (no Authorization) and is told in both languages.
        const HttpReply page = m_backend.client().get(m_backend.url("/scan?sign=" + sign));
        QCOMPARE(page.status, 200);
        QCOMPARE(page.header("content-type"), QByteArray("text/html; charset=utf-8"));
        QVERIFY(page.body.contains("登录成功"));
        QVERIFY(page.body.contains("lang=\"ug\""));

        // After the scan, both endpoints return the same fixture user, carrying the scanned
        // signature and an avatar address on the backend's origin.
        for (const QString& endpoint : {QStringLiteral("login_user_qrcode"), QStringLiteral("user_info")}) {
            const HttpReply reply = m_backend.api("GET", endpoint + "?sign=" + sign);
            QCOMPARE(codeOf(reply), 200);
            const Json user = (*parseJson(reply.body))["data"];
            QCOMPARE(user["id"].get<int>(), 5);
            QCOMPARE(textOf(user["unionid"]), QStringLiteral("union-fixture"));
            QCOMPARE(textOf(user["sign"]), sign);
            QCOMPARE(textOf(user["avatarurl"]), m_backend.originUrl().toString() + "/media/users/avatar.png");
        }
        // Only that signature.
        QVERIFY(codeOf(m_backend.api("GET", "user_info?sign=abcdef")) != 200);
    }

    void badSignaturesAreRefused_data()
    {
        QTest::addColumn<QString>("sign");
        // The slash and quote rows are percent-encoded so that they travel inside the query.
        QTest::newRow("empty") << "";
        QTest::newRow("slash") << "ab%2Fcd";
        QTest::newRow("quote") << "ab%22cd";
        QTest::newRow("too long") << QString(200, QLatin1Char('a'));
    }

    void badSignaturesAreRefused()
    {
        QFETCH(QString, sign);
        QVERIFY(codeOf(m_backend.api("GET", "login_qrcode?sign=" + sign)) != 200);
        // The scan page refuses with HTTP 400, while the API endpoints only need a code other than
        // 200, which also admits -1.
        QCOMPARE(m_backend.client().get(m_backend.url("/scan?sign=" + sign)).status, 400);
        QVERIFY(codeOf(m_backend.api("GET", "user_info?sign=" + sign)) != 200);
    }

    void scanCommandReachesTheRunningBackend()
    {
        QByteArray output;
        // Pointed at the running backend's state directory, the command exits 0, prints "logged
        // in", and the signature is logged in on the running backend.
        QCOMPARE(runScanCommand({"feedbeef", "--state-dir", m_backend.stateDir()}, &output), 0);
        QVERIFY(output.contains("logged in"));
        QCOMPARE(codeOf(m_backend.api("GET", "login_user_qrcode?sign=feedbeef")), 200);

        QTemporaryDir empty;
        // With an empty state directory, or a signature containing a slash, the command must exit
        // non-zero.
        QVERIFY(runScanCommand({"feedbeef", "--state-dir", empty.path()}) != 0);
        QVERIFY(runScanCommand({"no/slash", "--state-dir", m_backend.stateDir()}) != 0);
    }

    void resetLogsEverybodyOut()
    {
        // A signature that is logged in must stop being accepted once reset() succeeds.
        QVERIFY(m_backend.scan("cafe01"));
        QCOMPARE(codeOf(m_backend.api("GET", "user_info?sign=cafe01")), 200);
        QVERIFY(m_backend.reset());
        QVERIFY(codeOf(m_backend.api("GET", "user_info?sign=cafe01")) != 200);
    }

    void loginsAndCertificatesOutliveARestart()
    {
        // Both processes share one temporary state directory. The inner block ends the first
        // process's lifetime before the second one starts.
        QTemporaryDir state;
        BackendProcess::Options options = BackendProcess::fixtureOptions();
        options.stateDir = state.path();
        QByteArray firstCa;
        {
            BackendProcess first(options);
            QVERIFY2(first.start(), qPrintable(first.errorString()));
            QVERIFY(first.scan("beef02"));
            QFile ca(first.caFile());
            QVERIFY(ca.open(QIODevice::ReadOnly));
            firstCa = ca.readAll();
        }
        BackendProcess second(options);
        QVERIFY2(second.start(), qPrintable(second.errorString()));
        QCOMPARE(codeOf(second.api("GET", "user_info?sign=beef02")), 200);
        QFile ca(second.caFile());
        QVERIFY(ca.open(QIODevice::ReadOnly));
        // The second process must present byte-for-byte the same CA file as the first.
        QCOMPARE(ca.readAll(), firstCa);
    }

    void onlyTheTestCaIsTrusted()
    {
        // A plain client, not taken from the backend, must fail the TLS handshake and get no HTTP
        // status.
        SyncHttpClient untrusting;
        const HttpReply reply = untrusting.get(m_backend.url("/media/articles/page.html"));
        QCOMPARE(reply.status, 0);
        QCOMPARE(reply.error, QNetworkReply::SslHandshakeFailedError);

        // The certificate names localhost too (checked on a socket: the test client only takes addresses).
        QSslSocket socket;
        // Connecting by the name localhost must also pass certificate checks.
        QVERIFY2(m_backend.connectEncrypted(socket, QStringLiteral("localhost")), qPrintable(socket.errorString()));
    }
};

QTEST_GUILESS_MAIN(TestBackendLogin)
#include "tst_backend_login.moc"
