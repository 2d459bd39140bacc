// Committing one answer (judge, store the progress record, notify the screen) on a 2,000-question practice list
// with 1,500 stored answers. Budget: under 2 ms median.
//
// The question records come from a small plain-HTTP stand-in for "questions_details" on loopback that makes a
// record for any id, so the list can be as long as the benchmark needs; fetching is not timed. As a baseline the
// same run times one bare store write of a record of the same size.
//
//   bench_commit_answer [ITERATIONS]     (default 300)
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
    const int iterations = std::clamp(argc > 1 ? QByteArray(argv[1]).toInt() : 300, 10, ListSize - StoredAnswers);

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
    Storage::setData(StoreKeys::ExamNixt, false); // the learner stays on the question: only the commit is timed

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

    std::vector<double> commits;
    std::vector<double> commitsCpu;
    std::vector<double> writes;
    static const char* const Keys[] = {"A", "B", "C", "D"};
    for (int i = 0; i < iterations; ++i) {
        const int position = StoredAnswers + i;
        if (exam.current() != position) {
            exam.setCurrentIndex(4, position);
            if (!waitUntil([&] { return !exam.fetching(); }) || exam.current() != position ||
                exam.currentQuestion().empty()) {
                std::fprintf(stderr, "question %d did not arrive\n", position);
                return 1;
            }
        }
        // Right and wrong answers alternate, so the wrong-question list changes too.
        const qint64 id = FirstId + position;
        const char* key = Keys[i % 2 == 0 ? id % 4 : (id + 1) % 4];

        QElapsedTimer clock;
        clock.start();
        const double cpu = threadCpuMs();
        exam.selectClick(QString::fromLatin1(key));
        commitsCpu.push_back(threadCpuMs() - cpu);
        commits.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);

        const Json stored = Storage::getData(QStringLiteral("C1zhoneContent"));
        clock.restart();
        Storage::setData(QStringLiteral("benchBaseline"), stored);
        writes.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }

    const Json after = Storage::getData(QStringLiteral("C1zhoneContent"));
    const size_t booked = ExamServices::decodeAnswers(after["practice"]).size();
    if (booked != static_cast<size_t>(StoredAnswers + iterations)) {
        std::fprintf(stderr, "expected %d stored answers, found %zu\n", StoredAnswers + iterations, booked);
        return 1;
    }

    // Where the time of one commit goes: the steps of booking an answer, one by one, on the same record.
    std::vector<double> raws, parses, decodes, encodes, dumps, stores;
    for (int i = 0; i < 50; ++i) {
        double t = threadCpuMs();
        const QByteArray raw = Storage::rawText(QStringLiteral("C1zhoneContent")).toUtf8();
        raws.push_back(threadCpuMs() - t);
        t = threadCpuMs();
        Json current = *JsonText::parse(raw);
        parses.push_back(threadCpuMs() - t);
        t = threadCpuMs();
        AnswerList list = ExamServices::answersOf(current["practice"]);
        list.set(std::to_string(FirstId + i), true);
        decodes.push_back(threadCpuMs() - t);
        t = threadCpuMs();
        current["practice"]["list"] = list.toText();
        encodes.push_back(threadCpuMs() - t);
        t = threadCpuMs();
        const std::string text = JsonText::dump(current);
        dumps.push_back(threadCpuMs() - t);
        t = threadCpuMs();
        ExamServices::updateQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1, current);
        stores.push_back(threadCpuMs() - t);
    }

    const Summary commit = summarize(commits);
    const Summary commitCpu = summarize(commitsCpu);
    const Summary write = summarize(writes);
    std::printf("commit one answer: %d questions, %d stored answers, record %lld bytes, %d commits\n", ListSize,
                StoredAnswers, static_cast<long long>(recordBytes), iterations);
    std::printf("  commit       median %.3f ms  p90 %.3f ms  mean %.3f ms  (wall)\n", commit.median, commit.p90,
                commit.mean);
    std::printf("  commit       median %.3f ms  p90 %.3f ms  mean %.3f ms  (CPU time of the thread)\n",
                commitCpu.median, commitCpu.p90, commitCpu.mean);
    std::printf("  store write  median %.3f ms  p90 %.3f ms  mean %.3f ms  (baseline: one bare write)\n", write.median,
                write.p90, write.mean);
    std::printf("  ratio commit/baseline (median) %.2f\n", commit.median / write.median);
    std::printf("  steps (CPU median): read text %.3f, parse record %.3f, decode answers %.3f, encode answers %.3f, "
                "record to text %.3f, store record %.3f ms\n",
                summarize(raws).median, summarize(parses).median, summarize(decodes).median, summarize(encodes).median,
                summarize(dumps).median, summarize(stores).median);
    std::printf("  budget 2 ms median: %s\n", commit.median < 2.0 ? "met" : "MISSED");
    std::printf("  (screen refreshes read %d values)\n", refreshed);
    Storage::close();
    return commit.median < 2.0 ? 0 : 2;
}
