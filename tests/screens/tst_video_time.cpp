// The time texts of the player's control bar: the position unpadded, the duration as h:mm:ss.
#include "pages/video/VideoTimeText.h"

#include <QTest>

#include <optional>

// Lets std::optional<qint64> serve as a QTest data column, which QFETCH needs for the duration
// rows, including the empty one.
Q_DECLARE_METATYPE(std::optional<qint64>)

class TestVideoTime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each part of the position is printed without zero padding, and hours appear only from 3600 s
    // on. For example, 3725 s is 1 h, 2 min, 5 s, which gives 1:2:5.
    void position_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << qint64(0) << "0:0";
        QTest::newRow("seconds only") << qint64(9) << "0:9";
        QTest::newRow("65 s, no padding") << qint64(65) << "1:5";
        QTest::newRow("ten minutes") << qint64(600) << "10:0";
        QTest::newRow("59:59, still minutes") << qint64(59 * 60 + 59) << "59:59";
        QTest::newRow("exactly 60 minutes") << qint64(3600) << "1:0:0";
        QTest::newRow("3725 s") << qint64(3725) << "1:2:5";
        QTest::newRow("over ten hours") << qint64(10 * 3600 + 59 * 60 + 1) << "10:59:1";
        QTest::newRow("negative reads as the start") << qint64(-4) << "0:0";
    }
    void position()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(VideoTimeText::positionText(seconds), text);
    }

    // The duration always shows hours, with minutes and seconds padded to two digits. For example,
    // 200 s is 3 min 20 s, which gives 0:03:20. A missing, zero or negative value prints as
    // 0:00:00.
    void duration_data()
    {
        QTest::addColumn<std::optional<qint64>>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing") << std::optional<qint64>() << "0:00:00";
        QTest::newRow("zero") << std::optional<qint64>(0) << "0:00:00";
        QTest::newRow("200 s") << std::optional<qint64>(200) << "0:03:20";
        QTest::newRow("59:59") << std::optional<qint64>(3599) << "0:59:59";
        QTest::newRow("an hour") << std::optional<qint64>(3600) << "1:00:00";
        QTest::newRow("hours are not padded") << std::optional<qint64>(12 * 3600 + 5) << "12:00:05";
        QTest::newRow("negative") << std::optional<qint64>(-1) << "0:00:00";
    }
    void duration()
    {
        QFETCH(std::optional<qint64>, seconds);
        QFETCH(QString, text);
        QCOMPARE(VideoTimeText::durationText(seconds), text);
    }
};

// Runs the rows without creating an application object, since the tests only call the two text
// functions.
QTEST_APPLESS_MAIN(TestVideoTime)
#include "tst_video_time.moc"
