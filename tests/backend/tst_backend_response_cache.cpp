// The kept reply texts of the sample backend: bounded by bytes, least recently used first out.

#include "ResponseCache.h"

#include <QTest>

using kelvatra::backend::ResponseCache;

class TestBackendResponseCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysTellEndpointsAndParametersApart()
    {
        QVERIFY(ResponseCache::key(QStringLiteral("home"), QStringLiteral("lang=1")) !=
                ResponseCache::key(QStringLiteral("home"), QStringLiteral("lang=2")));
        QVERIFY(ResponseCache::key(QStringLiteral("movie"), QString()) !=
                ResponseCache::key(QStringLiteral("skill"), QString()));
    }

    void staysWithinItsBytesDroppingTheLeastRecentlyUsed()
    {
        // Each entry costs its text plus its key (UTF-16): about 1 KiB here, so three fit in 3.5 KiB.
        ResponseCache cache(3584);
        const QByteArray text(1000, 'x');
        cache.insert(QStringLiteral("a"), text + 'a');
        cache.insert(QStringLiteral("b"), text + 'b');
        cache.insert(QStringLiteral("c"), text + 'c');
        QCOMPARE(cache.count(), 3);
        QCOMPARE(cache.find(QStringLiteral("a")), std::optional<QByteArray>(text + 'a')); // a is used again
        cache.insert(QStringLiteral("d"), text + 'd');
        QVERIFY(cache.bytes() <= 3584);
        QVERIFY(!cache.find(QStringLiteral("b")).has_value()); // least recently used
        QVERIFY(cache.find(QStringLiteral("a")).has_value());
        QVERIFY(cache.find(QStringLiteral("c")).has_value());
        QCOMPARE(cache.find(QStringLiteral("d")), std::optional<QByteArray>(text + 'd'));
    }

    void aTextLargerThanTheBudgetIsNotKept()
    {
        ResponseCache cache(1024);
        cache.insert(QStringLiteral("small"), QByteArray(100, 's'));
        cache.insert(QStringLiteral("large"), QByteArray(4096, 'l'));
        QVERIFY(!cache.find(QStringLiteral("large")).has_value());
        QCOMPARE(cache.find(QStringLiteral("small")), std::optional<QByteArray>(QByteArray(100, 's')));
    }

    void aKeptTextIsNotChangedThroughACopy()
    {
        ResponseCache cache;
        cache.insert(QStringLiteral("home"), QByteArrayLiteral(R"({"code":200})"));
        QByteArray bent = *cache.find(QStringLiteral("home"));
        bent.chop(3); // what a "truncated" fault does to the reply it sends
        QCOMPARE(cache.find(QStringLiteral("home")), std::optional<QByteArray>(QByteArrayLiteral(R"({"code":200})")));
    }
};

QTEST_GUILESS_MAIN(TestBackendResponseCache)
#include "tst_backend_response_cache.moc"
