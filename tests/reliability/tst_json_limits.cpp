// JSON nested without end and texts of megabytes, from the store or from a reply: refused or cut, never a crash
// and never a stall of the interface.
#include "model/CarItemModel.h"
#include "model/Json.h"
#include "model/ReplyJson.h"
#include "services/Storage.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {
// nestedArrays(3) gives "[[[]]]", and with closed false only "[[[", which is left unterminated.
QByteArray nestedArrays(int depth, bool closed = true)
{
    return QByteArray(depth, '[') + (closed ? QByteArray(depth, ']') : QByteArray());
}

// nestedObjects(2) gives {"a":{"a":1}}: depth objects wrapped around the number.
QByteArray nestedObjects(int depth)
{
    QByteArray text;
    for (int i = 0; i < depth; ++i)
        text += R"({"a":)";
    text += "1";
    text += QByteArray(depth, '}');
    return text;
}

// ignoreMessage both silences this warning and fails the row if the warning is not emitted.
const QRegularExpression DepthRefused(QStringLiteral("nested deeper than"));
} // namespace

class TestJsonLimits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nestingBeyondTheLimitIsMalformed_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("accepted");
        // A row with tooDeep true must be refused with the depth warning, not for bad syntax.
        QTest::addColumn<bool>("tooDeep"); // refused for its depth (logged), not for its syntax

        // A row at MaxDepth is accepted and a row at MaxDepth + 1 is refused, for lists and
        // objects alike.
        const int limit = JsonText::MaxDepth;
        QTest::newRow("lists at the limit") << nestedArrays(limit) << true << false;
        QTest::newRow("lists one deeper") << nestedArrays(limit + 1) << false << true;
        QTest::newRow("lists 100,000 deep") << nestedArrays(100000) << false << true;
        // Unclosed input is still refused for its depth, because the limit is reached before the
        // missing closers would count.
        QTest::newRow("lists 100,000 deep, never closed") << nestedArrays(100000, false) << false << true;
        QTest::newRow("objects at the limit") << nestedObjects(limit) << true << false;
        QTest::newRow("objects one deeper") << nestedObjects(limit + 1) << false << true;
        QTest::newRow("objects 100,000 deep") << nestedObjects(100000) << false << true;
        QTest::newRow("deep inside a reply's data")
            << QByteArray(R"({"code":200,"message":"success","data":)") + nestedArrays(100000) + "}" << false << true;
        // The outer object adds one level to limit arrays, which makes the whole thing limit + 1
        // deep.
        QTest::newRow("mixed, one deeper than the limit")
            << QByteArray(R"({"a":)") + nestedArrays(limit) + "}" << false << true;
        // Brackets inside texts are no nesting, also after escaped quotes and backslashes.
        QTest::newRow("brackets inside a text") << QByteArray("[\"") + QByteArray(100000, '[') + "\"]" << true << false;
        // The JSON is ["\"[[[[", "\\"]. The escaped quote does not end the first text, so its
        // brackets are no nesting, and the second text is one backslash.
        QTest::newRow("escaped quote, then brackets in the text")
            << QByteArray("[\"\\\"[[[[\", \"\\\\\"]") << true << false;
        // The escaped backslash leaves the closing quote real. The outer list plus limit arrays
        // then reaches limit + 1.
        QTest::newRow("backslash ends the text, brackets after it count")
            << QByteArray("[\"\\\\\",") + nestedArrays(limit) + "]" << false << true;
        // Each '[' becomes "[],", giving 100,001 empty lists inside one, so the depth is only 2.
        QTest::newRow("many shallow lists side by side")
            << QByteArray("[") + QByteArray(100000, '[').replace("[", "[],") + "[]]" << true << false;
    }

    void nestingBeyondTheLimitIsMalformed()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, accepted);
        QFETCH(bool, tooDeep);
        if (tooDeep)
            QTest::ignoreMessage(QtWarningMsg, DepthRefused);
        const std::optional<Json> value = JsonText::parse(text);
        QCOMPARE(value.has_value(), accepted);
        // dump writes compact JSON, so its size is the input's minus its spaces. Here the only
        // such space is the one after the comma in the escaped-quote row.
        if (value) // what is accepted can be walked, copied and written back
            QCOMPARE(JsonText::dump(Json(*value)).size(), size_t(text.size()) - size_t(text.count(' ')));
    }

    void deepReplyIsNoReply()
    {
        const QByteArray body = QByteArray(R"({"code":200,"message":"success","data":)") + nestedArrays(100000) + "}";
        QTest::ignoreMessage(QtWarningMsg, DepthRefused);
        QVERIFY(!ReplyJson::decode(body));
    }

    void deepStoredValueReadsAsAbsent()
    {
        QTemporaryDir dir;
        QVERIFY(Storage::open(dir.path()));
        // Writing through SQL directly, without Storage::setData, puts the deep text into the
        // store as it is.
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("kelvatra-store")));
        query.prepare(QStringLiteral("INSERT INTO store (key, value) VALUES ('car', ?)"));
        query.addBindValue(QString::fromLatin1(nestedArrays(100000)));
        QVERIFY(query.exec());
        // Two warnings are expected: the depth refusal, then the store's report that the value for
        // car is not JSON.
        QTest::ignoreMessage(QtWarningMsg, DepthRefused);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("car.*not JSON")));
        QVERIFY(Storage::getData(QStringLiteral("car")).is_null());
        // The rest of the store is untouched and can be written.
        QVERIFY(Storage::setData(QStringLiteral("lang"), "zh"));
        QCOMPARE(Storage::getData(QStringLiteral("lang")), Json("zh"));
        Storage::close();
    }

    void longTextsAreCutForDisplay_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("shown");
        const int limit = int(JsonText::MaxDisplayLength);
        // Two rows use this pair to test cutting at a surrogate boundary.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
        QTest::newRow("short") << QStringLiteral("C1") << 2;
        QTest::newRow("at the limit") << QString(limit, u'x') << limit;
        QTest::newRow("one more") << QString(limit + 1, u'x') << limit;
        // 5 × 1024 × 1024 UTF-16 units, cut down to limit.
        QTest::newRow("5 MB") << QString(5 * 1024 * 1024, u'ئ') << limit;
        // The high surrogate sits at index limit − 1. Keeping it would split the pair, so the cut
        // drops it and returns limit − 1.
        QTest::newRow("pair across the limit") << QString(limit - 1, u'x') + emoji + u'y' << limit - 1;
        // The pair fills indexes limit − 2 and limit − 1, so it fits whole; only the 'y' is
        // dropped, leaving limit.
        QTest::newRow("pair ending at the limit") << QString(limit - 2, u'x') + emoji + u'y' << limit;
    }

    void longTextsAreCutForDisplay()
    {
        QFETCH(QString, text);
        QFETCH(int, shown);
        const QString cut = JsonText::cutForDisplay(text);
        QCOMPARE(cut.size(), shown);
        QVERIFY(text.startsWith(cut));
        QVERIFY(!cut.back().isHighSurrogate());

        // The same cut where screens take their texts: record fields and texts read straight from JSON.
        const Json value{{"title", text.toStdString()}};
        // displayTextAt cuts the same way as cutForDisplay, while stringAt returns the full text.
        QCOMPARE(JsonText::displayTextAt(value, "title"), cut);
        QCOMPARE(JsonText::stringAt(value, "title"), text); // data (id lists, keys) is never cut

        // Only the long uy_title is cut; the short zh_title comes through as it is.
        const Json item{{"id", 7}, {"name", "C1"}, {"uy_title", text.toStdString()}, {"zh_title", "小型汽车"}};
        const std::optional<CarItemModel> record = CarItemModel::fromJson(item);
        QVERIFY(record);
        QCOMPARE(record->uyTitle.value_or(QString()), cut);
        QCOMPARE(record->zhTitle.value_or(QString()), QStringLiteral("小型汽车"));
        // A cut record writes itself back and reads back the same.
        QCOMPARE(CarItemModel::fromJson(record->toJson()), record);
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestJsonLimits)
#include "tst_json_limits.moc"
