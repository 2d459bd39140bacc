// Committing one answer (judge, store the progress record, notify the screen) on a 2,000-question practice list
// with 1,500 stored answers, on the two paths a learner takes most:
//   next   a right answer with automatic next on (the default): the answer and the new position are stored
//   wrong  a wrong answer: the answer and the wrong-question list are stored, the learner stays
// Budget: under 1 ms median, p90 under 1.5 ms, on each path.
//
// The question records come from a small plain-HTTP stand-in for "questions_details" on loopback that makes a
// record for any id, so the list can be as long as the benchmark needs; fetching is not timed. The two paths are
// interleaved (one of each per round) so that a busy moment of the shared machine hits both alike. As a baseline
// the same run times one bare store write of a record of the same size.
//
//   bench_commit_answer [ROUNDS] [next|wrong|both]     (default 200 rounds, both paths)
//
// Under callgrind, count only the commit itself:
//   valgrind --tool=callgrind --collect-atstart=no bench_commit_answer 30 next
// (the timed commits switch collection on and off; instructions per commit = collected / rounds).
#include "model/Json.h"
#include "provider/ExamProvider.h"
#include "services/ExamServices.h"
#include "services/HttpsManager.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QHostAddress>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr int ListSize = 2000;
constexpr int StoredAnswers = 1500;
constexpr qint64 FirstId = 500000;

// A single-choice question whose right option is its id modulo 4.
Json questionRecord(qint64 id)
{
    Json record = Json::object();
    record["id"] = id;
    record["type"] = 1;
    record["title"] = "question " + std::to_string(id);
    record["testList"] = Json::array();
    for (const char* key : {"A", "B", "C", "D"})
        record["testList"].push_back(Json::object({{"key", key}, {"name", std::string("option ") + key}}));
    record["answer"] = Json::array({id % 4});
    record["analysis"] = "";
    record["image"] = "";
    return record;
}

// Answers every "questions_details" request with the records of the ids it names, then closes the connection.
class QuestionStub : public QObject
{
public:
    QuestionStub()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
                connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                    m_pending.remove(socket);
                    socket->deleteLater();
                });
            }
        });
    }

    bool listening() const { return m_server.isListening(); }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/computer/").arg(m_server.serverPort()); }

private:
    void read(QTcpSocket* socket)
    {
        QByteArray& pending = m_pending[socket];
        pending += socket->readAll();
        if (!pending.contains("\r\n\r\n"))
            return; // the stand-in only gets requests without a body
        const QList<QByteArray> requestLine = pending.left(pending.indexOf("\r\n")).split(' ');
        pending.clear();
        const QUrl target(QString::fromLatin1(requestLine.value(1)));
        const QStringList ids =
            QUrlQuery(target).queryItemValue(QStringLiteral("question"), QUrl::FullyDecoded).split(QLatin1Char(','));
        Json records = Json::array();
        QSet<qint64> seen;
        for (const QString& id : ids) {
            bool ok = false;
            const qint64 value = id.toLongLong(&ok);
            if (ok && !seen.contains(value)) {
                seen.insert(value);
                records.push_back(questionRecord(value));
            }
        }
        const QByteArray body =
            QByteArray::fromStdString(Json::object({{"code", 200}, {"message", "ok"}, {"data", records}}).dump());
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_pending;
};

// CPU time of this thread in milliseconds: on a shared machine wall time also counts the waits for a core.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

struct Summary
{
    double median = 0;
    double p90 = 0;
    double mean = 0;
};

Summary summarize(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    Summary summary;
    summary.median = samples[samples.size() / 2];
    summary.p90 = samples[samples.size() * 9 / 10];
    for (double sample : samples)
        summary.mean += sample;
    summary.mean /= static_cast<double>(samples.size());
    return summary;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = std::clamp(argc > 1 ? QByteArray(argv[1]).toInt() : 200, 10, (ListSize - StoredAnswers) / 2 - 1);
    const QByteArray mode = argc > 2 ? QByteArray(argv[2]) : QByteArray("both");
    const bool timeNext = mode != "wrong";
    const bool timeWrong = mode != "next";

    QTemporaryDir dir;
    QuestionStub stub;
    if (!dir.isValid() || !stub.listening() || !Storage::open(dir.path())) {
        std::fprintf(stderr, "cannot set up the store or the loopback stand-in\n");
        return 1;
    }
    HttpsManager::configure({stub.baseUrl(), QStringLiteral("qmvaz"), {}});

    Storage::setData(StoreKeys::Car, Json::object({{"id", 7}, {"name", "C1"}, {"pass", 90}}));
    Storage::setData(StoreKeys::Lang, "zh");
    Storage::setData(StoreKeys::Subject, 1);
    Storage::setData(StoreKeys::ExamType, "practice");
    Storage::setData(StoreKeys::ExamNixt, true); // the default: a right answer moves on by itself

    // The list, 1,500 stored answers on its first questions, a wrong-question list and a marked list.
    Json ids = Json::array();
    for (int i = 0; i < ListSize; ++i)
        ids.push_back(FirstId + i);
    ExamServices::setQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1, ids);
    Json record = *ExamServices::getQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1);
    Json answers = Json::object();
    QStringList wrong;
    for (int i = 0; i < StoredAnswers; ++i) {
        const bool right = i % 3 != 0;
        answers[std::to_string(FirstId + i)] = right;
        if (!right)
            wrong << QString::number(FirstId + i);
    }
    record["practice"]["list"] = JsonText::dump(answers);
    record["errorList"] = JsonText::fromQString(wrong.join(QLatin1Char(',')));
    record["collectList"] = JsonText::fromQString(wrong.mid(0, 100).join(QLatin1Char(',')));
    record["practice"]["current"] = StoredAnswers;
    ExamServices::updateQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1, record);
    const qsizetype recordBytes = Storage::rawText(QStringLiteral("C1zhoneContent")).toUtf8().size();

    ExamProvider exam;
    // A listener that reads what a question screen shows after each notification.
    int refreshed = 0;
    QObject screen;
    QObject::connect(&exam, &ExamProvider::changed, &screen, [&] {
        const Json& question = exam.currentQuestion();
        refreshed += static_cast<int>(question.value("selectList", Json::array()).size()) + exam.answerNum() +
                     exam.errorNum() + (exam.recordErrorFn() == QLatin1String("answer") ? 1 : 0);
    });
    exam.getDataExam(QStringLiteral("1"), QString());
    if (!waitUntil([&] { return !exam.loading() && !exam.fetching(); })) {
        std::fprintf(stderr, "the first window did not arrive\n");
        return 1;
    }

    // Brings the question at `position` on screen (not timed).
    const auto showQuestion = [&](int position) {
        if (exam.current() != position)
            exam.setCurrentIndex(4, position);
        return waitUntil([&] { return !exam.fetching() && !exam.loading(); }) && exam.current() == position &&
               !exam.currentQuestion().empty();
    };
    // Commits `key` on the question shown; wall and thread CPU time in milliseconds.
    const auto commit = [&](const char* key, bool timed, std::vector<double>& wall, std::vector<double>& cpu) {
        QElapsedTimer clock;
        clock.start();
        const double started = threadCpuMs();
        if (timed)
            CALLGRIND_TOGGLE_COLLECT;
        exam.selectClick(QString::fromLatin1(key));
        if (timed)
            CALLGRIND_TOGGLE_COLLECT;
        cpu.push_back(threadCpuMs() - started);
        wall.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    };

    static const char* const Keys[] = {"A", "B", "C", "D"};
    std::vector<double> nextWall, nextCpu, wrongWall, wrongCpu, writes, untimedWall, untimedCpu;
    int expectedAnswers = StoredAnswers;
    for (int i = 0; i < rounds; ++i) {
        const int position = StoredAnswers + 2 * i;
        if (!showQuestion(position)) {
            std::fprintf(stderr, "question %d did not arrive\n", position);
            return 1;
        }
        // The right answer: booked, and the next question comes on screen by itself.
        const qint64 rightId = FirstId + position;
        commit(Keys[rightId % 4], timeNext, timeNext ? nextWall : untimedWall, timeNext ? nextCpu : untimedCpu);
        ++expectedAnswers;
        if (exam.current() != position + 1) {
            std::fprintf(stderr, "a right answer did not move on (at %d, expected %d)\n", exam.current(), position + 1);
            return 1;
        }
        if (!showQuestion(position + 1)) {
            std::fprintf(stderr, "question %d did not arrive\n", position + 1);
            return 1;
        }
        // A wrong answer: booked, and the learner stays to read the verdict.
        const qint64 wrongId = FirstId + position + 1;
        commit(Keys[(wrongId + 1) % 4], timeWrong, timeWrong ? wrongWall : untimedWall,
               timeWrong ? wrongCpu : untimedCpu);
        ++expectedAnswers;
        if (exam.current() != position + 1) {
            std::fprintf(stderr, "a wrong answer moved on\n");
            return 1;
        }

        const Json stored = Storage::getData(QStringLiteral("C1zhoneContent"));
        QElapsedTimer clock;
        clock.start();
        Storage::setData(QStringLiteral("benchBaseline"), stored);
        writes.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }

    // What is stored is what was committed: every answer, and the position after the last right answer.
    const Json after = Storage::getData(QStringLiteral("C1zhoneContent"));
    const size_t booked = ExamServices::decodeAnswers(after["practice"]).size();
    if (booked != static_cast<size_t>(expectedAnswers)) {
        std::fprintf(stderr, "expected %d stored answers, found %zu\n", expectedAnswers, booked);
        return 1;
    }
    if (after["practice"]["current"] != StoredAnswers + 2 * rounds - 1) {
        std::fprintf(stderr, "stored position %s, expected %d\n", after["practice"]["current"].dump().c_str(),
                     StoredAnswers + 2 * rounds - 1);
        return 1;
    }

    const Summary write = summarize(writes);
    std::printf("commit one answer: %d questions, %d stored answers, record %lld bytes, %d rounds\n", ListSize,
                StoredAnswers, static_cast<long long>(recordBytes), rounds);
    bool met = true;
    const auto report = [&](const char* name, const std::vector<double>& wall, const std::vector<double>& cpu) {
        const Summary w = summarize(wall);
        const Summary c = summarize(cpu);
        std::printf("  %-6s wall median %.3f ms  p90 %.3f ms | thread CPU median %.3f ms  p90 %.3f ms\n", name,
                    w.median, w.p90, c.median, c.p90);
        met = met && w.median < 1.0 && w.p90 < 1.5;
    };
    if (timeNext)
        report("next", nextWall, nextCpu);
    if (timeWrong)
        report("wrong", wrongWall, wrongCpu);
    std::printf("  store write wall median %.3f ms  p90 %.3f ms  (baseline: one bare write of the record)\n",
                write.median, write.p90);
    std::printf("  budget 1 ms median, p90 1.5 ms: %s\n", met ? "met" : "MISSED");
    std::printf("  (screen refreshes read %d values)\n", refreshed);
    Storage::close();
    return met ? 0 : 2;
}
