// The sample backend's /computer/ endpoints: envelopes and record shapes, the Authorization check and
// the content-derived answers, against the small fixture content.

#include "BackendProcess.h"
#include "JsonHelpers.h"

#include <QHash>
#include <QImage>
#include <QSet>
#include <QTest>

using namespace kelvatra::test;

namespace {

// Expected member names of each record, in the order the backend must write them. keysOf keeps the
// stored order, so every QCOMPARE against these lists fails on a missing, extra or reordered key.
const QStringList kLicenceKeys = {
    "id",   "cate", "image",           "uy_title",        "zh_title",         "name",
    "type", "pass", "uy_one_simplify", "zh_one_simplify", "uy_four_simplify", "zh_four_simplify"};
const QStringList kQrKeys = {"uy_title", "zh_title", "image", "uy_content", "zh_content"};
const QStringList kQuestionKeys = {"id", "type", "title", "testList", "answer", "analysis", "image"};
const QStringList kIconKeys = {"id", "uy_title", "zh_title", "image", "analysis_image", "uy_content", "zh_content"};
// The full user record. The video user row expects it for the fixture's known unionid, and the
// videos test expects every value to be null for another unionid.
const QStringList kUserKeys = {"id",         "nickname", "avatarurl", "unionid",    "openid",     "mp_openid",
                               "sign",       "phone",    "total",     "balance",    "withdrawal", "agent",
                               "agent_type", "dialer",   "admin",     "created_at", "updated_at"};
// Video record keys. The videos test expects video 1's url to be an absolute address on the
// backend's origin.
const QStringList kVideoKeys = {"id",         "uy_title",     "zh_title",         "city",
                                "image",      "status",       "subject",          "trainer",
                                "agent_bili", "trainer_bili", "uy_content_title", "zh_content_title",
                                "uy_content", "zh_content",   "created_at",       "updated_at",
                                "order",      "url"};

} // namespace

// One backend process serves every test function. It is built from the fixture options when the
// test object is created and started once in initTestCase, so later tests see whatever earlier
// ones left, such as the request log that the authorization test clears.
class TestBackendApi : public QObject
{
    Q_OBJECT

private:
    // Yields JSON null instead of failing when the status is not 200 or the body is not JSON, so a
    // bad reply shows up in the caller's next comparison.
    Json envelopeOf(const QByteArray& method, const QString& endpoint)
    {
        const HttpReply reply = m_backend.api(method, endpoint);
        if (reply.status != 200)
            return nullptr;
        return parseJson(reply.body).value_or(nullptr);
    }

    // The envelope's data member, or null when there is no envelope object or it has no data.
    // questionSets relies on this null failing its is_object check.
    Json dataOf(const QByteArray& method, const QString& endpoint)
    {
        const Json envelope = envelopeOf(method, endpoint);
        return envelope.is_object() && envelope.contains("data") ? envelope["data"] : Json(nullptr);
    }

    // Every expected id, count and address below comes from the content these fixture options give
    // the backend.
    BackendProcess m_backend{BackendProcess::fixtureOptions()};

private Q_SLOTS:
    // Runs before every other test function; if the backend cannot start, the run stops with the
    // backend's own error text.
    void initTestCase() { QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString())); }

    // Each row names a method and endpoint plus the expected shape of data: a string address, an
    // array whose first record has dataKeys, or an object with dataKeys. An object row may also
    // name one member whose own keys, or its first element's keys, are checked.
    void envelopes_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("dataKind");
        QTest::addColumn<QStringList>("dataKeys"); // of the data object, or of the first element of a list
        QTest::addColumn<QString>("member");       // a member of data whose own keys are checked
        QTest::addColumn<QStringList>("memberKeys");

        // The question-set endpoints answer an object holding only exam. Their rows leave member
        // empty, and questionSets checks the ids inside instead.
        const QStringList exam = {"exam"};
        // The four home rows share one top-level key list, and each checks a different member. car
        // and license both carry licence records with kLicenceKeys.
        QTest::newRow("home licence types")
            << QByteArray("GET") << "home?lang=1&car=7"
            << "object" << QStringList{"car", "qr_code", "license", "questions"} << "car" << kLicenceKeys;
        QTest::newRow("home licences") << QByteArray("GET") << "home?lang=2&car=7"
                                       << "object" << QStringList{"car", "qr_code", "license", "questions"} << "license"
                                       << kLicenceKeys;
        // Here car is given without a value, and the row still expects the same four top-level
        // keys.
        QTest::newRow("home qr codes") << QByteArray("GET") << "home?lang=1&car"
                                       << "object" << QStringList{"car", "qr_code", "license", "questions"} << "qr_code"
                                       << kQrKeys;
        QTest::newRow("home totals") << QByteArray("GET") << "home?lang=1&car=7"
                                     << "object" << QStringList{"car", "qr_code", "license", "questions"} << "questions"
                                     << QStringList{"one", "four"};
        QTest::newRow("practice") << QByteArray("POST") << "questions_practice?lang=1&subject=1&car=7"
                                  << "object" << exam << "" << QStringList{};
        QTest::newRow("simplify") << QByteArray("POST") << "questions_simplify?lang=2&subject=4&car=7"
                                  << "object" << exam << "" << QStringList{};
        QTest::newRow("exam") << QByteArray("POST") << "questions_exam?lang=1&subject=1&car=7"
                              << "object" << exam << "" << QStringList{};
        // Question details is the one question endpoint whose data is an array of full question
        // records.
        QTest::newRow("details") << QByteArray("POST") << "questions_details?question=210001"
                                 << "array" << kQuestionKeys << "" << QStringList{};
        QTest::newRow("categories") << QByteArray("GET") << "questions_cate?lang=1&subject=1&car=7"
                                    << "object" << QStringList{"cate"} << "cate"
                                    << QStringList{"id", "uy_title", "zh_title", "image", "exam"};
        QTest::newRow("sign icons") << QByteArray("GET") << "exam_icon"
                                    << "object" << QStringList{"icon", "type"} << "icon" << kIconKeys;
        QTest::newRow("sign types") << QByteArray("GET") << "exam_icon"
                                    << "object" << QStringList{"icon", "type"} << "type"
                                    << QStringList{"id", "uy_title", "zh_title", "count"};
        QTest::newRow("sign detail") << QByteArray("GET") << "exam_icon_detail?id=1"
                                     << "object" << QStringList{"icon"} << "icon" << kIconKeys;
        QTest::newRow("movies") << QByteArray("GET") << "movie?suject=2"
                                << "array" << QStringList{"id",         "uy_title",         "zh_title",
                                                          "image",      "uy_content_title", "zh_content_title",
                                                          "uy_content", "zh_content"}
                                << "" << QStringList{};
        // An empty unionid still yields all three members. The following rows check the chapters
        // and, with the fixture's unionid, the user record.
        QTest::newRow("video") << QByteArray("GET") << "video_detail?id=1&unionid="
                               << "object" << QStringList{"video", "video_content", "user"} << "video" << kVideoKeys;
        QTest::newRow("video chapters") << QByteArray("GET") << "video_detail?id=1&unionid="
                                        << "object" << QStringList{"video", "video_content", "user"} << "video_content"
                                        << QStringList{"id", "uy_title", "zh_title", "image", "order"};
        QTest::newRow("video user") << QByteArray("GET") << "video_detail?id=1&unionid=union-fixture"
                                    << "object" << QStringList{"video", "video_content", "user"} << "user" << kUserKeys;
        // For string rows, data must be an absolute address that begins with the backend's origin
        // followed by a slash.
        QTest::newRow("video address") << QByteArray("GET") << "video_url?id=11"
                                       << "string" << QStringList{} << "" << QStringList{};
        QTest::newRow("articles") << QByteArray("GET") << "skill?type=1"
                                  << "array"
                                  << QStringList{"id",  "uy_title", "zh_title", "uy_sub_title", "zh_sub_title", "image",
                                                 "url", "status",   "type",     "created_at",   "updated_at"}
                                  << "" << QStringList{};
        QTest::newRow("about") << QByteArray("GET") << "get_about"
                               << "object" << QStringList{"uy_notice", "zh_notice"} << "" << QStringList{};
        QTest::newRow("agent") << QByteArray("GET") << "get_agent"
                               << "object" << QStringList{"qr_code", "notice"} << "notice"
                               << QStringList{"name", "uy_notice", "zh_notice"};
        QTest::newRow("customer") << QByteArray("GET") << "get_customer"
                                  << "object" << QStringList{"qr_code", "notice"} << "qr_code" << kQrKeys;
        QTest::newRow("login code") << QByteArray("GET") << "login_qrcode?sign=0123abcd"
                                    << "string" << QStringList{} << "" << QStringList{};
    }

    void envelopes()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, endpoint);
        QFETCH(QString, dataKind);
        QFETCH(QStringList, dataKeys);
        QFETCH(QString, member);
        QFETCH(QStringList, memberKeys);

        // Every listed endpoint must answer 200 with a JSON content type, checked by prefix so
        // that a charset parameter may follow.
        const HttpReply reply = m_backend.api(method, endpoint);
        QCOMPARE(reply.status, 200);
        QVERIFY(reply.header("content-type").startsWith("application/json"));
        const auto envelope = parseJson(reply.body);
        QVERIFY(envelope.has_value());
        // keysOf also compares order, so an envelope whose code, message and data come in another
        // order fails here.
        QCOMPARE(keysOf(*envelope), (QStringList{"code", "message", "data"}));
        QVERIFY((*envelope)["code"].is_number_integer());
        QCOMPARE((*envelope)["code"].get<int>(), 200);
        QVERIFY((*envelope)["message"].is_string());

        // Each branch returns after its checks, so the member columns matter only for object rows.
        const Json& data = (*envelope)["data"];
        if (dataKind == QLatin1String("string")) {
            QVERIFY(data.is_string());
            QVERIFY2(textOf(data).startsWith(m_backend.originUrl().toString() + "/"), data.dump().c_str());
            return;
        }
        // Only the first element's keys are compared. An empty array fails before that point,
        // since there would be nothing to compare.
        if (dataKind == QLatin1String("array")) {
            QVERIFY(data.is_array());
            QVERIFY(!data.empty());
            QCOMPARE(keysOf(data.front()), dataKeys);
            return;
        }
        QVERIFY(data.is_object());
        QCOMPARE(keysOf(data), dataKeys);
        if (member.isEmpty())
            return;
        const Json& nested = data[member.toStdString()];
        // A member holding a list is checked through its first element and must not be empty. A
        // member holding a single record is checked directly.
        if (nested.is_array()) {
            QVERIFY2(!nested.empty(), qPrintable(member));
            QCOMPARE(keysOf(nested.front()), memberKeys);
        } else {
            QCOMPARE(keysOf(nested), memberKeys);
        }
    }

    // An empty list means no Authorization header. A list holding an empty value sends the header
    // with nothing in it, so home empty and home without cover different cases. Only the exact
    // value qmvaz is accepted: a changed letter, another case or an extra letter all get 401.
    void authorization_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QList<QByteArray>>("headerValue"); // empty list: no header at all
        QTest::addColumn<int>("status");

        const QList<QByteArray> none;
        QTest::newRow("home without") << "home?lang=1&car" << QByteArray("GET") << none << 401;
        QTest::newRow("home wrong") << "home?lang=1&car" << QByteArray("GET") << QList<QByteArray>{"qmvax"} << 401;
        QTest::newRow("home other case") << "home?lang=1&car" << QByteArray("GET") << QList<QByteArray>{"QMVAZ"} << 401;
        QTest::newRow("home longer") << "home?lang=1&car" << QByteArray("GET") << QList<QByteArray>{"qmvazz"} << 401;
        QTest::newRow("home empty") << "home?lang=1&car" << QByteArray("GET") << QList<QByteArray>{""} << 401;
        QTest::newRow("home right") << "home?lang=1&car" << QByteArray("GET") << QList<QByteArray>{"qmvaz"} << 200;
        QTest::newRow("details without") << "questions_details?question=210001" << QByteArray("POST") << none << 401;
        QTest::newRow("details right") << "questions_details?question=210001" << QByteArray("POST")
                                       << QList<QByteArray>{"qmvaz"} << 200;
        QTest::newRow("user info without") << "user_info?sign=abc" << QByteArray("GET") << none << 401;
        // Without the header, an unknown endpoint gets 401. unknownPathsAndMethods, which sends
        // the header, expects 404 for the same path, so the header check comes before routing.
        QTest::newRow("unknown endpoint without") << "no_such_thing" << QByteArray("GET") << none << 401;
        QTest::newRow("admin without") << "../admin/requests" << QByteArray("GET") << none << 401;
    }

    void authorization()
    {
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, method);
        QFETCH(QList<QByteArray>, headerValue);
        QFETCH(int, status);

        // The log is emptied first so that the single entry checked below belongs to this request.
        QVERIFY(m_backend.clearRequests());
        SyncHttpClient::Headers headers;
        for (const QByteArray& value : headerValue)
            headers.append({"Authorization", value});
        // Path normalisation turns /computer/../admin/requests into /admin/requests, so the admin
        // row really reaches the admin area.
        const QUrl url = m_backend.url("/computer/" + endpoint).adjusted(QUrl::NormalizePathSegments);
        const HttpReply reply = m_backend.client().send(method, url, headers);
        QCOMPARE(reply.status, status);
        // A refused call still answers with a JSON envelope, and its code must differ from 200.
        if (status == 401) {
            const auto envelope = parseJson(reply.body);
            QVERIFY(envelope.has_value());
            QVERIFY((*envelope)["code"] != 200);
        }

        // The log tells whether the value was right, and never what it was.
        QByteArray log;
        // The log is fetched with the accepted value, and that value must appear nowhere in the
        // body.
        const HttpReply logReply =
            m_backend.client().get(m_backend.url("/admin/requests"), {{"Authorization", m_backend.authValue()}});
        QCOMPARE(logReply.status, 200);
        QVERIFY(!logReply.body.contains(m_backend.authValue()));
        // Each sent value is searched for as a complete JSON string, quotes included. The empty
        // value is skipped because it would become a bare pair of quotes, which any empty string
        // in the log would match.
        for (const QByteArray& value : headerValue) {
            if (!value.isEmpty())
                QVERIFY(!logReply.body.contains(QByteArray("\"" + value + "\"")));
        }
        const auto requests = m_backend.requests();
        QVERIFY(requests.has_value());
        if (endpoint.startsWith(QLatin1String("../admin")))
            return; // admin calls are not logged
        // After clearing there is exactly one entry. authorized is true only for the rows answered
        // 200, and authorizationPresent is true even for home empty, whose header had no value.
        QCOMPARE(requests->size(), 1);
        QCOMPARE(requests->first().authorized, status != 401);
        QCOMPARE(requests->first().authorizationPresent, !headerValue.isEmpty());
    }

    // With the accepted header sent, paths outside /computer/, the root and unknown endpoints give
    // 404. A known endpoint asked with the other method gives 405.
    void unknownPathsAndMethods_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");

        QTest::newRow("unknown endpoint") << QByteArray("GET") << "/computer/no_such_thing" << 404;
        QTest::newRow("outside computer") << QByteArray("GET") << "/home" << 404;
        QTest::newRow("root") << QByteArray("GET") << "/" << 404;
        QTest::newRow("POST endpoint by GET") << QByteArray("GET") << "/computer/questions_practice?subject=1" << 405;
        QTest::newRow("GET endpoint by POST") << QByteArray("POST") << "/computer/home?lang=1" << 405;
    }

    void unknownPathsAndMethods()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        // The accepted value is sent so that the status reflects routing alone, never the
        // Authorization check.
        const HttpReply reply =
            m_backend.client().send(method, m_backend.url(path), {{"Authorization", m_backend.authValue()}});
        QCOMPARE(reply.status, status);
    }

    // Expected ids in answer order. Language 1 answers ids starting with 2 and language 2 ids
    // starting with 1. Without lang, the answer equals the subject-4 ids that the categories test
    // gets for lang=1. Subject 2 or a missing subject gives an empty list. Simplify returns a
    // subset of practice, for example 210001 and 210003 out of four.
    void questionSets_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QList<qint64>>("ids");

        QTest::newRow("practice uy 1") << "questions_practice?lang=1&subject=1&car=7"
                                       << QList<qint64>{210001, 210002, 210003, 210004};
        QTest::newRow("practice zh 1") << "questions_practice?lang=2&subject=1&car=7"
                                       << QList<qint64>{110001, 110002, 110003, 110004};
        // Car 8 gets the same two ids that car 7 gets in repeatedRequestsKeepTheirOwnAnswers.
        QTest::newRow("practice zh 4") << "questions_practice?lang=2&subject=4&car=8" << QList<qint64>{140001, 140002};
        QTest::newRow("practice no language") << "questions_practice?subject=4&car=7" << QList<qint64>{240001, 240002};
        QTest::newRow("simplify uy 1") << "questions_simplify?lang=1&subject=1&car=7" << QList<qint64>{210001, 210003};
        QTest::newRow("simplify zh 4") << "questions_simplify?lang=2&subject=4&car=7" << QList<qint64>{140001};
        QTest::newRow("video subject") << "questions_practice?lang=1&subject=2&car=7" << QList<qint64>{};
        QTest::newRow("no subject") << "questions_practice?lang=1&car=7" << QList<qint64>{};
    }

    void questionSets()
    {
        QFETCH(QString, endpoint);
        QFETCH(QList<qint64>, ids);
        const Json data = dataOf("POST", endpoint);
        QVERIFY(data.is_object());
        // The list is compared in order, so the practice endpoints must return questions in a
        // fixed order.
        QCOMPARE(idsOf(data["exam"]), ids);
    }

    void examIsAFreshDrawOfTheBank_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("bank");
        QTest::newRow("subject 1 uy") << "questions_exam?lang=1&subject=1&car=7"
                                      << "questions_practice?lang=1&subject=1&car=7";
        QTest::newRow("subject 4 zh") << "questions_exam?lang=2&subject=4&car=7"
                                      << "questions_practice?lang=2&subject=4&car=7";
    }

    // The bank comes from the practice endpoint with the same language, subject and car as the
    // exam.
    void examIsAFreshDrawOfTheBank()
    {
        QFETCH(QString, endpoint);
        QFETCH(QString, bank);
        // The fixture bank is smaller than an exam, so every draw holds each question exactly once.
        const QList<qint64> all = idsOf(dataOf("POST", bank)["exam"]);
        QVERIFY(!all.isEmpty());
        const QList<qint64> drawn = idsOf(dataOf("POST", endpoint)["exam"]);
        // Equal sizes plus equal sets rule out repeats and missing questions while letting the
        // draw come in any order. A draw such as 210001, 210001, 210002, 210003 has the bank's
        // size but a set of three, so it fails.
        QCOMPARE(drawn.size(), all.size());
        QCOMPARE(QSet<qint64>(drawn.cbegin(), drawn.cend()), QSet<qint64>(all.cbegin(), all.cend()));
    }

    // The question parameter is a comma-separated id list. Answers follow first-seen order and
    // drop repeats: 210003,210001,210003,210001,210002 gives 210003, 210001, 210002. Unknown,
    // non-numeric, empty and negative entries are skipped, while spaces around an id are
    // tolerated.
    void questionDetails_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QList<qint64>>("ids");

        QTest::newRow("one") << "210004" << QList<qint64>{210004};
        QTest::newRow("repeats answered once, first-seen order")
            << "210003,210001,210003,210001,210002" << QList<qint64>{210003, 210001, 210002};
        QTest::newRow("both languages and subjects")
            << "110002,240001,210002,140002" << QList<qint64>{110002, 240001, 210002, 140002};
        QTest::newRow("unknown and malformed ids skipped")
            << "999999,abc,,210001, 110001 ,-5" << QList<qint64>{210001, 110001};
        // A percent-encoded comma separates ids just as a plain one does.
        QTest::newRow("percent-encoded commas") << "210001%2C210002" << QList<qint64>{210001, 210002};
        // An empty parameter gives an empty array, not an error.
        QTest::newRow("nothing asked") << "" << QList<qint64>{};
    }

    void questionDetails()
    {
        QFETCH(QString, question);
        QFETCH(QList<qint64>, ids);
        const Json data = dataOf("POST", "questions_details?question=" + question);
        QVERIFY(data.is_array());
        QList<qint64> got;
        for (const Json& record : data)
            got.append(record["id"].get<qint64>());
        QCOMPARE(got, ids);
    }

    // Records come back in request order, so data[0] is 110003, data[1] is 210001 and data[2] is
    // 240001.
    void questionRecordContent()
    {
        const Json data = dataOf("POST", "questions_details?question=110003,210001,240001");
        QCOMPARE(data.size(), size_t(3));

        // A true/false question without written options gets the two options of its language.
        const Json& trueFalse = data[0];
        QCOMPARE(trueFalse["type"].get<int>(), 3);
        QCOMPARE(textOf(trueFalse["title"]), QStringLiteral("夜间可以不开灯行驶。"));
        // dump() writes compact JSON with keys in stored order, so the expected text has no spaces
        // and key comes before name.
        QCOMPARE(trueFalse["testList"].dump(), std::string(R"([{"key":"A","name":"正确"},{"key":"B","name":"错误"}])"));
        QCOMPARE(trueFalse["answer"].dump(), std::string("[1]"));
        // textOf also gives an empty string for null, so this accepts either a null picture
        // address or an empty one.
        QCOMPARE(textOf(trueFalse["image"]), QString());

        // The Uyghur version of a picture question: its texts, letters A-D, an absolute picture address.
        const Json& single = data[1];
        QCOMPARE(textOf(single["analysis"]), QStringLiteral("توختاپ يول بېرىش بەلگىسى."));
        QCOMPARE(single["testList"].size(), size_t(4));
        QCOMPARE(textOf(single["testList"][3]["key"]), QStringLiteral("D"));
        QCOMPARE(textOf(single["testList"][2]["name"]), QStringLiteral("توختاپ يول بېرىش"));
        // The picture address must be absolute: removing its path leaves exactly the backend's
        // origin, and fetching it must return a decodable PNG.
        const QUrl picture(textOf(single["image"]));
        QCOMPARE(picture.adjusted(QUrl::RemovePath), m_backend.originUrl());
        const HttpReply png = m_backend.client().get(picture);
        QCOMPARE(png.status, 200);
        QVERIFY(!QImage::fromData(png.body, "PNG").isNull());

        // A multiple-choice answer keeps all its indexes.
        QCOMPARE(data[2]["type"].get<int>(), 2);
        QCOMPARE(data[2]["answer"].dump(), std::string("[0,2]"));
    }

    // Each row asks home without a usable car value, and all rows expect the same content, so for
    // these inputs the car parameter does not change what home returns.
    void homeReflectsBankAndLanguage_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("car without value") << "lang=1&car";
        QTest::newRow("no car at all") << "lang=2";
        QTest::newRow("unknown car") << "lang=1&car=999";
    }

    void homeReflectsBankAndLanguage()
    {
        QFETCH(QString, query);
        const Json data = dataOf("GET", "home?" + query);
        QVERIFY(data.is_object());
        QCOMPARE(data["car"].size(), size_t(2));
        const Json& first = data["car"][0];
        QCOMPARE(first["id"].get<int>(), 7);
        QCOMPARE(textOf(first["name"]), QStringLiteral("C1"));
        // Difficult-question counts come from the bank, whatever the file holds.
        QCOMPARE(first["uy_one_simplify"].get<int>(), 2);
        // The uy_one_simplify count of 2 matches the two ids, 210001 and 210003, that questionSets
        // expects from the uy subject-1 simplify set.
        QCOMPARE(first["zh_one_simplify"].get<int>(), 2);
        QCOMPARE(first["uy_four_simplify"].get<int>(), 1);
        // Picture paths come back as absolute addresses on the backend's origin.
        QCOMPARE(textOf(first["image"]), m_backend.originUrl().toString() + "/media/licences/c1.png");
        // The totals equal the sizes of the subject 1 and subject 4 practice sets: four ids and
        // two ids.
        QCOMPARE(data["questions"].dump(), std::string(R"({"one":4,"four":2})"));
        QVERIFY(textOf(data["qr_code"][0]["image"]).startsWith(m_backend.originUrl().toString() + "/qr/"));
    }

    // The overview lists only the first type's signs, and its first count, 2, matches the two
    // signs listed. The detail asked with id 2 holds one sign and no type member.
    void signs()
    {
        const Json overview = dataOf("GET", "exam_icon");
        // Wrapping the two ids in an array lets idsOf check both as integers in one comparison.
        QCOMPARE(idsOf(Json::array({overview["icon"][0]["id"], overview["icon"][1]["id"]})),
                 (QList<qint64>{1001, 1002}));
        QCOMPARE(overview["icon"].size(), size_t(2)); // the signs of the first type only
        QCOMPARE(overview["type"][0]["count"].get<int>(), 2);
        QCOMPARE(overview["type"][1]["count"].get<int>(), 1);
        QCOMPARE(overview["type"][2]["count"].get<int>(), 0);
        // The first sign has no analysis picture, which textOf reads as empty, while the second
        // sign has one under /media/signs/.
        QCOMPARE(textOf(overview["icon"][0]["analysis_image"]), QString());
        QVERIFY(textOf(overview["icon"][1]["analysis_image"]).endsWith("/media/signs/stop.png"));

        const Json second = dataOf("GET", "exam_icon_detail?id=2");
        QVERIFY(!second.contains("type"));
        QCOMPARE(second["icon"].size(), size_t(1));
        QCOMPARE(second["icon"][0]["id"].get<int>(), 2001);
        // An unknown id, or no id at all, still gives a data object whose icon list is empty.
        QVERIFY(dataOf("GET", "exam_icon_detail?id=77")["icon"].empty());
        QVERIFY(dataOf("GET", "exam_icon_detail")["icon"].empty());
    }

    // The zh subject-1 bank splits into two categories whose ids together are the four practice
    // ids. uy subject 4 has one category holding both of its ids, and subject 3 has none.
    void categories()
    {
        const Json zh = dataOf("GET", "questions_cate?lang=2&subject=1&car=7");
        QCOMPARE(idsOf(zh["cate"][0]["exam"]), (QList<qint64>{110001, 110004}));
        QCOMPARE(idsOf(zh["cate"][1]["exam"]), (QList<qint64>{110002, 110003}));
        const Json uy = dataOf("GET", "questions_cate?lang=1&subject=4&car=7");
        QCOMPARE(uy["cate"].size(), size_t(1));
        QCOMPARE(idsOf(uy["cate"][0]["exam"]), (QList<qint64>{240001, 240002}));
        QVERIFY(dataOf("GET", "questions_cate?lang=1&subject=3&car=7")["cate"].empty());
    }

    void videos()
    {
        // The suject value selects the videos: 2 gives video 1 alone, and 3 gives video 2 first.
        const Json subjectTwo = dataOf("GET", "movie?suject=2");
        QCOMPARE(subjectTwo.size(), size_t(1));
        QCOMPARE(subjectTwo[0]["id"].get<int>(), 1);
        QCOMPARE(dataOf("GET", "movie?suject=3")[0]["id"].get<int>(), 2);

        // Somebody else's (or nobody's) unionid gets a user record of nulls.
        const Json anonymous = dataOf("GET", "video_detail?id=1&unionid=someone-else");
        // Every member of user must be null, and the offending key is printed when one is not.
        for (const auto& [key, value] : anonymous["user"].items())
            QVERIFY2(value.is_null(), key.c_str());
        const Json known = dataOf("GET", "video_detail?id=1&unionid=union-fixture");
        // The fixture's unionid maps to user 5, whose avatar address lies under the backend's
        // media path.
        QCOMPARE(known["user"]["id"].get<int>(), 5);
        QVERIFY(textOf(known["user"]["avatarurl"]).startsWith(m_backend.originUrl().toString() + "/media/"));
        QCOMPARE(textOf(known["video"]["url"]), m_backend.originUrl().toString() + "/media/videos/clip.mp4");
        QCOMPARE(known["video_content"].size(), size_t(2));

        // An unknown video id is refused through a code other than 200 in the envelope.
        const Json unknown = envelopeOf("GET", "video_detail?id=42&unionid=");
        QVERIFY(unknown["code"] != 200);

        // Chapter 11 resolves to the same clip path as the video's url, and the fetched clip must
        // be exactly 5000 bytes.
        const QUrl chapter(textOf(dataOf("GET", "video_url?id=11")));
        QCOMPARE(chapter.path(), QStringLiteral("/media/videos/clip.mp4"));
        const HttpReply clip = m_backend.client().get(chapter);
        QCOMPARE(clip.status, 200);
        QCOMPARE(clip.body.size(), 5000);
        // An unknown chapter id is refused through the envelope code in the same way.
        QVERIFY(envelopeOf("GET", "video_url?id=999")["code"] != 200);
    }

    void articlesAndPages()
    {
        // skill filters articles by type. Type 2 has a single article whose url leads to an HTML
        // page served as UTF-8.
        const Json manual = dataOf("GET", "skill?type=2");
        QCOMPARE(manual.size(), size_t(1));
        QCOMPARE(manual[0]["type"].get<int>(), 2);
        const HttpReply page = m_backend.client().get(QUrl(textOf(manual[0]["url"])));
        QCOMPARE(page.status, 200);
        QCOMPARE(page.header("content-type"), QByteArray("text/html; charset=utf-8"));
        QVERIFY(page.body.contains("后视镜"));

        // Notices are returned as HTML fragments and are compared character for character.
        QCOMPARE(textOf(dataOf("GET", "get_about")["uy_notice"]), QStringLiteral("<p>ھەققىدە</p>"));
        const Json agent = dataOf("GET", "get_agent");
        QCOMPARE(textOf(agent["notice"]["zh_notice"]), QStringLiteral("<p>代理</p>"));
        // The agent's QR image must decode as a square PNG.
        const HttpReply qr = m_backend.client().get(QUrl(textOf(agent["qr_code"][0]["image"])));
        QCOMPARE(qr.status, 200);
        const QImage code = QImage::fromData(qr.body, "PNG");
        QVERIFY(!code.isNull());
        QCOMPARE(code.width(), code.height());
    }

    // subject and car appear only in the form body, so the backend must read the body; only lang
    // appears in both the address and the body.
    void postParametersMayAlsoComeAsAForm()
    {
        const HttpReply reply = m_backend.client().send(
            "POST", m_backend.url("/computer/questions_practice?lang=2"),
            {{"Authorization", m_backend.authValue()}, {"Content-Type", "application/x-www-form-urlencoded"}},
            "subject=4&car=7&lang=1");
        QCOMPARE(reply.status, 200);
        // The address wins over the body where both name a parameter.
        QCOMPARE(idsOf((*parseJson(reply.body))["data"]["exam"]), (QList<qint64>{140001, 140002}));
    }

    // Replies that depend on the content only are kept once built: asked again, in any order, each request still
    // gets its own answer, and one that differs only in its form body is not answered from another's.
    void repeatedRequestsKeepTheirOwnAnswers()
    {
        // One request to repeat. An empty form means the request is sent with no body and no form
        // Content-Type header.
        struct Ask
        {
            QByteArray method;
            QString endpoint;
            QByteArray form;
            QList<qint64> exam; // expected ids for the question sets; empty: not checked
        };
        // The first two asks differ only in their form body, and the last two only in the order of
        // their ids. A cache keyed on the address alone, or on the set of ids, would hand one of
        // them the other's answer.
        const QList<Ask> asks = {
            {"POST", "questions_practice?lang=2", "subject=4&car=7", {140001, 140002}},
            {"POST", "questions_practice?lang=2", "subject=1&car=7", {110001, 110002, 110003, 110004}},
            {"POST", "questions_practice?lang=1&subject=1&car=7", {}, {210001, 210002, 210003, 210004}},
            {"POST", "questions_simplify?lang=1&subject=1&car=7", {}, {210001, 210003}},
            {"GET", "home?lang=1&car", {}, {}},
            {"GET", "home?lang=2&car", {}, {}},
            {"POST", "questions_details?question=210001,210002", {}, {}},
            {"POST", "questions_details?question=210002,210001", {}, {}},
        };
        // Round-one reply bodies, keyed by index into asks, used as the reference for round two.
        QHash<int, QByteArray> first;
        for (int round = 0; round < 2; ++round) {
            for (int n = 0; n < asks.size(); ++n) {
                // Round two asks in reverse order, 7 down to 0, so each answer built in round one
                // is requested after different neighbours.
                const int i = round == 0 ? n : int(asks.size()) - 1 - n; // the second round backwards
                const Ask& ask = asks[i];
                QList<QPair<QByteArray, QByteArray>> headers{{"Authorization", m_backend.authValue()}};
                if (!ask.form.isEmpty())
                    headers.append(
                        qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")));
                const HttpReply reply =
                    m_backend.client().send(ask.method, m_backend.url("/computer/" + ask.endpoint), headers, ask.form);
                QCOMPARE(reply.status, 200);
                const auto envelope = parseJson(reply.body);
                QVERIFY2(envelope.has_value(), qPrintable(ask.endpoint));
                if (!ask.exam.isEmpty())
                    QCOMPARE(idsOf((*envelope)["data"]["exam"]), ask.exam);
                if (round == 0)
                    first.insert(i, reply.body);
                else
                    QCOMPARE(reply.body, first.value(i));
            }
        }
        // Reads the record ids from a stored round-one details reply.
        const auto detailIds = [&](int i) {
            QList<qint64> ids;
            const Json envelope = parseJson(first.value(i)).value_or(nullptr);
            for (const Json& record : envelope["data"])
                ids.append(record["id"].get<qint64>());
            return ids;
        };
        // Each details reply keeps its own request's order: 210001 then 210002 for ask 6, and the
        // reverse for ask 7.
        QCOMPARE(detailIds(6), (QList<qint64>{210001, 210002}));
        QCOMPARE(detailIds(7), (QList<qint64>{210002, 210001}));
    }
};

// Creates a QCoreApplication rather than a GUI application and runs every test function of
// TestBackendApi.
QTEST_GUILESS_MAIN(TestBackendApi)
#include "tst_backend_api.moc"
