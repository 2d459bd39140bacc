// Request signing and the machine identity it is made from.
#include "model/Json.h"
#include "services/DeviceInfoServices.h"
#include "services/MachineIdentity.h"
#include "services/SignServices.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"

#include <QCryptographicHash>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

// Every test slot runs between init and cleanup, so each case starts from an empty store in a
// folder of its own. Storage is reached only through static calls, which is why the folder is held
// here and deleted only after the store is closed.
class TestMachineSign : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void signsSortedKeysAndValues_data();
    void signsSortedKeysAndValues();
    void describesTheMachineWithTwentyFiveKeys();
    void identifiersSurviveARestart();
    void deviceIdComesFromTheMachineNotTheDataFolder();
    void withoutAMachineIdTheStoredOneIsUsed();
    void damagedStoredIdentifierIsReplacedOnce();

private:
    // Builds a new device description on each call, so comparing two calls shows that neither
    // identifier is made up afresh per call.
    static std::pair<QString, QString> identifiers();
    // Held by pointer so that init can make a new folder for each case and cleanup can delete it
    // after the store is closed.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestMachineSign::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // A fresh store per case means a device id saved by one case can never be read by the next.
    QVERIFY(Storage::open(m_dir->path()));
}

void TestMachineSign::cleanup()
{
    // The store is closed first so that its files are no longer open when the folder is removed.
    Storage::close();
    m_dir.reset();
}

std::pair<QString, QString> TestMachineSign::identifiers()
{
    const Json info = DeviceInfoServices::getWindowsDeviceInfo();
    return {JsonText::stringAt(info, "productId"), JsonText::stringAt(info, "deviceId")};
}

void TestMachineSign::signsSortedKeysAndValues_data()
{
    // Each row pairs a JSON object with the hex digest its signature must have.
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QString>("digest");

    // The digests are MD5 of the text given in each row's name.
    QTest::newRow("deviceIdBproductIdA") << QByteArray(R"({"productId": "A", "deviceId": "B"})")
                                         << "77a72549b3024a97f469943ce80ab0ec";
    // With no keys the joined text is empty, so the digest is that of zero bytes.
    QTest::newRow("(empty text)") << QByteArray("{}") << "d41d8cd98f00b204e9800998ecf8427e";
    // The keys sort to a, b, c and give "a" "1" "b" "null" "c" "2.5": a number keeps its decimal
    // form and null is written as the word.
    QTest::newRow("a1bnullc2.5: numbers in decimal, null as null")
        << QByteArray(R"({"c": 2.5, "b": null, "a": 1})") << "7f96841c498db0a00e2cba55ae7c656a";
    // Ordering is by code unit and ignores no case, so "B" (0x42) comes before "a" (0x61), which
    // gives "Bxa1".
    QTest::newRow("Bxa1: upper case sorts first")
        << QByteArray(R"({"a": 1, "B": "x"})") << "b18894a4b1c81bf1ff2726c2d329a9a0";
    // "zh" sorts before the Cyrillic key, the empty value adds nothing, and the joined text is
    // hashed as UTF-8.
    QTest::newRow("zh中文ключ: UTF-8 of the whole text")
        << QByteArray(R"({"ключ": "", "zh": "中文"})") << "1afc188067754808513959730e1adba2";
    // U+1F600 is the surrogate pair D83D DE00: by UTF-16 code unit it sorts before U+FF5E.
    QTest::newRow("😀x～y: UTF-16 code-unit order")
        << QByteArray(R"({"～": "y", "😀": "x"})") << "b616f73ff56d4d3fa1e6e914c48e2597";
    // String values go in as bare text, while booleans, arrays and objects go in as compact JSON,
    // as in f[1,2] and g{"k":"v"}.
    QTest::newRow(R"(dtrueefalsef[1,2]g{"k":"v"}: other values as JSON)")
        << QByteArray(R"({"g": {"k": "v"}, "f": [1, 2], "e": false, "d": true})") << "a185b8dd6c81173230342e7ea5af618e";
}

void TestMachineSign::signsSortedKeysAndValues()
{
    QFETCH(QByteArray, params);
    QFETCH(QString, digest);
    // The text must parse before it is signed. getSign takes the parsed object, and the "B" row
    // shows that keys are signed in sorted order, not as written.
    const auto json = JsonText::parse(params);
    QVERIFY(json);
    QCOMPARE(SignServices::getSign(*json), digest);
}

void TestMachineSign::describesTheMachineWithTwentyFiveKeys()
{
    const Json info = DeviceInfoServices::getWindowsDeviceInfo();
    // Values under these keys must be JSON integers. digitalProductId and installDate have their
    // own checks below, and every other key must hold a string.
    const QStringList integers = {QStringLiteral("numberOfCores"),    QStringLiteral("systemMemoryInMegabytes"),
                                  QStringLiteral("majorVersion"),     QStringLiteral("minorVersion"),
                                  QStringLiteral("buildNumber"),      QStringLiteral("platformId"),
                                  QStringLiteral("servicePackMajor"), QStringLiteral("servicePackMinor"),
                                  QStringLiteral("suitMask"),         QStringLiteral("productType"),
                                  QStringLiteral("reserved")};
    // The comparison below checks both the exact twenty-five keys and the order in which iterating
    // the description yields them.
    const QStringList expectedKeys = {QStringLiteral("numberOfCores"),
                                      QStringLiteral("computerName"),
                                      QStringLiteral("systemMemoryInMegabytes"),
                                      QStringLiteral("userName"),
                                      QStringLiteral("majorVersion"),
                                      QStringLiteral("minorVersion"),
                                      QStringLiteral("buildNumber"),
                                      QStringLiteral("platformId"),
                                      QStringLiteral("csdVersion"),
                                      QStringLiteral("servicePackMajor"),
                                      QStringLiteral("servicePackMinor"),
                                      QStringLiteral("suitMask"),
                                      QStringLiteral("productType"),
                                      QStringLiteral("reserved"),
                                      QStringLiteral("buildLab"),
                                      QStringLiteral("buildLabEx"),
                                      QStringLiteral("digitalProductId"),
                                      QStringLiteral("displayVersion"),
                                      QStringLiteral("editionId"),
                                      QStringLiteral("installDate"),
                                      QStringLiteral("productId"),
                                      QStringLiteral("productName"),
                                      QStringLiteral("registeredOwner"),
                                      QStringLiteral("releaseId"),
                                      QStringLiteral("deviceId")};

    QStringList keys;
    for (auto it = info.begin(); it != info.end(); ++it) {
        const QString key = JsonText::toQString(it.key());
        keys.append(key);
        if (integers.contains(key))
            QVERIFY2(it->is_number_integer(), qPrintable(key));
        else if (key == QStringLiteral("digitalProductId"))
            QVERIFY(it->is_array());
        else if (key == QStringLiteral("installDate"))
            QVERIFY(it->is_null() || it->is_string());
        else
            QVERIFY2(it->is_string(), qPrintable(key));
    }
    QCOMPARE(keys, expectedKeys);
    // Only these two counts must be positive; the other integer fields are checked for type alone.
    QVERIFY(JsonText::intAt(info, "numberOfCores") > 0);
    QVERIFY(JsonText::intAt(info, "systemMemoryInMegabytes") > 0);
    QVERIFY(!JsonText::stringAt(info, "productId").isEmpty());
    QVERIFY(!JsonText::stringAt(info, "deviceId").isEmpty());
}

void TestMachineSign::identifiersSurviveARestart()
{
    const auto first = identifiers();
    QCOMPARE(identifiers(), first);
    // By the rule above, the sign is the digest of "deviceId" + id + "productId" + id, built from
    // the same two identifiers.
    const QString sign = DeviceInfoServices::machineSign();
    QCOMPARE(sign, DeviceInfoServices::machineSign());
    QCOMPARE(sign, SignServices::getSign(Json{{"productId", JsonText::fromQString(first.first)},
                                              {"deviceId", JsonText::fromQString(first.second)}}));

    // The next run: the same store folder opened again.
    Storage::close();
    // After the same folder is opened again, both identifiers and the sign must be unchanged.
    QVERIFY(Storage::open(m_dir->path()));
    QCOMPARE(identifiers(), first);
    QCOMPARE(DeviceInfoServices::machineSign(), sign);
}

void TestMachineSign::deviceIdComesFromTheMachineNotTheDataFolder()
{
    const QByteArray machine = QSysInfo::machineUniqueId();
    // QSysInfo::machineUniqueId may return nothing; that path is covered by
    // withoutAMachineIdTheStoredOneIsUsed.
    if (machine.isEmpty())
        QSKIP("this system has no machine id");
    const auto here = identifiers();
    // The device id must parse as a UUID, and it must equal what deviceIdFor derives from the
    // machine id.
    QVERIFY(!QUuid::fromString(here.second).isNull());
    QCOMPARE(here.second, MachineIdentity::deviceIdFor(machine));
    // The raw machine id is never sent.
    QVERIFY(!here.second.contains(QString::fromLatin1(machine), Qt::CaseInsensitive));
    // The reverse check: the UUID with its dashes removed must not occur inside the raw id, so it
    // is not the raw id merely reformatted.
    QVERIFY(!QString::fromLatin1(machine).contains(QString(here.second).remove(u'-'), Qt::CaseInsensitive));
    // Nothing of the machine identity is kept in the store.
    QVERIFY(Storage::getData(StoreKeys::DeviceId).is_null());

    // Another data folder (or a reset store) is the same machine: the signature stays.
    const QString sign = DeviceInfoServices::machineSign();
    QTemporaryDir other;
    // The store is switched to an empty folder. Since nothing was saved, the identifiers and the
    // sign still come from the machine id alone.
    QVERIFY(Storage::open(other.path()));
    QCOMPARE(identifiers(), identifiers());
    QCOMPARE(identifiers().second, MachineIdentity::deviceIdFor(machine));
    QCOMPARE(DeviceInfoServices::machineSign(), sign);
}

void TestMachineSign::withoutAMachineIdTheStoredOneIsUsed()
{
    // With an empty machine id, deviceIdFor makes a UUID and saves it under DeviceId, as the next
    // check confirms.
    const QString stored = MachineIdentity::deviceIdFor(QByteArray());
    QVERIFY(!QUuid::fromString(stored).isNull());
    QCOMPARE(Storage::getData(StoreKeys::DeviceId), Json(JsonText::fromQString(stored)));
    // Input that is only whitespace counts as no machine id, so the saved UUID is returned rather
    // than a new one.
    QCOMPARE(MachineIdentity::deviceIdFor(QByteArray("  \n")), stored);

    // Two machines with different ids differ; one machine id gives one device id.
    QVERIFY(MachineIdentity::deviceIdFor("0123456789abcdef0123456789abcdef") !=
            MachineIdentity::deviceIdFor("fedcba9876543210fedcba9876543210"));
    // A trailing newline on the machine id does not change the device id it gives.
    QCOMPARE(MachineIdentity::deviceIdFor("0123456789abcdef0123456789abcdef"),
             MachineIdentity::deviceIdFor("0123456789abcdef0123456789abcdef\n"));

    // Without a machine id, another installation of the program (an empty store) is another machine.
    QTemporaryDir other;
    QVERIFY(Storage::open(other.path()));
    // The new folder's store holds no saved id, so a new UUID is made and differs from the first.
    QVERIFY(MachineIdentity::deviceIdFor(QByteArray()) != stored);
}

void TestMachineSign::damagedStoredIdentifierIsReplacedOnce()
{
    // An integer is saved where a UUID string is expected.
    QVERIFY(Storage::setData(StoreKeys::DeviceId, 42));
    // The unusable value is replaced by a fresh UUID, and the next call returns that same UUID, so
    // the replacement is saved rather than made again on each call.
    const QString repaired = MachineIdentity::deviceIdFor(QByteArray());
    QVERIFY(!QUuid::fromString(repaired).isNull());
    QCOMPARE(MachineIdentity::deviceIdFor(QByteArray()), repaired);
}

// Runs the slots under a QCoreApplication, since nothing here needs a GUI.
QTEST_GUILESS_MAIN(TestMachineSign)
#include "tst_machine_sign.moc"
