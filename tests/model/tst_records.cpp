// The response records: read from the sample backend's replies over HTTPS and written back key for key,
// and a table of hand-made replies that must be read or refused.
#include "BackendProcess.h"
#include "model/JsonCompare.h"
#include "model/ReplySamples.h"
#include "services_http/HttpsFetch.h"

#include "model/AgentModel.h"
#include "model/CarModel.h"
#include "model/CarTypeModel.h"
#include "model/CateModel.h"
#include "model/ExamIconModel.h"
#include "model/Json.h"
#include "model/MovieModel.h"
#include "model/ReplyJson.h"
#include "model/SkillModel.h"
#include "model/UserModel.h"
#include "model/VideoDetailModel.h"
#include "services/BackendApi.h"
#include "services/HttpsManager.h"

#include <QTest>

#include <functional>

using namespace kelvatra::test;
using namespace kelvatra::test::samples;

namespace {
// Reads a decoded reply into a record and writes the record back; nullopt (and why) when it is refused.
using Reader = std::function<std::optional<Json>(const Json&, QString*)>;

// Joins T::fromJson and T::toJson into one Reader. The record read from the reply is written
// straight back, so a caller can compare the output key for key with the input. On refusal the
// lambda returns nullopt and leaves the reason that fromJson put into error. The lambda captures
// nothing, so one Reader can be stored in many table rows.
template <typename T> Reader readerOf()
{
    return [](const Json& json, QString* error) -> std::optional<Json> {
        const std::optional<T> record = T::fromJson(json, error);
        if (!record)
            return std::nullopt;
        return record->toJson();
    };
}

// One request: method, path and optional query parameters. name() keeps only the part of the path
// before any '?', and that text is the name under which a backend fault is set for the endpoint.
struct Endpoint
{
    HttpMethod method = HttpMethod::GET;
    QString path;
    std::optional<QueryParams> params;

    QString name() const { return path.section(u'?', 0, 0); }
};

// initTestCase scans this login sign on the backend before it asks for the user record under it;
// the user-record and login-poll rows reuse the same value.
const QString Sign = QStringLiteral("records-test-sign-0042");

// Applies [["remove", pointer] | ["set", pointer, value], ...] to `document`.
Json patched(const char* document, const char* operations)
{
    // value() throws if either text fails to parse. Both texts are fixed literals in this file.
    Json result = JsonText::parse(std::string(document)).value();
    const Json list = JsonText::parse(std::string(operations)).value();
    for (const Json& operation : list) {
        // The second element of each operation is a JSON pointer. "remove" erases the pointer's
        // last token from its parent, and any other verb sets the pointer to the third element.
        // For example, ["remove", "/data/car"] erases "car" from /data, while ["set", "", []]
        // replaces the whole document, because the empty pointer is the root.
        const Json::json_pointer pointer(operation.at(1).get<std::string>());
        if (operation.at(0) == "remove")
            result.at(pointer.parent_pointer()).erase(pointer.back());
        else
            result[pointer] = operation.at(2);
    }
    return result;
}
} // namespace

// These declarations let QTest data columns hold Reader, Endpoint and Json values.
Q_DECLARE_METATYPE(Reader)
Q_DECLARE_METATYPE(Endpoint)
Q_DECLARE_METATYPE(Json)

class TestRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void readsBackendReplies_data();
    void readsBackendReplies();
    void refusesWrongTypedBackendReplies_data();
    void refusesWrongTypedBackendReplies();
    void decodesPlainBackendReplies();
    void brokenBodiesDecodeToNothing_data();
    void brokenBodiesDecodeToNothing();
    void readsOrRefuses_data();
    void readsOrRefuses();
    void envelopeHelpers_data();
    void envelopeHelpers();
    void chosenLicenceTypeReadsFromItsStoredMap();

private:
    void addBackendRows();
    static Json fetchJson(const Endpoint& endpoint);

    // One backend process, started in initTestCase, serves every test. The ids and unionid below
    // start empty and are filled there before any row that needs them is built.
    BackendProcess m_backend{BackendProcess::fixtureOptions()};
    qint64 m_carId = 0;
    qint64 m_typeId = 0;
    qint64 m_movieId = 0;
    QString m_unionid;
};

// Returns a null Json when the fetch gives no body or the body does not parse. Callers then fail
// on isSuccess or is_object instead of getting an exception from parsing.
Json TestRecords::fetchJson(const Endpoint& endpoint)
{
    const Fetched fetched = fetch(endpoint.method, endpoint.path, endpoint.params);
    if (!fetched.body)
        return nullptr;
    return JsonText::parse(*fetched.body).value_or(nullptr);
}

void TestRecords::initTestCase()
{
    // The backend must be running before anything is fetched. HttpsManager is then pointed at its
    // base URL, its auth value and its CA file.
    QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString()));
    HttpsManager::configure(
        {m_backend.baseUrl().toString(), QString::fromUtf8(m_backend.authValue()), m_backend.caFile()});

    // Ids the chained requests need, as a learner's screens would find them.
    const Json home = fetchJson({HttpMethod::GET, BackendApi::homePath(), BackendApi::homeParams(1, std::nullopt)});
    // Each id is taken from the first item of a reply: the first licence type of home, the first
    // sign kind and the first subject-2 video. addBackendRows builds category, sign-detail and
    // video-detail paths from them.
    m_carId = JsonText::intAt(home.at("data").at("car").at(0), "id");
    const Json signs = fetchJson({HttpMethod::GET, BackendApi::examIconPath(), std::nullopt});
    m_typeId = JsonText::intAt(signs.at("data").at("type").at(0), "id");
    const Json movies = fetchJson({HttpMethod::GET, BackendApi::moviePath(2), std::nullopt});
    m_movieId = JsonText::intAt(movies.at("data").at(0), "id");
    QVERIFY(m_carId > 0 && m_typeId > 0 && m_movieId > 0);

    // The sign is scanned first, then the user record is fetched under it. Its unionid is what the
    // logged-in video-detail row sends.
    QVERIFY(m_backend.scan(Sign));
    const Json user = fetchJson({HttpMethod::GET, BackendApi::userInfoPath(Sign), std::nullopt});
    QVERIFY(ReplyJson::isSuccess(user));
    m_unionid = JsonText::stringAt(user.at("data"), "unionid");
    QVERIFY(!m_unionid.isEmpty());
}

void TestRecords::init()
{
    // Runs before every row and removes the faults a previous row set with setFault, so a
    // "wrong-types" or broken-body fault does not reach the next request.
    QVERIFY(m_backend.clearFaults());
}

void TestRecords::addBackendRows()
{
    // part chooses what the reader is given. someItems is a JSON pointer into the written-back
    // record; an empty someItems skips the list check.
    QTest::addColumn<Endpoint>("endpoint");
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<QString>("part");      // "" the whole reply, "data" its "data" member
    QTest::addColumn<QString>("someItems"); // a JSON pointer to a list of records that must not be empty

    const auto get = [](const QString& path) { return Endpoint{HttpMethod::GET, path, std::nullopt}; };
    // The first home row sends no chosen licence type and checks the "license" list. The next row
    // sends m_carId with language 2 and checks the "car" list.
    QTest::newRow("home, first run") << Endpoint{HttpMethod::GET, BackendApi::homePath(),
                                                 BackendApi::homeParams(1, std::nullopt)}
                                     << readerOf<CarTypeModel>() << ""
                                     << "/data/license";
    QTest::newRow("home, chosen licence type, Chinese")
        << Endpoint{HttpMethod::GET, BackendApi::homePath(), BackendApi::homeParams(2, m_carId)}
        << readerOf<CarTypeModel>() << ""
        << "/data/car";
    QTest::newRow("categories, subject 1")
        << get(BackendApi::questionsCatePath(1, 1, m_carId)) << readerOf<CateModel>() << ""
        << "/data/cate";
    QTest::newRow("categories, subject 4, Chinese")
        << get(BackendApi::questionsCatePath(2, 4, m_carId)) << readerOf<CateModel>() << ""
        << "/data/cate";
    QTest::newRow("signs with their kinds") << get(BackendApi::examIconPath()) << readerOf<ExamIconModel>() << ""
                                            << "/data/type";
    QTest::newRow("signs of one kind, no kind list")
        << get(BackendApi::examIconDetailPath(m_typeId)) << readerOf<ExamIconModel>() << ""
        << "/data/icon";
    QTest::newRow("videos, subject 2") << get(BackendApi::moviePath(2)) << readerOf<MovieModel>() << ""
                                       << "/data";
    QTest::newRow("videos, subject 3") << get(BackendApi::moviePath(3)) << readerOf<MovieModel>() << ""
                                       << "/data";
    QTest::newRow("video detail, logged in")
        << get(BackendApi::videoDetailPath(QString::number(m_movieId), m_unionid)) << readerOf<VideoDetailModel>() << ""
        << "/data/video_content";
    QTest::newRow("video detail, logged out")
        << get(BackendApi::videoDetailPath(QString::number(m_movieId), QString())) << readerOf<VideoDetailModel>() << ""
        << "/data/video_content";
    QTest::newRow("skill articles") << get(BackendApi::skillPath(BackendApi::SkillArticles)) << readerOf<SkillModel>()
                                    << ""
                                    << "/data";
    QTest::newRow("user manual") << get(BackendApi::skillPath(BackendApi::SkillManual)) << readerOf<SkillModel>() << ""
                                 << "/data";
    QTest::newRow("agents") << get(BackendApi::agentPath()) << readerOf<AgentModel>() << ""
                            << "/data/qr_code";
    QTest::newRow("customer service") << get(BackendApi::customerPath()) << readerOf<AgentModel>() << ""
                                      << "/data/qr_code";
    // The user rows pass "data" because UserModel is given only the data member, not the whole
    // envelope.
    QTest::newRow("user record") << get(BackendApi::userInfoPath(Sign)) << readerOf<UserModel>() << "data"
                                 << "";
    QTest::newRow("login poll after the scan")
        << get(BackendApi::loginUserQrcodePath(Sign)) << readerOf<UserModel>() << "data"
        << "";
}

void TestRecords::readsBackendReplies_data()
{
    addBackendRows();
}

void TestRecords::readsBackendReplies()
{
    QFETCH(Endpoint, endpoint);
    QFETCH(Reader, reader);
    QFETCH(QString, part);
    QFETCH(QString, someItems);

    // Flow for each row: fetch the reply, require success, hand the chosen part to the reader, and
    // require that the written-back record matches the received JSON key for key.
    const Json reply = fetchJson(endpoint);
    QVERIFY2(ReplyJson::isSuccess(reply), JsonText::dump(reply).c_str());
    // part is a plain member name, so "data" picks reply.at("data").
    const Json& received = part.isEmpty() ? reply : reply.at(JsonText::fromQString(part));
    QString error;
    const std::optional<Json> written = reader(received, &error);
    QVERIFY2(written, qPrintable(error));
    // An empty difference means the write-back reproduced what was received, compared key for key.
    const QString difference = keyForKeyDifference(*written, received);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // Guards against a vacuous comparison. Two empty lists would also match key for key, so the
    // checked list must hold at least one object.
    if (!someItems.isEmpty()) {
        const Json& items = written->at(Json::json_pointer(JsonText::fromQString(someItems)));
        QVERIFY(items.is_array() && !items.empty() && items.at(0).is_object());
    }
}

void TestRecords::refusesWrongTypedBackendReplies_data()
{
    addBackendRows();
}

void TestRecords::refusesWrongTypedBackendReplies()
{
    QFETCH(Endpoint, endpoint);
    QFETCH(Reader, reader);
    QFETCH(QString, part);

    // Every integer of the reply becomes a text and every text a number.
    QVERIFY(m_backend.setFault(endpoint.name(), QStringLiteral("wrong-types")));
    const Json reply = fetchJson(endpoint);
    // The reply must still be a JSON object. This way the refusal comes from the reader's type
    // checks and not from a body that could not be parsed.
    QVERIFY(reply.is_object());
    const Json& received = part.isEmpty() ? reply : reply.at(JsonText::fromQString(part));
    QString error;
    // On failure the message shows the received JSON that the reader wrongly accepted.
    QVERIFY2(!reader(received, &error), JsonText::dump(received).c_str());
    QVERIFY(!error.isEmpty());
}

void TestRecords::decodesPlainBackendReplies()
{
    // Chained requests with no record type: practice ids, then details of some of them, login QR
    // text, about object, video detail and a chapter URL.
    const Json practice = fetchJson(
        {HttpMethod::POST, BackendApi::questionsPracticePath(), BackendApi::questionSetParams(1, 1, m_carId)});
    QVERIFY(ReplyJson::isSuccess(practice));
    const auto ids = ReplyJson::examIds(practice);
    QVERIFY(ids && !ids->isEmpty());

    QStringList wanted;
    // mid(0, 3) takes at most three ids. If practice returns two ids, wanted holds two, and
    // details must return exactly two records, the first carrying the first id.
    for (qint64 id : ids->mid(0, 3))
        wanted.append(QString::number(id));
    const Json details = fetchJson(
        {HttpMethod::POST, BackendApi::questionsDetailsPath(), BackendApi::questionsDetailsParams(wanted.join(u','))});
    const auto records = ReplyJson::dataList(details);
    QVERIFY(records);
    QCOMPARE(records->size(), size_t(wanted.size()));
    QCOMPARE(JsonText::intAt(records->at(0), "id"), ids->at(0));

    // The data of the login QR reply is a text, and it must be a URL that points back at the local
    // backend.
    const auto picture = ReplyJson::dataText(fetchJson({HttpMethod::GET, BackendApi::loginQrcodePath(Sign), {}}));
    QVERIFY(picture && picture->startsWith(QStringLiteral("https://127.0.0.1:")));

    const auto about = ReplyJson::dataObject(fetchJson({HttpMethod::GET, BackendApi::aboutPath(), {}}));
    QVERIFY(about && about->contains("uy_notice"));

    const Json detail =
        fetchJson({HttpMethod::GET, BackendApi::videoDetailPath(QString::number(m_movieId), m_unionid), {}});
    // Called without an error pointer. Only the first chapter's id is needed, and it is
    // dereferenced here as an optional.
    const auto video = VideoDetailModel::fromJson(detail);
    QVERIFY(video && !video->data.videoContent.isEmpty());
    const auto chapter = ReplyJson::dataText(
        fetchJson({HttpMethod::GET, BackendApi::videoUrlPath(*video->data.videoContent.at(0).id), {}}));
    QVERIFY(chapter && chapter->startsWith(QStringLiteral("https://")));
}

void TestRecords::brokenBodiesDecodeToNothing_data()
{
    // Each kind names a body fault the backend applies to the home endpoint.
    QTest::addColumn<QString>("kind");
    QTest::newRow("truncated") << "truncated";
    QTest::newRow("invalid UTF-8 in a text") << "invalid-utf8";
    QTest::newRow("empty") << "empty";
    QTest::newRow("nested 100,000 deep") << "deep-nesting";
}

void TestRecords::brokenBodiesDecodeToNothing()
{
    QFETCH(QString, kind);
    QVERIFY(m_backend.setFault(QStringLiteral("home"), kind));
    const Fetched fetched = fetchGet(BackendApi::homePath(), BackendApi::homeParams(1, std::nullopt));
    // A body being present shows the transport succeeded. decode must then return nothing for
    // every kind, including nesting 100,000 levels deep, so the failure is decided in decoding.
    QVERIFY2(fetched.body, "the HTTP status was 200");
    QVERIFY(!ReplyJson::decode(fetched.body));
}

void TestRecords::readsOrRefuses_data()
{
    QTest::addColumn<Reader>("reader");
    QTest::addColumn<Json>("reply");
    QTest::addColumn<QString>("refusedAt"); // empty: the reply is read

    // patched runs while the table is built, so a malformed operation list throws in the data
    // function and not in the test.
    const auto row = [](const char* name, Reader reader, const char* base, const char* operations,
                        const char* refusedAt) {
        QTest::newRow(name) << reader << patched(base, operations) << QString::fromUtf8(refusedAt);
    };
    const Reader home = readerOf<CarTypeModel>();
    const Reader agent = readerOf<AgentModel>();
    const Reader signs = readerOf<ExamIconModel>();
    const Reader categories = readerOf<CateModel>();
    const Reader video = readerOf<VideoDetailModel>();
    const Reader movies = readerOf<MovieModel>();
    const Reader skills = readerOf<SkillModel>();

    // An empty refusedAt means the reply must be read. For home, a missing or null code and
    // message are accepted, and so are null fields.
    row("home as sent", home, HomeReply, "[]", "");
    row("home without code", home, HomeReply, R"([["remove", "/code"]])", "");
    row("home with null code and message", home, HomeReply, R"([["set", "/code", null], ["set", "/message", null]])",
        "");
    row("home with fields of null", home, HomeReply,
        R"([["set", "/data/car/0/id", null], ["set", "/data/car/0/name", null], ["set", "/data/questions/one", null]])",
        "");
    // A refused row names the start of the error path, for example "data.car[0].id".
    row("home: code as text", home, HomeReply, R"([["set", "/code", "200"]])", "code");
    row("home: message as number", home, HomeReply, R"([["set", "/message", 1]])", "message");
    row("home without data", home, HomeReply, R"([["remove", "/data"]])", "data");
    row("home without licence types", home, HomeReply, R"([["remove", "/data/car"]])", "data.car");
    row("home: licences not a list", home, HomeReply, R"([["set", "/data/license", {}]])", "data.license");
    row("home: licence type not an object", home, HomeReply, R"([["set", "/data/car/0", 7]])", "data.car[0]");
    row("home: id as text", home, HomeReply, R"([["set", "/data/license/0/id", "21"]])", "data.license[0].id");
    row("home: title as number", home, HomeReply, R"([["set", "/data/car/0/uy_title", 5]])", "data.car[0].uy_title");
    // Integer fields refuse 90.0 even though it is whole. 18446744073709551615 lies beyond the
    // qint64 range and is refused as well.
    row("home: pass as 90.0", home, HomeReply, R"([["set", "/data/car/0/pass", 90.0]])", "data.car[0].pass");
    row("home: id beyond 64 bits", home, HomeReply, R"([["set", "/data/car/0/id", 18446744073709551615]])",
        "data.car[0].id");
    row("home: QR item field as list", home, HomeReply, R"([["set", "/data/qr_code/0/image", []]])",
        "data.qr_code[0].image");
    row("home without question totals", home, HomeReply, R"([["remove", "/data/questions"]])", "data.questions");
    row("home: question totals as text", home, HomeReply, R"([["set", "/data/questions/four", "900"]])",
        "data.questions.four");
    // Setting the root to a list leaves no envelope at all, so the error names "the value".
    row("a list instead of an object", home, HomeReply, R"([["set", "", []]])", "the value");

    row("agents as sent", agent, AgentReply, "[]", "");
    // Unlike home, the agent reader refuses a missing or null message and a missing code.
    row("agents without message", agent, AgentReply, R"([["remove", "/message"]])", "message");
    row("agents: null message", agent, AgentReply, R"([["set", "/message", null]])", "message");
    row("agents without code", agent, AgentReply, R"([["remove", "/code"]])", "code");
    row("agents without notice", agent, AgentReply, R"([["remove", "/data/notice"]])", "data.notice");
    row("agents: notice as text", agent, AgentReply, R"([["set", "/data/notice/uy_notice", 3]])",
        "data.notice.uy_notice");

    row("signs as sent", signs, SignsReply, "[]", "");
    // A missing or null kind list is read, while a kind list given as text is refused.
    row("signs of one kind: no kind list", signs, SignsReply, R"([["remove", "/data/type"]])", "");
    row("signs: kind list null", signs, SignsReply, R"([["set", "/data/type", null]])", "");
    row("signs: kind list as text", signs, SignsReply, R"([["set", "/data/type", "1"]])", "data.type");
    row("signs: kind count as text", signs, SignsReply, R"([["set", "/data/type/0/count", "1"]])",
        "data.type[0].count");
    row("signs without signs", signs, SignsReply, R"([["remove", "/data/icon"]])", "data.icon");

    row("categories as sent", categories, CategoriesReply, "[]", "");
    // A category without its "exam" list is still read.
    row("category without question ids", categories, CategoriesReply, R"([["remove", "/data/cate/0/exam"]])", "");
    row("category: question ids as text", categories, CategoriesReply, R"([["set", "/data/cate/0/exam", "11,12"]])",
        "data.cate[0].exam");

    row("video as sent", video, VideoReply, "[]", "");
    // A learner whose fields are null is read, but a video reply with no learner at all is
    // refused.
    row("video: learner of nulls", video, VideoReply, R"([["set", "/data/user", {"id": null, "unionid": null}]])", "");
    row("video without learner", video, VideoReply, R"([["remove", "/data/user"]])", "data.user");
    row("video: chapter order as text", video, VideoReply, R"([["set", "/data/video_content/0/order", "1"]])",
        "data.video_content[0].order");
    row("video: learner balance as number", video, VideoReply, R"([["set", "/data/user/balance", 0.5]])",
        "data.user.balance");
    // The code must be an integer, so 200.0 is refused.
    row("video: code as 200.0", video, VideoReply, R"([["set", "/code", 200.0]])", "code");

    row("videos as sent", movies, MoviesReply, "[]", "");
    row("videos: data as object", movies, MoviesReply, R"([["set", "/data", {}]])", "data");
    // An empty list is read, so a list with no items is not itself an error.
    row("videos: empty list", movies, MoviesReply, R"([["set", "/data", []]])", "");

    row("articles as sent", skills, SkillsReply, "[]", "");
    row("articles: date as number", skills, SkillsReply, R"([["set", "/data/0/created_at", 20260101]])",
        "data[0].created_at");
}

void TestRecords::readsOrRefuses()
{
    QFETCH(Reader, reader);
    QFETCH(Json, reply);
    QFETCH(QString, refusedAt);

    QString error;
    const std::optional<Json> written = reader(reply, &error);
    if (refusedAt.isEmpty()) {
        QVERIFY2(written, qPrintable(error));
        const QString difference = keyForKeyDifference(*written, reply);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    } else {
        QVERIFY2(!written, written ? JsonText::dump(*written).c_str() : "");
        // The error must start with refusedAt followed by a space. With refusedAt "data.car", an
        // error that starts with "data.car[0]" does not match, so each row pins the exact path.
        QVERIFY2(error.startsWith(refusedAt + u' '), qPrintable(error));
    }
}

void TestRecords::envelopeHelpers_data()
{
    QTest::addColumn<QString>("helper");
    QTest::addColumn<QByteArray>("reply");
    // expected is the compact JSON that dump writes, for example [3,1,2] with no spaces.
    QTest::addColumn<QByteArray>("expected"); // JSON of the result, or "none"

    QTest::newRow("code") << "code" << QByteArray(R"({"code": 200})") << QByteArray("200");
    QTest::newRow("code as text") << "code" << QByteArray(R"({"code": "200"})") << QByteArray("none");
    QTest::newRow("code missing") << "code" << QByteArray(R"({"message": "x"})") << QByteArray("none");
    QTest::newRow("code of a list") << "code" << QByteArray(R"([200])") << QByteArray("none");
    QTest::newRow("exam ids") << "examIds" << QByteArray(R"({"data": {"exam": [3, 1, 2]}})") << QByteArray("[3,1,2]");
    QTest::newRow("exam ids, empty") << "examIds" << QByteArray(R"({"data": {"exam": []}})") << QByteArray("[]");
    QTest::newRow("exam ids with a text")
        << "examIds" << QByteArray(R"({"data": {"exam": [3, "1"]}})") << QByteArray("none");
    QTest::newRow("exam ids with a fraction")
        << "examIds" << QByteArray(R"({"data": {"exam": [1.5]}})") << QByteArray("none");
    QTest::newRow("exam ids, data a list") << "examIds" << QByteArray(R"({"data": [1, 2]})") << QByteArray("none");
    QTest::newRow("text under data") << "dataText" << QByteArray(R"({"data": "https://h/x.png"})")
                                     << QByteArray(R"("https://h/x.png")");
    QTest::newRow("text under data, a number") << "dataText" << QByteArray(R"({"data": 5})") << QByteArray("none");
    QTest::newRow("object under data") << "dataObject" << QByteArray(R"({"data": {"uy_notice": "<p/>"}})")
                                       << QByteArray(R"({"uy_notice":"<p/>"})");
    QTest::newRow("object under data, null") << "dataObject" << QByteArray(R"({"data": null})") << QByteArray("none");
    QTest::newRow("list under data") << "dataList" << QByteArray(R"({"data": [{"id": 1}]})")
                                     << QByteArray(R"([{"id":1}])");
}

void TestRecords::envelopeHelpers()
{
    QFETCH(QString, helper);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, expected);

    // Dereferenced without a check, since every reply in the table is a valid literal.
    const Json json = *JsonText::parse(reply);
    std::optional<Json> result;
    // Each helper's result is turned into Json so all helpers can be compared as text. Any helper
    // name not matched earlier falls through to dataList.
    if (helper == QStringLiteral("code")) {
        if (const auto code = ReplyJson::code(json))
            result = *code;
    } else if (helper == QStringLiteral("examIds")) {
        if (const auto ids = ReplyJson::examIds(json)) {
            result = Json::array();
            for (qint64 id : *ids)
                result->push_back(id);
        }
    } else if (helper == QStringLiteral("dataText")) {
        if (const auto text = ReplyJson::dataText(json))
            result = JsonText::fromQString(*text);
    } else if (helper == QStringLiteral("dataObject")) {
        result = ReplyJson::dataObject(json);
    } else {
        result = ReplyJson::dataList(json);
    }
    // An absent result is shown as "none", so a refusal is also compared as text.
    QCOMPARE(QByteArray(result ? JsonText::dump(*result).c_str() : "none"), expected);
}

void TestRecords::chosenLicenceTypeReadsFromItsStoredMap()
{
    // The chosen licence type is stored as the home reply sent it and read back as a CarModel.
    const Json home = *JsonText::parse(std::string(HomeReply));
    // The licence type exactly as the home reply sent it. CarModel must read it and write the same
    // JSON back.
    const Json stored = home.at("data").at("car").at(0);
    const auto car = CarModel::fromJson(stored);
    QVERIFY(car);
    QCOMPARE(car->name, std::optional<QString>(QStringLiteral("C1")));
    QCOMPARE(car->pass, std::optional<qint64>(90));
    QCOMPARE(car->zhFourSimplify, std::optional<qint64>(6));
    QCOMPARE(car->toJson(), stored);
    const auto item = CarTypeModel::fromJson(home)->data.car.at(0);
    // Only the LicenceTypeRecord part of the two is compared. Members either type has beyond that
    // part do not affect the result.
    QCOMPARE(static_cast<const LicenceTypeRecord&>(item), static_cast<const LicenceTypeRecord&>(*car));
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
