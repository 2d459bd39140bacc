// The backend's request log on its own: it keeps the latest requests in order, never more than its bound, however
// long the backend runs, and what it reports for each request.
#include "RequestLog.h"

#include <QTest>

using kelvatra::backend::HttpRequest;
using kelvatra::backend::RequestLog;

namespace {
// Builds request number n with target /computer/home?n=n and a body of n mod 7 bytes. A form
// content type is added only when asked.
HttpRequest request(int number, bool withType = false)
{
    HttpRequest r;
    r.method = "GET";
    r.target = "/computer/home?n=" + QByteArray::number(number);
    if (withType)
        r.headers.insert("content-type", "application/x-www-form-urlencoded");
    r.body = QByteArray(number % 7, 'x');
    return r;
}
} // namespace

class TestBackendRequestLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Counts below the bound, equal to it, one past it, and past it twice plus 17, so the oldest
    // entries are dropped across more than one full turn.
    void keepsTheLatestInOrder_data()
    {
        QTest::addColumn<int>("sent");
        QTest::newRow("a few") << 3;
        QTest::newRow("exactly the bound") << int(RequestLog::kMaxEntries);
        QTest::newRow("one more than the bound") << int(RequestLog::kMaxEntries) + 1;
        QTest::newRow("wrapped more than once") << int(RequestLog::kMaxEntries) * 2 + 17;
    }

    void keepsTheLatestInOrder()
    {
        QFETCH(int, sent);
        RequestLog log;
        for (int i = 1; i <= sent; ++i)
            log.add(request(i), QStringLiteral("home"), true, i % 2 == 0);
        // Only the latest min(sent, bound) requests remain. With sent = 2·bound + 17, kept is the
        // bound and the first kept request is number bound + 18.
        const int kept = std::min(sent, int(RequestLog::kMaxEntries));
        QCOMPARE(int(log.size()), kept);
        const auto entries = log.entries();
        QCOMPARE(int(entries.size()), kept);
        const int first = sent - kept + 1;
        for (int i = 0; i < kept; ++i) {
            const std::string expected = "/computer/home?n=" + std::to_string(first + i);
            // Each kept entry's target must be consecutive, oldest first. A mismatch reports the
            // index and both targets.
            if (entries[size_t(i)]["target"] != expected)
                QFAIL(qPrintable(QStringLiteral("entry %1 is %2, expected %3")
                                     .arg(i)
                                     .arg(QString::fromStdString(entries[size_t(i)]["target"].dump()))
                                     .arg(QString::fromStdString(expected))));
        }
        // The last entry must carry the last request's values: authorized when its number is even,
        // and a body of number mod 7 bytes.
        QCOMPARE(entries.back()["authorized"], sent % 2 == 0);
        QCOMPARE(entries.back()["body_length"], sent % 7);
    }

    void reportsEachRequest()
    {
        RequestLog log;
        log.add(request(1, true), QStringLiteral("questions_details"), false, false);
        const auto entry = log.entries().at(0);
        QCOMPARE(entry["method"], "GET");
        QCOMPARE(entry["endpoint"], "questions_details");
        QCOMPARE(entry["content_type"], "application/x-www-form-urlencoded");
        // A request without a Range header is reported with a null range.
        QVERIFY(entry["range"].is_null());
        QCOMPARE(entry["authorization_present"], false);
        QCOMPARE(entry["authorized"], false);
        // The keys in the order clients have always read them.
        std::vector<std::string> keys;
        // The JSON object is walked in its stored order, so the entry must keep its keys in
        // exactly this sequence.
        for (auto it = entry.begin(); it != entry.end(); ++it)
            keys.push_back(it.key());
        QCOMPARE(keys,
                 (std::vector<std::string>{"method", "target", "endpoint", "content_type", "authorization_present",
                                           "authorized", "body_length", "range", "elapsed_ms"}));
    }

    void clearStartsAfresh()
    {
        RequestLog log;
        for (int i = 1; i <= int(RequestLog::kMaxEntries) + 5; ++i)
            log.add(request(i), QStringLiteral("home"), true, true);
        // After clear, following an overflow, the log is empty. The next request lands at index 0.
        log.clear();
        QCOMPARE(int(log.size()), 0);
        QVERIFY(log.entries().empty());
        log.add(request(42), QStringLiteral("home"), true, true);
        QCOMPARE(log.entries().at(0)["target"], "/computer/home?n=42");
    }
};

QTEST_GUILESS_MAIN(TestBackendRequestLog)
#include "tst_backend_request_log.moc"
