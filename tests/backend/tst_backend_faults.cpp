// The sample backend's fault switches and request log, which the client's tests rely on.

#include "BackendProcess.h"
#include "JsonHelpers.h"

#include <QElapsedTimer>
#include <QStringDecoder>
#include <QTest>

using namespace kelvatra::test;

class TestBackendFaults : public QObject
{
    Q_OBJECT

private:
    BackendProcess m_backend{BackendProcess::fixtureOptions()};

private Q_SLOTS:
    // Runs once before any test; if the backend process fails to start, the failure message
    // carries its errorString.
    void initTestCase() { QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString())); }
    // Runs before every test function and every data row, so each test begins only after reset()
    // reports success.
    void init() { QVERIFY(m_backend.reset()); }

    // Each row switches one fault kind on get_about. The outcome text selects the branch of checks
    // in faultKinds, and a row whose outcome matches no named branch is treated as a timeout.
    void faultKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("status");      // expected HTTP status; 0: no answer at all
        QTest::addColumn<QString>("outcome"); // what is wrong with the answer

        QTest::newRow("status 500") << "status" << 500 << 500 << "envelope code 500";
        QTest::newRow("status 503") << "status" << 503 << 503 << "envelope code 503";
        // The "code" kind keeps the HTTP status at 200 and puts its value into the JSON envelope's
        // code field instead.
        QTest::newRow("refusal in the envelope") << "code" << 500 << 200 << "envelope code 500";
        QTest::newRow("other refusal code") << "code" << 401 << 200 << "envelope code 401";
        QTest::newRow("truncated JSON") << "truncated" << 0 << 200 << "not json";
        QTest::newRow("empty body") << "empty" << 0 << 200 << "not json";
        QTest::newRow("wrong types") << "wrong-types" << 0 << 200 << "code is text";
        QTest::newRow("invalid UTF-8") << "invalid-utf8" << 0 << 200 << "not utf-8";
        QTest::newRow("connection dropped") << "drop" << 0 << 200 << "network error";
        // Status 0 together with the "timeout" outcome makes faultKinds require reply.timedOut.
        // This is what tells a stall apart from a dropped connection, which must not time out.
        QTest::newRow("stall") << "stall" << 0 << 0 << "timeout";
    }

    // Checked as text: the test must not build the tree it is about.
    void deepNestingFault_data()
    {
        // A value of 0 asks for the backend's own default depth, which this row expects to be
        // 100000. A non-zero value is taken as the depth itself.
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("depth");
        QTest::newRow("default depth") << 0 << 100000;
        QTest::newRow("chosen depth") << 600 << 600;
    }

    // Only byte counts and offsets are checked, so the test never parses a body that may be 100000
    // levels deep.
    void deepNestingFault()
    {
        QFETCH(int, value);
        QFETCH(int, depth);
        QVERIFY(m_backend.setFault("get_about", "deep-nesting", value));
        const HttpReply reply = m_backend.api("GET", "get_about");
        QCOMPARE(reply.status, 200);
        const QByteArray head = R"({"code":200,"message":"success","data":)";
        QVERIFY(reply.body.startsWith(head));
        // The body is the head, then depth '[' characters, then depth ']' characters, then the
        // closing '}'. For depth 600 that is head.size() + 1201 bytes.
        QCOMPARE(reply.body.size(), head.size() + 2 * depth + 1);
        // The head contains no '[', so every bracket counted here belongs to the nested data.
        QCOMPARE(reply.body.count('['), depth);
        // The last '[' sits at offset head.size() + depth - 1 and is followed at once by the first
        // ']'. So the innermost array must be empty.
        QCOMPARE(reply.body.mid(head.size() + depth - 1, 2), QByteArray("[]"));
        QVERIFY(reply.body.endsWith("]}"));
    }

    void faultKinds()
    {
        QFETCH(QString, kind);
        QFETCH(int, value);
        QFETCH(int, status);
        QFETCH(QString, outcome);

        QVERIFY(m_backend.setFault("get_about", kind, value));
        const HttpReply reply = m_backend.api("GET", "get_about", true, 2000);
        QCOMPARE(reply.status, status);
        // parseJson yields an empty optional when the body is not JSON, which is what the "not
        // json" rows require.
        const auto envelope = parseJson(reply.body);
        if (outcome.startsWith("envelope code")) {
            QVERIFY(envelope.has_value());
            // section(' ', 2) takes the third word of the outcome. For "envelope code 401" that
            // gives 401, compared with the envelope's code.
            QCOMPARE((*envelope)["code"].get<int>(), outcome.section(' ', 2).toInt());
        } else if (outcome == QLatin1String("not json")) {
            QVERIFY(!envelope.has_value());
        } else if (outcome == QLatin1String("code is text")) {
            QVERIFY(envelope.has_value());
            QVERIFY((*envelope)["code"].is_string());
            // The wrong-types fault must also turn data.uy_notice into a number, not just make
            // code a string.
            QVERIFY((*envelope)["data"]["uy_notice"].is_number());
        } else if (outcome == QLatin1String("not utf-8")) {
            // A UTF-8 decoder flags invalid input through hasError. The non-empty text shows the
            // body held bytes, so the row is not merely an empty answer.
            auto decoder = QStringDecoder(QStringDecoder::Utf8);
            const QString text = decoder(reply.body);
            QVERIFY(decoder.hasError());
            QVERIFY(!text.isEmpty());
        } else if (outcome == QLatin1String("network error")) {
            // A dropped connection has to end in a network error before the time limit, which
            // separates it from the stall row.
            QVERIFY(!reply.timedOut);
            QVERIFY(reply.error != QNetworkReply::NoError);
        } else {
            QVERIFY(reply.timedOut);
        }

        // Other endpoints are untouched; clearing restores the endpoint itself.
        QCOMPARE(m_backend.api("GET", "get_agent").status, 200);
        // Before clearing, another endpoint is checked to still answer 200; afterwards get_about
        // itself must answer 200 with envelope code 200 again.
        QVERIFY(m_backend.clearFaults());
        const HttpReply healthy = m_backend.api("GET", "get_about");
        QCOMPARE(healthy.status, 200);
        QCOMPARE((*parseJson(healthy.body))["code"].get<int>(), 200);
    }

    void delayAnswersLater()
    {
        // The value is read as milliseconds here, since the test demands at least 800 ms pass
        // before the reply.
        QVERIFY(m_backend.setFault("home", "delay", 800));
        QElapsedTimer clock;
        clock.start();
        const HttpReply reply = m_backend.api("GET", "home?lang=1&car");
        QVERIFY(clock.elapsed() >= 800);
        QCOMPARE(reply.status, 200);
        QCOMPARE((*parseJson(reply.body))["code"].get<int>(), 200);
    }

    void limitedFaultEndsByItself()
    {
        // The fourth argument limits the switch to two requests. Both calls below use it up even
        // though they go to different endpoints, so the third request answers normally.
        QVERIFY(m_backend.setFault("*", "status", 500, 2));
        QCOMPARE(m_backend.api("GET", "get_about").status, 500);
        QCOMPARE(m_backend.api("GET", "exam_icon").status, 500);
        QCOMPARE(m_backend.api("GET", "get_about").status, 200);
    }

    void ownSwitchBeatsWildcard()
    {
        // With both switches set, home gets its own "code" fault (HTTP 200, envelope 202) instead
        // of the wildcard's 500, while get_about still gets the wildcard.
        QVERIFY(m_backend.setFault("*", "status", 500));
        QVERIFY(m_backend.setFault("home", "code", 202));
        QCOMPARE(m_backend.api("GET", "get_about").status, 500);
        const HttpReply home = m_backend.api("GET", "home?lang=1&car");
        QCOMPARE(home.status, 200);
        QCOMPARE((*parseJson(home.body))["code"].get<int>(), 202);
        // Pictures are not endpoints of the catalogue: the wildcard leaves them alone.
        QCOMPARE(m_backend.client().get(m_backend.url("/media/videos/clip.mp4")).status, 200);
    }

    void picturesCanFailToo()
    {
        // Files under /media/ answer to the switch named "media".
        QVERIFY(m_backend.setFault("media", "status", 404));
        QCOMPARE(m_backend.client().get(m_backend.url("/media/videos/clip.mp4")).status, 404);
        // A second switch on the same endpoint takes effect over the first: the request now ends
        // in a network error instead of a 404.
        QVERIFY(m_backend.setFault("media", "drop"));
        QVERIFY(m_backend.client().get(m_backend.url("/media/videos/clip.mp4")).error != QNetworkReply::NoError);
    }

    void failedScanLogsNobodyIn()
    {
        // A one-request switch on scan makes the first scan fail. user_info then still refuses the
        // signature with envelope code 401, and the next scan succeeds because the switch is used
        // up.
        QVERIFY(m_backend.setFault("scan", "status", 500, 1));
        QVERIFY(!m_backend.scan("abcd"));
        // Checked as raw text, so no JSON parse is needed for the refusal.
        QVERIFY(m_backend.api("GET", "user_info?sign=abcd").body.contains("\"code\":401"));
        QVERIFY(m_backend.scan("abcd"));
    }

    void badSwitchesAreRefused_data()
    {
        // The query is sent verbatim to /admin/fault. The authorized column decides whether the
        // backend's Authorization value is attached.
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("authorized");
        QTest::addColumn<int>("status");
        QTest::newRow("unknown kind") << "endpoint=home&kind=explode" << true << 400;
        QTest::newRow("no endpoint") << "kind=stall" << true << 400;
        // An endpoint name containing a path segment such as "../" must be refused like a missing
        // one.
        QTest::newRow("odd endpoint") << "endpoint=../home&kind=stall" << true << 400;
        QTest::newRow("negative value") << "endpoint=home&kind=delay&value=-5" << true << 400;
        QTest::newRow("without Authorization") << "endpoint=home&kind=stall" << false << 401;
    }

    void badSwitchesAreRefused()
    {
        QFETCH(QString, query);
        QFETCH(bool, authorized);
        QFETCH(int, status);
        SyncHttpClient::Headers headers;
        if (authorized)
            headers.append({"Authorization", m_backend.authValue()});
        // Posted directly instead of through setFault, so malformed queries reach the backend
        // unchanged.
        const HttpReply reply = m_backend.client().send("POST", m_backend.url("/admin/fault?" + query), headers);
        QCOMPARE(reply.status, status);
        // After each refusal home still answers 200, so the refused switch left nothing installed.
        QCOMPARE(m_backend.api("GET", "home?lang=1&car").status, 200);
    }

    void requestLogShowsWhatArrived()
    {
        // Three requests in order: an authorized POST with no body, a POST with a wrong
        // Authorization and a 3-byte form body, and a media GET with a Range header.
        m_backend.api("POST", "questions_practice?lang=1&subject=1&car=7");
        m_backend.client().send("POST", m_backend.url("/computer/questions_details?question=1%2C2"),
                                {{"Authorization", "nope"}, {"Content-Type", "application/x-www-form-urlencoded"}},
                                "abc");
        m_backend.client().get(m_backend.url("/media/videos/clip.mp4"), {{"Range", "bytes=0-3"}});

        const auto requests = m_backend.requests();
        QVERIFY(requests.has_value());
        // Exactly three entries means the log must hold nothing from earlier tests when this test
        // starts.
        QCOMPARE(requests->size(), 3);
        const RecordedRequest& practice = requests->at(0);
        QCOMPARE(practice.method, QStringLiteral("POST"));
        // The target includes the /computer/ prefix the api helper adds, while the endpoint is
        // just the name without prefix or query.
        QCOMPARE(practice.target, QStringLiteral("/computer/questions_practice?lang=1&subject=1&car=7"));
        QCOMPARE(practice.endpoint, QStringLiteral("questions_practice"));
        QVERIFY(practice.authorized);
        QCOMPARE(practice.bodyLength, 0);

        const RecordedRequest& details = requests->at(1);
        QCOMPARE(details.target, QStringLiteral("/computer/questions_details?question=1%2C2"));
        QCOMPARE(details.contentType, std::optional<QString>("application/x-www-form-urlencoded"));
        // An Authorization header is present but its value "nope" does not authorize, so the two
        // flags differ.
        QVERIFY(details.authorizationPresent);
        QVERIFY(!details.authorized);
        QCOMPARE(details.bodyLength, 3);

        // Media requests are logged under the endpoint name "media", with their Range header kept
        // as given.
        QCOMPARE(requests->at(2).endpoint, QStringLiteral("media"));
        QCOMPARE(requests->at(2).range, std::optional<QString>("bytes=0-3"));

        // After clearRequests, requests() must still succeed and report an empty log.
        QVERIFY(m_backend.clearRequests());
        QCOMPARE(m_backend.requests()->size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestBackendFaults)
#include "tst_backend_faults.moc"
