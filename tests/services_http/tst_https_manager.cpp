// The HTTP client against the sample backend over HTTPS on 127.0.0.1, plus hand-made sockets for the
// connections that never come up.
#include "BackendProcess.h"
#include "services_http/HttpsFetch.h"
#include "services_http/LogCapture.h"

#include "model/Json.h"
#include "model/ReplyJson.h"
#include "services/BackendApi.h"
#include "services/HttpsManager.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

using namespace kelvatra::test;

namespace {
// Distinctive, so that a leak into a console line would be found.
const QByteArray AuthValue = "auth-7c1e9d-not-for-logs";
// The manager writes its failure lines under this logging category. The tests count lines of this
// category alone, so other console output does not change the counts.
const QString HttpCategory = QStringLiteral("kelvatra.http");

// One row of the address test: the method, the path relative to the configured base, and optional
// query parameters, all passed unchanged to fetch().
struct Request
{
    HttpMethod method = HttpMethod::GET;
    QString path;
    std::optional<QueryParams> params;
};

// A listening socket on 127.0.0.1 with an accept queue of one, filled and never accepted: a further
// connection attempt gets no answer to its SYN, so it can never be made.
class FullListenQueue
{
public:
    // Binds to port 0 on the loopback address so the system picks a free port, which getsockname
    // reads back. If any step fails, it returns early and leaves isFull() false and the port at 0.
    FullListenQueue()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        // A backlog of 0 asks for the smallest queue. How many connections it really takes depends
        // on the system, which is why the loop probes with up to 16 fillers instead of assuming
        // one.
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(m_listener, 0) != 0 ||
            ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        // sin_port is in network byte order. getsockname wrote the chosen port into the same
        // address that the fillers then connect to.
        m_port = ntohs(address.sin_port);
        // Connect fillers until one hangs: from then on the queue is full.
        for (int i = 0; i < 16; ++i) {
            // Each filler is non-blocking so that connect returns at once. A return of 0 counts as
            // a slot taken; otherwise the filler is polled for writability.
            const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
            ::fcntl(filler, F_SETFL, O_NONBLOCK);
            // Stored before connecting, so the destructor closes it whatever the outcome, and the
            // full queue stays full for as long as this object lives.
            m_fillers.push_back(filler);
            if (::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
                continue;
            pollfd waiting{filler, POLLOUT, 0};
            // A filler still not writable after 300 ms got no answer to its SYN, so the queue is
            // full. A filler that becomes writable, or any other errno, moves on to the next one.
            // After 16 fillers the queue counts as not full.
            if (errno == EINPROGRESS && ::poll(&waiting, 1, 300) == 0) {
                m_full = true;
                return;
            }
        }
    }
    // Closing every filler and the listener frees the loopback port when the test's object goes
    // out of scope.
    ~FullListenQueue()
    {
        for (int filler : m_fillers)
            ::close(filler);
        if (m_listener >= 0)
            ::close(m_listener);
    }
    FullListenQueue(const FullListenQueue&) = delete;
    FullListenQueue& operator=(const FullListenQueue&) = delete;

    bool isFull() const { return m_full; }
    quint16 port() const { return m_port; }

private:
    int m_listener = -1;
    quint16 m_port = 0;
    bool m_full = false;
    std::vector<int> m_fillers;
};

// A plain-HTTP server on 127.0.0.1 that answers every request with headers announcing `length` bytes, then
// sends the body one byte every `byteEveryMs` (0: never sends a byte of it).
class TricklingServer : public QObject
{
public:
    // Listens on a free loopback port. Each accepted socket is parented to this object, so the
    // socket and its timer go away together with the server.
    TricklingServer(int length, int byteEveryMs) : m_length(length)
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this, byteEveryMs] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, byteEveryMs] {
                    // Answers only once a read chunk holds the blank line that ends the request
                    // headers. The answered property keeps later reads on the same socket from
                    // writing a second header.
                    if (!socket->readAll().contains("\r\n\r\n") || socket->property("answered").toBool())
                        return;
                    socket->setProperty("answered", true);
                    // Content-Length announces the whole body before any byte of it is sent, so
                    // the client keeps waiting for the body. With byteEveryMs at 0, nothing
                    // follows the headers.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                                  QByteArray::number(m_length) + "\r\n\r\n");
                    if (byteEveryMs <= 0)
                        return;
                    // The timer is a child of the socket, so it ends with the connection. Each
                    // tick writes one byte and counts it in the socket's sent property.
                    auto* timer = new QTimer(socket);
                    QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, this] {
                        const int sent = socket->property("sent").toInt();
                        socket->write("x");
                        socket->setProperty("sent", sent + 1);
                        // For a length of 14, the timer stops after the 14th byte, when sent + 1
                        // reaches 14.
                        if (sent + 1 >= m_length)
                            timer->stop();
                    });
                    timer->start(byteEveryMs);
                });
            }
        });
    }
    // Plain http with the same /computer/ prefix as the backend's base, so the API paths resolve
    // the same way against this server.
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/computer/").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
    int m_length = 0;
};
} // namespace

// Registers Request so that it can be a QTest data column read with QFETCH.
Q_DECLARE_METATYPE(Request)

class TestHttpsManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void sendsExactAddressAndHeaders_data();
    void sendsExactAddressAndHeaders();
    void judgesOnlyTheHttpStatus_data();
    void judgesOnlyTheHttpStatus();
    void failureMessagesKeepSecretsOut();
    void sharedManagerTrustsTheConfiguredCa();
    void connectionThatCannotBeMadeEndsAfterFiveSeconds_data();
    void connectionThatCannotBeMadeEndsAfterFiveSeconds();
    void slowReplyOnAnOpenConnectionIsDelivered_data();
    void slowReplyOnAnOpenConnectionIsDelivered();
    void silentReplyEndsAfterTheInactivityLimit_data();
    void silentReplyEndsAfterTheInactivityLimit();
    void sameRequestOnItsWayIsJoinedNotSentAgain();
    void apiCallIsNotHeldUpByBusyConnections_data();
    void apiCallIsNotHeldUpByBusyConnections();
    void callbackSkippedOnceItsContextIsGone();
    void oversizedReplyIsAbandoned();
    void unknownRequestKindIsRefused();

private:
    std::optional<RecordedRequest> lastRequestTo(const QString& endpoint);
    void useBase(const QString& baseUrl);

    // The backend starts from the fixture options but expects AuthValue as its Authorization
    // value, which the tests later search the captured log for.
    BackendProcess m_backend{[] {
        BackendProcess::Options options = BackendProcess::fixtureOptions();
        options.authValue = AuthValue;
        return options;
    }()};
};

void TestHttpsManager::initTestCase()
{
    QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString()));
    useBase(m_backend.baseUrl().toString());

    // The certificates are read on a worker thread: asking for them installs nothing yet, and the first
    // request waits until they are in force instead of failing the certificate check.
    QVERIFY(!HttpsManager::trustReady());
    HttpsManager::prepareTrust();
    QVERIFY(!HttpsManager::trustReady());
    // As the first request of the run, this fetch is the one that must wait for the certificates.
    // A body here means the certificate check did not refuse it.
    const Fetched first = fetchGet(BackendApi::aboutPath());
    QVERIFY(first.body);
    QVERIFY(HttpsManager::trustReady());
}

// Gives the manager a new base while keeping the auth value and the backend's CA file. The
// settings are built fresh, so any field a test changed before, such as replyInactivityMs or
// maxReplyBytes, is not carried over.
void TestHttpsManager::useBase(const QString& baseUrl)
{
    HttpSettings settings;
    settings.baseUrl = baseUrl;
    settings.authValue = QString::fromUtf8(AuthValue);
    settings.caFile = m_backend.caFile();
    HttpsManager::configure(settings);
}

// Runs before each test function. Without it, faults and recorded requests left by earlier tests
// would change replies and request counts.
void TestHttpsManager::init()
{
    QVERIFY(m_backend.clearFaults());
    QVERIFY(m_backend.clearRequests());
}

// Points the manager back at the backend after tests that aimed it at hand-made servers, and
// resets the other settings. It then waits until nothing is pending, so a late reply from one test
// cannot reach the next.
void TestHttpsManager::cleanup()
{
    useBase(m_backend.baseUrl().toString());
    QTRY_COMPARE(HttpsManager::pendingCount(), 0);
}

// Scans all requests the backend recorded and keeps the last one sent to the endpoint. Returns
// nullopt if the backend could not be asked or nothing went to that endpoint.
std::optional<RecordedRequest> TestHttpsManager::lastRequestTo(const QString& endpoint)
{
    const auto received = m_backend.requests();
    if (!received)
        return std::nullopt;
    std::optional<RecordedRequest> last;
    for (const RecordedRequest& request : *received) {
        if (request.endpoint == endpoint)
            last = request;
    }
    return last;
}

// Each row pairs a request with the exact target line the backend should receive, including the
// query and the /computer/ prefix taken from the configured base.
void TestHttpsManager::sendsExactAddressAndHeaders_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("target");

    const auto get = [](const QString& path, std::optional<QueryParams> params = std::nullopt) {
        return Request{HttpMethod::GET, path, std::move(params)};
    };
    // POST also carries its parameters in the address; the test checks that its body stays empty.
    const auto post = [](const QString& path, QueryParams params) { return Request{HttpMethod::POST, path, params}; };

    QTest::newRow("home with language and car")
        << get(BackendApi::homePath(), BackendApi::homeParams(2, 7)) << "/computer/home?lang=2&car=7";
    // A nullopt car becomes a bare key with no = or value, unlike an empty text, which keeps its
    // =.
    QTest::newRow("home before a car is chosen: bare key")
        << get(BackendApi::homePath(), BackendApi::homeParams(1, std::nullopt)) << "/computer/home?lang=1&car";
    QTest::newRow("practice set: POST, parameters in the address")
        << post(BackendApi::questionsPracticePath(), BackendApi::questionSetParams(1, 1, 7))
        << "/computer/questions_practice?lang=1&subject=1&car=7";
    QTest::newRow("difficult set") << post(BackendApi::questionsSimplifyPath(), BackendApi::questionSetParams(2, 4, 8))
                                   << "/computer/questions_simplify?lang=2&subject=4&car=8";
    QTest::newRow("exam draw") << post(BackendApi::questionsExamPath(), BackendApi::questionSetParams(1, 4, 7))
                               << "/computer/questions_exam?lang=1&subject=4&car=7";
    // The comma goes out as %2C, so values are encoded as query components rather than left as
    // they are.
    QTest::newRow("question records: the comma is encoded")
        << post(BackendApi::questionsDetailsPath(), BackendApi::questionsDetailsParams(QStringLiteral("1,2,3")))
        << "/computer/questions_details?question=1%2C2%2C3";
    QTest::newRow("categories") << get(BackendApi::questionsCatePath(2, 4, 7))
                                << "/computer/questions_cate?lang=2&subject=4&car=7";
    QTest::newRow("signs") << get(BackendApi::examIconPath()) << "/computer/exam_icon";
    QTest::newRow("signs of one kind") << get(BackendApi::examIconDetailPath(2)) << "/computer/exam_icon_detail?id=2";
    QTest::newRow("videos, the backend's spelling") << get(BackendApi::moviePath(3)) << "/computer/movie?suject=3";
    // Space, &, = and / inside a value are percent-encoded, and ü goes out as its UTF-8 bytes, so
    // a value cannot split into extra pairs or path parts.
    QTest::newRow("video detail: values encoded")
        << get(BackendApi::videoDetailPath(QStringLiteral("1"), QStringLiteral("a b&c=d/ü")))
        << "/computer/video_detail?id=1&unionid=a%20b%26c%3Dd%2F%C3%BC";
    QTest::newRow("chapter address") << get(BackendApi::videoUrlPath(11)) << "/computer/video_url?id=11";
    QTest::newRow("user manual") << get(BackendApi::skillPath(BackendApi::SkillManual)) << "/computer/skill?type=2";
    QTest::newRow("about") << get(BackendApi::aboutPath()) << "/computer/get_about";
    QTest::newRow("agents") << get(BackendApi::agentPath()) << "/computer/get_agent";
    QTest::newRow("customer service") << get(BackendApi::customerPath()) << "/computer/get_customer";
    QTest::newRow("login picture") << get(BackendApi::loginQrcodePath(QStringLiteral("0a1b2c")))
                                   << "/computer/login_qrcode?sign=0a1b2c";
    QTest::newRow("login poll") << get(BackendApi::loginUserQrcodePath(QStringLiteral("0a1b2c")))
                                << "/computer/login_user_qrcode?sign=0a1b2c";
    QTest::newRow("user record") << get(BackendApi::userInfoPath(QStringLiteral("0a1b2c")))
                                 << "/computer/user_info?sign=0a1b2c";

    // When the path already holds a query, the parameters are appended after & instead of opening
    // a second ?.
    QTest::newRow("a path with a query continues with &")
        << get(QStringLiteral("exam_icon_detail?id=2"), QueryParams{{QStringLiteral("lang"), 1}})
        << "/computer/exam_icon_detail?id=2&lang=1";
    QTest::newRow("texts are query components")
        << get(QStringLiteral("home"),
               QueryParams{{QStringLiteral("lang"), 1}, {QStringLiteral("q"), QStringLiteral("ü/?#+ x")}})
        << "/computer/home?lang=1&q=%C3%BC%2F%3F%23%2B%20x";
    QTest::newRow("an empty text keeps its =")
        << get(QStringLiteral("home"), QueryParams{{QStringLiteral("lang"), 1}, {QStringLiteral("car"), QString()}})
        << "/computer/home?lang=1&car=";
    // A pair with an empty key is dropped without leaving a stray &. The next row shows that when
    // no pair remains, the ? is left out too.
    QTest::newRow("an empty pair is left out")
        << get(QStringLiteral("home"), QueryParams{{QString(), QVariant()}, {QStringLiteral("lang"), 2}})
        << "/computer/home?lang=2";
    QTest::newRow("nothing left: no ?") << get(QStringLiteral("home"), QueryParams{{QString(), QVariant()}})
                                        << "/computer/home";
    // Integers are written out in full decimal, the large one digit for digit rather than rounded
    // or in exponent form.
    QTest::newRow("large and negative integers in decimal")
        << get(QStringLiteral("home"),
               QueryParams{{QStringLiteral("lang"), qint64(-3)}, {QStringLiteral("car"), qint64(9007199254740993)}})
        << "/computer/home?lang=-3&car=9007199254740993";
}

// Sends the row's request, then looks up what the backend recorded for that endpoint and compares
// the target, method, headers and body length.
void TestHttpsManager::sendsExactAddressAndHeaders()
{
    QFETCH(Request, request);
    QFETCH(QString, target);

    const Fetched fetched = fetch(request.method, request.path, request.params);
    QVERIFY(fetched.delivered);
    QVERIFY2(fetched.body.has_value(), "the backend answers every one of these with status 200");

    // Takes the part after the second slash and before the ?: for /computer/home?lang=2&car=7 this
    // gives home.
    const QString endpoint = target.section(u'/', 2).section(u'?', 0, 0);
    const auto received = lastRequestTo(endpoint);
    QVERIFY2(received, qPrintable(QStringLiteral("nothing received for ") + endpoint));
    QCOMPARE(received->target, target);
    QCOMPARE(received->method, request.method == HttpMethod::POST ? QStringLiteral("POST") : QStringLiteral("GET"));
    // Every request, GET or POST, carries this form content type while its body stays empty, as
    // the last check requires.
    QCOMPARE(received->contentType, std::optional<QString>(QStringLiteral("application/x-www-form-urlencoded")));
    QVERIFY(received->authorizationPresent);
    QVERIFY2(received->authorized, "the Authorization header carries the configured value");
    QCOMPARE(received->bodyLength, qint64(0));
}

// Rows mix transport failures with replies that have HTTP status 200 but are bad inside. Only the
// transport failures must end in nullopt.
void TestHttpsManager::judgesOnlyTheHttpStatus_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("delivered");

    QTest::newRow("status 500") << "status" << 500 << false;
    QTest::newRow("status 404") << "status" << 404 << false;
    QTest::newRow("status 401") << "status" << 401 << false;
    QTest::newRow("status 503") << "status" << 503 << false;
    QTest::newRow("connection dropped mid-body") << "drop" << 0 << false;
    // A 200 reply is expected to be delivered as it is, whatever its code field or JSON says;
    // judging the content is left to the caller.
    QTest::newRow("status 200, envelope code 500: the caller judges") << "code" << 500 << true;
    QTest::newRow("status 200, empty body") << "empty" << 0 << true;
    QTest::newRow("status 200, broken JSON: the caller judges") << "truncated" << 0 << true;
}

void TestHttpsManager::judgesOnlyTheHttpStatus()
{
    QFETCH(QString, kind);
    QFETCH(int, value);
    QFETCH(bool, delivered);

    // Only get_agent, the endpoint fetched below, gets the fault, so the single failure line can
    // be checked for that name.
    QVERIFY(m_backend.setFault(QStringLiteral("get_agent"), kind, value));
    LogCapture log;
    const Fetched fetched = fetchGet(BackendApi::agentPath());
    QVERIFY(fetched.delivered);
    QCOMPARE(fetched.body.has_value(), delivered);
    // A failure is printed once; a delivered reply prints nothing.
    QCOMPARE(log.linesOf(HttpCategory).size(), delivered ? 0 : 1);
    // The failure line names the endpoint, so a log reader can tell which request failed.
    if (!delivered)
        QVERIFY(log.linesOf(HttpCategory).constFirst().message.contains(QStringLiteral("get_agent")));
}

// Two failing requests whose paths carry a signature. The log lines must name the endpoint (and
// the status for the first one), but neither the Authorization value nor the signature may appear
// in any captured line, of any category.
void TestHttpsManager::failureMessagesKeepSecretsOut()
{
    const QString sign = QStringLiteral("sijy0mytalv9s87p4pt44i56k321");
    QVERIFY(m_backend.setFault(QStringLiteral("user_info"), QStringLiteral("status"), 500));
    QVERIFY(m_backend.setFault(QStringLiteral("login_user_qrcode"), QStringLiteral("drop")));
    LogCapture log;
    QVERIFY(!fetchGet(BackendApi::userInfoPath(sign)).body);
    QVERIFY(!fetchGet(BackendApi::loginUserQrcodePath(sign)).body);

    const auto lines = log.linesOf(HttpCategory);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).message.contains(QStringLiteral("user_info")));
    QVERIFY(lines.at(0).message.contains(QStringLiteral("500")));
    QVERIFY(lines.at(1).message.contains(QStringLiteral("login_user_qrcode")));
    QVERIFY2(!log.anyContains(QString::fromUtf8(AuthValue)), "the Authorization value was printed");
    QVERIFY2(!log.anyContains(sign), "the machine signature was printed");
}

void TestHttpsManager::sharedManagerTrustsTheConfiguredCa()
{
    // The network-image widget uses the shared manager directly, with plain requests.
    const Fetched home = fetchGet(BackendApi::homePath(), BackendApi::homeParams(1, std::nullopt));
    // The home reply supplies an image address on the local backend, so fetching it exercises
    // pictureNetwork() against the configured CA without the manager's request helpers.
    QVERIFY(home.body);
    const auto reply = JsonText::parse(*home.body);
    QVERIFY(reply);
    const QString image = JsonText::stringAt(reply->at("data").at("car").at(0), "image");
    // The address must be HTTPS on the local backend; otherwise the fetch would not test the
    // certificate at all.
    QVERIFY2(image.startsWith(QStringLiteral("https://127.0.0.1:")), qPrintable(image));

    QNetworkReply* picture = HttpsManager::pictureNetwork()->get(QNetworkRequest(QUrl(image)));
    QSignalSpy finished(picture, &QNetworkReply::finished);
    QVERIFY(finished.wait(10000));
    QCOMPARE(picture->error(), QNetworkReply::NoError);
    QCOMPARE(picture->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    // A body that starts with the PNG signature shows that real image bytes came through.
    QVERIFY(picture->readAll().startsWith("\x89PNG"));
    picture->deleteLater();
}

void TestHttpsManager::connectionThatCannotBeMadeEndsAfterFiveSeconds_data()
{
    QTest::addColumn<bool>("tcpCompletes");
    QTest::newRow("accept queue full: no TCP connection") << false;
    QTest::newRow("accepted, TLS handshake never answered") << true;
}

// Two ways a usable connection never comes up: a TCP handshake that is never answered, or a server
// that accepts but never speaks TLS. Both must end at the connect limit, with a single log line
// that names it.
void TestHttpsManager::connectionThatCannotBeMadeEndsAfterFiveSeconds()
{
    QFETCH(bool, tcpCompletes);

    // Both objects are built in every row; fullQueue is used only when TCP must not complete, and
    // silent only otherwise.
    FullListenQueue fullQueue;
    QTcpServer silent;
    QList<QTcpSocket*> accepted;
    quint16 port = 0;
    if (tcpCompletes) {
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        // Accepted sockets are collected so the test can check at the end that the TCP connection
        // really came up.
        connect(&silent, &QTcpServer::newConnection, this, [&] {
            while (QTcpSocket* socket = silent.nextPendingConnection())
                accepted.append(socket); // held open, never written to
        });
        port = silent.serverPort();
    } else {
        QVERIFY2(fullQueue.isFull(), "could not fill the accept queue");
        port = fullQueue.port();
    }
    // An https base on the blocking port sends the request there; the CA and auth value stay as
    // configured.
    useBase(QStringLiteral("https://127.0.0.1:%1/computer/").arg(port));

    LogCapture log;
    const Fetched fetched = fetchGet(BackendApi::homePath(), BackendApi::homeParams(1, 7));
    QVERIFY(fetched.delivered);
    QVERIFY(!fetched.body);
    // The connect timeout, not some other limit, ended it.
    qInfo("no reply after %lld ms", fetched.elapsedMs);
    // The range brackets the 5000 ms connect limit, from 100 ms under it to far below the 20 s
    // wait in fetch(), so an end caused by another limit would fall outside it.
    QVERIFY2(fetched.elapsedMs >= 4900 && fetched.elapsedMs < 8000, qPrintable(QString::number(fetched.elapsedMs)));
    const auto lines = log.linesOf(HttpCategory);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.constFirst().message.contains(QStringLiteral("no connection within 5000 ms")),
             qPrintable(lines.constFirst().message));
    // In the TLS row at least one socket must have been accepted, which shows the time ran out in
    // the handshake and not in TCP.
    if (tcpCompletes)
        QVERIFY(!accepted.isEmpty());
}

void TestHttpsManager::slowReplyOnAnOpenConnectionIsDelivered_data()
{
    QTest::addColumn<bool>("freshConnection");
    QTest::newRow("new connection (stopped by encrypted)") << true;
    QTest::newRow("kept-alive connection (stopped by requestSent)") << false;
}

// A reply delayed by 8 s, longer than the 5 s connect limit, must still arrive. The row names give
// the signal the test expects to stop the limit once the connection is up.
void TestHttpsManager::slowReplyOnAnOpenConnectionIsDelivered()
{
    QFETCH(bool, freshConnection);

    // Warm the connection up, or make sure none is kept.
    QVERIFY(fetchGet(BackendApi::aboutPath()).body);
    // Dropping cached connections forces the delayed request to open a new one; otherwise it
    // reuses the connection the fetch above left open.
    if (freshConnection)
        HttpsManager::network()->clearConnectionCache();

    // Only home is delayed, so the warm-up fetch of the about path above was not affected.
    QVERIFY(m_backend.setFault(QStringLiteral("home"), QStringLiteral("delay"), 8000, 1));
    QObject context;
    std::optional<QByteArray> body;
    bool delivered = false;
    QElapsedTimer clock;
    clock.start();
    HttpsManager::get(BackendApi::homePath(), BackendApi::homeParams(1, std::nullopt), &context,
                      [&](std::optional<QByteArray> reply) {
                          delivered = true;
                          body = std::move(reply);
                      });
    // Checked right after get(): the request stays pending until its callback has run.
    QCOMPARE(HttpsManager::pendingCount(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(delivered, 20000);
    // The backend's 8 s timer is a coarse one (it may fire up to 5 % early); what matters is that the reply
    // arrived well after the 5 s connect limit.
    qInfo("reply after %lld ms", clock.elapsed());
    // 8000 ms less 5 % is 7600 ms, so 7500 ms keeps a margin below that and still lies 2500 ms
    // past the connect limit.
    QVERIFY2(clock.elapsed() >= 7500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(body);
    const auto reply = JsonText::parse(*body);
    QVERIFY(reply && ReplyJson::isSuccess(*reply));
    // Delivery removes the pending entry, so cleanup() has nothing to wait for.
    QCOMPARE(HttpsManager::pendingCount(), 0);
}

void TestHttpsManager::silentReplyEndsAfterTheInactivityLimit_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("delivered");

    QTest::newRow("request taken, nothing answered (backend stall)") << "stall" << false;
    QTest::newRow("headers, then the body stops") << "headers-only" << false;
    QTest::newRow("slow body that keeps coming: never cut") << "trickle" << true;
}

// The inactivity limit measures time with no bytes received, not total time. Silence after the
// request or after the headers ends the reply near 1 s, while a body byte every 250 ms runs past 3
// s without being cut.
void TestHttpsManager::silentReplyEndsAfterTheInactivityLimit()
{
    QFETCH(QString, server);
    QFETCH(bool, delivered);
    constexpr int LimitMs = 1000;

    // 14 bytes a quarter of a second apart: 3.5 s in all, more than three times the limit.
    TricklingServer trickling(14, server == QLatin1String("trickle") ? 250 : 0);
    // The stall row keeps the real backend and stalls get_agent. The other two rows point the
    // manager at the trickling server, whose byte interval is 0 for headers-only.
    if (server == QLatin1String("stall"))
        QVERIFY(m_backend.setFault(QStringLiteral("get_agent"), QStringLiteral("stall")));
    else
        useBase(trickling.baseUrl());
    // This has to come after useBase, which builds fresh settings and would reset the limit.
    // Reading the settings back changes only replyInactivityMs and keeps the base just chosen.
    HttpSettings settings = HttpsManager::settings();
    settings.replyInactivityMs = LimitMs;
    HttpsManager::configure(settings);

    LogCapture log;
    const Fetched fetched = fetchGet(BackendApi::agentPath());
    QVERIFY(fetched.delivered);
    qInfo("ended after %lld ms", fetched.elapsedMs);
    QCOMPARE(fetched.body.has_value(), delivered);
    const auto lines = log.linesOf(HttpCategory);
    if (delivered) {
        QCOMPARE(*fetched.body, QByteArray(14, 'x'));
        // The 14th byte is due about 3500 ms in; at least 3000 ms shows the reply was not cut at
        // the 1 s limit.
        QVERIFY2(fetched.elapsedMs >= 3000, qPrintable(QString::number(fetched.elapsedMs)));
        QVERIFY(lines.isEmpty());
    } else {
        // At least the limit less 50 ms of timer slack, and under 4000 ms, so the end comes from
        // the inactivity limit and not from the 20 s wait in fetch().
        QVERIFY2(fetched.elapsedMs >= LimitMs - 50 && fetched.elapsedMs < 4000,
                 qPrintable(QString::number(fetched.elapsedMs)));
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.constFirst().message.contains(QStringLiteral("no reply, nothing received for 1000 ms")),
                 qPrintable(lines.constFirst().message));
    }
}

// Identical requests made while the first is still on its way join it. get_about is delayed 600
// ms, the third get comes 100 ms in, and one backend request serves every caller, while customer
// is sent on its own.
void TestHttpsManager::sameRequestOnItsWayIsJoinedNotSentAgain()
{
    QVERIFY(m_backend.setFault(QStringLiteral("get_about"), QStringLiteral("delay"), 600, 1));
    QObject first;
    auto* leaving = new QObject;
    QObject late;
    QList<std::optional<QByteArray>> answers;
    bool leavingCalled = false;
    const auto collect = [&](std::optional<QByteArray> body) { answers.append(std::move(body)); };
    HttpsManager::get(BackendApi::aboutPath(), &first, collect);
    HttpsManager::get(BackendApi::aboutPath(), leaving, [&](std::optional<QByteArray>) { leavingCalled = true; });
    QTest::qWait(100);
    HttpsManager::get(BackendApi::aboutPath(), &late, collect);
    // Another address is another request.
    HttpsManager::get(BackendApi::customerPath(), &late, collect);
    // Four gets to two distinct addresses leave only two requests pending.
    QCOMPARE(HttpsManager::pendingCount(), 2);
    // Deleting one joined context before the answer drops only its callback; the other callers
    // still get the shared reply.
    delete leaving;

    // Three answers are expected: first and late for get_about, and late again for get_customer.
    QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 3, 10000);
    for (const auto& answer : answers)
        QVERIFY(answer && answer->contains("\"code\""));
    QVERIFY(!leavingCalled);
    // Counts recorded requests to one endpoint; if the backend cannot be queried, the count is
    // zero.
    const auto countOf = [this](const QString& endpoint) {
        int count = 0;
        const QList<RecordedRequest> received = m_backend.requests().value_or(QList<RecordedRequest>{});
        for (const RecordedRequest& request : received)
            count += request.endpoint == endpoint ? 1 : 0;
        return count;
    };
    // Only one get_about reached the backend, although three callers asked for it.
    QCOMPARE(countOf(QStringLiteral("get_about")), 1);

    // Once answered, asking again sends again.
    QVERIFY(fetchGet(BackendApi::aboutPath()).body);
    // The fetch after the answer is a new request, so joining lasts only while a request is
    // pending.
    QCOMPARE(countOf(QStringLiteral("get_about")), 2);
}

void TestHttpsManager::apiCallIsNotHeldUpByBusyConnections_data()
{
    QTest::addColumn<bool>("pictures");
    QTest::newRow("six stalled picture downloads") << true;
    QTest::newRow("six slow API calls hold every connection") << false;
}

// An API call must still get through while six connections to the same host are busy, either with
// stalled picture downloads on pictureNetwork() or with six slow API calls of the manager's own.
void TestHttpsManager::apiCallIsNotHeldUpByBusyConnections()
{
    QFETCH(bool, pictures);
    // Six is the number of connections a client opens to one host.
    QList<QNetworkReply*> busy;
    QObject context;
    int slowAnswered = 0;
    if (pictures) {
        const Fetched home = fetchGet(BackendApi::homePath(), BackendApi::homeParams(1, std::nullopt));
        QVERIFY(home.body);
        const auto reply = JsonText::parse(*home.body);
        QVERIFY(reply);
        const QString image = JsonText::stringAt(reply->at("data").at("car").at(0), "image");
        QVERIFY(!image.isEmpty());
        // Cleared after the home fetch, so arrived() counts only the picture requests.
        QVERIFY(m_backend.clearRequests());
        QVERIFY(m_backend.setFault(QStringLiteral("media"), QStringLiteral("stall")));
        // A different ?copy= value per download gives six distinct addresses.
        for (int i = 0; i < 6; ++i)
            busy.append(
                HttpsManager::pictureNetwork()->get(QNetworkRequest(QUrl(image + QStringLiteral("?copy=%1").arg(i)))));
    } else {
        // Longer than the 5 s connect limit: the seventh call waits that long for a free connection.
        QVERIFY(m_backend.setFault(QStringLiteral("exam_icon_detail"), QStringLiteral("delay"), 6000));
        // Six distinct ids, so joining identical requests cannot fold them into one.
        for (int i = 1; i <= 6; ++i) {
            HttpsManager::get(BackendApi::examIconDetailPath(i), &context,
                              [&](std::optional<QByteArray> body) { slowAnswered += body ? 1 : 0; });
        }
    }
    const auto arrived = [&] {
        int count = 0;
        const QList<RecordedRequest> received = m_backend.requests().value_or(QList<RecordedRequest>{});
        for (const RecordedRequest& request : received)
            count += request.endpoint == QLatin1String(pictures ? "media" : "exam_icon_detail") ? 1 : 0;
        return count;
    };
    // Waits until all six have reached the backend, so every connection is really occupied before
    // the measured call.
    QTRY_COMPARE_WITH_TIMEOUT(arrived(), 6, 10000);

    LogCapture log;
    const Fetched call = fetchGet(BackendApi::aboutPath());
    qInfo("the API call ended after %lld ms", call.elapsedMs);
    QVERIFY2(call.body, "the API call was dropped");
    // No "no connection" line means the call did not run into the connect limit while waiting for
    // a free connection.
    QVERIFY(!log.anyContains(QStringLiteral("no connection")));
    if (pictures) {
        // Under 5000 ms: the call did not wait for any picture connection to free up.
        QVERIFY2(call.elapsedMs < 5000, qPrintable(QString::number(call.elapsedMs)));
        for (QNetworkReply* reply : busy) {
            // The downloads must still be running, stalled, when the call ends; they are then
            // aborted and deleted so no reply outlives the test.
            QVERIFY2(reply->isRunning(), qPrintable(reply->errorString()));
            reply->abort();
            reply->deleteLater();
        }
    } else {
        // All six slow calls come back with a body once their 6 s delay is over.
        QTRY_COMPARE_WITH_TIMEOUT(slowAnswered, 6, 10000);
    }
}

// Deleting the context while the request is pending removes its callback. pendingCount still falls
// to 0 when the reply comes, the callback never runs, and the backend did receive the request.
void TestHttpsManager::callbackSkippedOnceItsContextIsGone()
{
    QVERIFY(m_backend.setFault(QStringLiteral("get_customer"), QStringLiteral("delay"), 300, 1));
    auto* context = new QObject;
    bool called = false;
    HttpsManager::get(BackendApi::customerPath(), context, [&](std::optional<QByteArray>) { called = true; });
    QCOMPARE(HttpsManager::pendingCount(), 1);
    delete context;
    QTRY_COMPARE_WITH_TIMEOUT(HttpsManager::pendingCount(), 0, 10000);
    // An extra 100 ms after the count drops, so a late call of the callback would still be
    // noticed.
    QTest::qWait(100);
    QVERIFY(!called);
    QVERIFY(lastRequestTo(QStringLiteral("get_customer")));
}

// With maxReplyBytes at 256, the home reply is expected to exceed it. The callback then gets
// nullopt and the log names the limit. cleanup() restores the default afterwards.
void TestHttpsManager::oversizedReplyIsAbandoned()
{
    HttpSettings settings = HttpsManager::settings();
    settings.maxReplyBytes = 256;
    HttpsManager::configure(settings);

    LogCapture log;
    const Fetched fetched = fetchGet(BackendApi::homePath(), BackendApi::homeParams(1, std::nullopt));
    QVERIFY(fetched.delivered);
    QVERIFY(!fetched.body);
    QVERIFY(log.anyContains(QStringLiteral("larger than 256 bytes")));
}

// A method value cast from a plain integer must be refused before sending. The callback still runs
// with nullopt, the captured log holds the text searched for below, and the backend records no
// get_about.
void TestHttpsManager::unknownRequestKindIsRefused()
{
    LogCapture log;
    const Fetched fetched = fetch(static_cast<HttpMethod>(7), BackendApi::aboutPath());
    QVERIFY(fetched.delivered);
    QVERIFY(!fetched.body);
    QVERIFY(log.anyContains(QStringLiteral("请求方式错误")));
    QVERIFY2(!lastRequestTo(QStringLiteral("get_about")), "a request of an unknown kind was sent");
}

// A core application without a GUI is enough here, since sockets, timers and event loops need no
// GUI.
QTEST_GUILESS_MAIN(TestHttpsManager)
#include "tst_https_manager.moc"
