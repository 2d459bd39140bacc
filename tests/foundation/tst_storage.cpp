/*
 * Tests the Storage key-value store, an SQLite table named store reached through the connection
 * named kelvatra-store. Values go in as JSON and must come back both as exact compact text and as
 * equal JSON; absent or undecodable text reads as null. Every test runs between init, which opens
 * an empty store in a fresh temporary folder, and cleanup, which closes it and removes the folder,
 * so no value passes from one test to the next. The tests also cover the change stamp, the
 * services that read stored values, UTF-16 databases made elsewhere, restarts, a killed writer and
 * closing with an owner. Each test that closes the store opens m_dir again before it ends.
 */
#include "services/CommonServices.h"
#include "services/Storage.h"
#include "services/UserServices.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

class TestStorage : public QObject
{
    Q_OBJECT

private:
    // Owned from init to cleanup; deleting it removes the folder together with the database file
    // inside it.
    QTemporaryDir* m_dir = nullptr;

    // Writes raw text under a key, as a hand edit or an older version of the program would.
    void writeRaw(const QString& key, const QString& text)
    {
        // Uses the store's own named connection, so the row lands in the very file Storage reads,
        // without going through setData; it only works while the store is open, that is after
        // init.
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("kelvatra-store")));
        // INSERT OR REPLACE overwrites whatever row the key already has, so a test can replace a
        // value setData wrote earlier.
        query.prepare(QStringLiteral("INSERT OR REPLACE INTO store (key, value) VALUES (?, ?)"));
        query.addBindValue(key);
        query.addBindValue(text);
        // In a void helper QVERIFY only returns from the helper; the failure is recorded, but the
        // calling test carries on.
        QVERIFY(query.exec());
    }

private Q_SLOTS:
    void init()
    {
        m_dir = new QTemporaryDir();
        // Each test starts from an empty store in a folder of its own.
        QVERIFY(Storage::open(m_dir->path()));
    }

    void cleanup()
    {
        // Closed first so the database file is no longer in use when the folder is removed.
        Storage::close();
        delete m_dir;
    }

    // Each expected text equals its input, so the stored text is the compact dump with keys left
    // in their given order; sorted keys would fail the object rows.
    void valuesAreStoredAsJsonText_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("jsonText");
        QTest::addColumn<QString>("expectedRaw");
        QTest::newRow("string keeps its quotes") << "examType"
                                                 << R"("practice")"
                                                 << R"("practice")";
        QTest::newRow("language word") << "lang"
                                       << R"("zh")"
                                       << R"("zh")";
        QTest::newRow("boolean") << "examNixt"
                                 << "true"
                                 << "true";
        QTest::newRow("integer") << "subject"
                                 << "4"
                                 << "4";
        // Sorted, these keys would read cate, id, image, name; the expected text keeps id first.
        QTest::newRow("object keeps key order") << "car"
                                                << R"({"id":7,"cate":"x","image":"","name":"C1"})"
                                                << R"({"id":7,"cate":"x","image":"","name":"C1"})";
        // The inner object keeps "b" before "a", so the order rule also holds for objects nested
        // in arrays.
        QTest::newRow("array") << "C1zhoneexamSubmit"
                               << R"([{"b":1,"a":2}])"
                               << R"([{"b":1,"a":2}])";
    }

    void valuesAreStoredAsJsonText()
    {
        QFETCH(QString, key);
        QFETCH(QString, jsonText);
        QFETCH(QString, expectedRaw);
        // Every data row holds valid JSON, so parse yields a value to dereference.
        const Json value = *JsonText::parse(jsonText.toUtf8());
        QVERIFY(Storage::setData(key, value));
        // rawText returns the stored text unchanged, so this pins the exact characters, not only
        // an equal value; the next line checks that decoding gives the value back.
        QCOMPARE(Storage::rawText(key), expectedRaw);
        QCOMPARE(Storage::getData(key), value);
    }

    // An unwritten key gives null, the same result that undecodable text gives in the next test.
    void absentKeyReadsAsNull() { QVERIFY(Storage::getData(QStringLiteral("never-written")).is_null()); }

    void undecodableTextReadsAsAbsent()
    {
        // Written around setData: text that opens an object and never closes it.
        writeRaw(QStringLiteral("car"), QStringLiteral("{not json"));
        // Must be set before the read that logs; the test is marked failed if no warning matching
        // "not JSON" arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not JSON")));
        QVERIFY(Storage::getData(QStringLiteral("car")).is_null());
    }

    // Large values are decoded once and kept; a change by anyone is still read.
    void largeValuesFollowEveryChange()
    {
        // 100 * 1024 = 102400 characters each, so every value here counts as large.
        const std::string first(100 * 1024, 'a');
        const std::string second(100 * 1024, 'b');
        QVERIFY(Storage::setData(QStringLiteral("car"), Json{{"uy_title", first}}));
        QCOMPARE(Storage::getData(QStringLiteral("car")), (Json{{"uy_title", first}}));
        // A second read must return the same value as the first.
        QCOMPARE(Storage::getData(QStringLiteral("car")), (Json{{"uy_title", first}}));
        // A new value written through setData must replace whatever was kept from the first.
        QVERIFY(Storage::setData(QStringLiteral("car"), Json{{"uy_title", second}}));
        QCOMPARE(Storage::getData(QStringLiteral("car")), (Json{{"uy_title", second}}));
        // A write from another writer. Its dump has exactly the length of the earlier one
        // ({"zh_title": against {"uy_title":), so seeing it proves the read looks at more than
        // length.
        writeRaw(QStringLiteral("car"), QString::fromStdString(Json{{"zh_title", first}}.dump()));
        QCOMPARE(Storage::getData(QStringLiteral("car")), (Json{{"zh_title", first}}));
        // A broken large text: "{" followed by 102400 'x'.
        writeRaw(QStringLiteral("car"), QStringLiteral("{") + QString(100 * 1024, u'x'));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not JSON")));
        QVERIFY(Storage::getData(QStringLiteral("car")).is_null());
        // Still null on the second read; only one warning is expected as ignored.
        QVERIFY(Storage::getData(QStringLiteral("car")).is_null()); // said once
        // A valid text written after a broken one must decode again.
        writeRaw(QStringLiteral("car"), QStringLiteral("{\"id\":3}"));
        QCOMPARE(Storage::getData(QStringLiteral("car")), (Json{{"id", 3}}));
    }

    // setData results go unchecked here; only the readers' reaction to the stored shape is tested.
    void wrongShapeValuesAreNotTrusted()
    {
        // A user record that is not an object is nobody logged in; a language that is not a string is Uyghur.
        Storage::setData(QStringLiteral("userInfo"), "someone");
        // A plain string under userInfo counts as nobody logged in.
        QVERIFY(!UserServices::userInfoState());
        Storage::setData(QStringLiteral("lang"), Json::array({"zh"}));
        // An array under lang gives 1, the same index as "uy" or no value in the language test
        // below.
        QCOMPARE(CommonServices::langIndex(), 1);
        Storage::setData(QStringLiteral("userInfo"), Json{{"id", 1}});
        // An object with an id does count as logged in, so the shape alone decides.
        QVERIFY(UserServices::userInfoState());
    }

    void removeDataDeletesOnlyUserInfo()
    {
        Storage::setData(QStringLiteral("userInfo"), Json{{"id", 1}});
        Storage::setData(QStringLiteral("lang"), "zh");
        Storage::setData(QStringLiteral("car"), Json{{"id", 3}});
        // Afterwards only userInfo is gone; lang and car keep their values.
        Storage::removeData();
        QVERIFY(Storage::getData(QStringLiteral("userInfo")).is_null());
        QCOMPARE(Storage::getData(QStringLiteral("lang")), Json("zh"));
        QCOMPARE(Storage::getData(QStringLiteral("car")), (Json{{"id", 3}}));
    }

    void langIndexFollowsTheStoredLanguage_data()
    {
        // For an empty entry the test writes nothing, so lang stays absent.
        QTest::addColumn<QString>("stored"); // empty: absent
        QTest::addColumn<int>("index");
        // Only "zh" gives 2; "uy", any other word and no value all give 1.
        QTest::newRow("absent") << QString() << 1;
        QTest::newRow("zh") << "zh" << 2;
        QTest::newRow("uy") << "uy" << 1;
        QTest::newRow("other") << "en" << 1;
    }

    void langIndexFollowsTheStoredLanguage()
    {
        QFETCH(QString, stored);
        QFETCH(int, index);
        // std::string stores a JSON string value, the same shape "zh" has elsewhere.
        if (!stored.isEmpty())
            Storage::setData(QStringLiteral("lang"), stored.toStdString());
        QCOMPARE(CommonServices::langIndex(), index);
    }

    // Non-ASCII text in both scripts, as the learner's records carry it: stored byte for byte as UTF-8 text (the
    // column keeps the type TEXT), read back the same way through every reader.
    void textIsStoredAsGivenInUtf8()
    {
        const std::string text = R"({"title":"قاتناش بەلگىسى 交通标志","n":[1,2]})";
        // setText stores the given text as it is, where setData stores a dump; the next line
        // checks it byte for byte.
        QVERIFY(Storage::setText(QStringLiteral("car"), text));
        QCOMPARE(Storage::rawUtf8(QStringLiteral("car")), QByteArray::fromStdString(text));
        QCOMPARE(Storage::rawText(QStringLiteral("car")), QString::fromStdString(text));
        QCOMPARE(Storage::getData(QStringLiteral("car")), *JsonText::parse(text));
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("kelvatra-store")));
        // Asked through SQL so the check sees the column as SQLite holds it, not as Storage
        // decodes it.
        QVERIFY(query.exec(QStringLiteral("SELECT typeof(value), length(value) FROM store WHERE key = 'car'")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("text"));
        // SQLite's length() counts characters and QString::size counts UTF-16 units; they agree
        // here because every character of this text fits in one unit.
        QCOMPARE(query.value(1).toInt(), QString::fromStdString(text).size()); // characters, not bytes
    }

    // A store another program created in a UTF-16 encoding: the same text must come back, stored as text of the
    // same characters, in this opening and the next (bytes handed to SQLite as UTF-8 would be misread there).
    void utf16StoresKeepTheirText_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::newRow("UTF-16le") << "UTF-16le";
        QTest::newRow("UTF-16be") << "UTF-16be";
    }

    void utf16StoresKeepTheirText()
    {
        QFETCH(QString, encoding);
        // Closed so the loop below can open the other folder through Storage.
        Storage::close();
        // Lives to the end of the test, longer than both openings in the loop.
        QTemporaryDir other;
        {
            // A connection of its own, so its name does not clash with the one Storage uses.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
            db.setDatabaseName(other.filePath(QStringLiteral("kelvatra.sqlite")));
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("PRAGMA encoding='%1'").arg(encoding)));
            QVERIFY(
                query.exec(QStringLiteral("CREATE TABLE store (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)")));
            // The value the other program wrote: the JSON string "uy".
            QVERIFY(query.exec(QStringLiteral("INSERT INTO store VALUES ('lang', '\"uy\"')")));
            db.close();
        }
        // Called after the block has destroyed the QSqlDatabase and QSqlQuery; while they exist Qt
        // warns that the connection is still in use.
        QSqlDatabase::removeDatabase(QStringLiteral("maker"));

        const std::string text = R"({"title":"قاتناش بەلگىسى 交通标志"})";
        // Opening 0 writes car and checks it; opening 1 only reads, so the text must survive
        // reopening a UTF-16 file.
        for (int opening = 0; opening < 2; ++opening) {
            QVERIFY(Storage::open(other.path()));
            QCOMPARE(Storage::getData(QStringLiteral("lang")), Json("uy"));
            if (opening == 0)
                QVERIFY(Storage::setText(QStringLiteral("car"), text));
            QCOMPARE(Storage::rawUtf8(QStringLiteral("car")), QByteArray::fromStdString(text));
            QCOMPARE(Storage::getData(QStringLiteral("car")), *JsonText::parse(text));
            QSqlQuery query(QSqlDatabase::database(QStringLiteral("kelvatra-store")));
            QVERIFY(query.exec(QStringLiteral("SELECT typeof(value), value FROM store WHERE key = 'car'")));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), QStringLiteral("text"));
            QCOMPARE(query.value(1).toString(), QString::fromStdString(text));
            Storage::close();
        }
        // The test's own store is opened again, as the remaining tests and cleanup expect.
        QVERIFY(Storage::open(m_dir->path()));
    }

    void changeStampMovesWithEveryWrite_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("changes");
        QTest::newRow("reads only") << "read" << false;
        QTest::newRow("a write of this process") << "own" << true;
        // A write of an unchanged value must still move the stamp, so the stamp follows writes,
        // not differences in value.
        QTest::newRow("the same value written again") << "same" << true;
        QTest::newRow("a write of another key") << "otherKey" << true;
        QTest::newRow("a write of another connection") << "otherConnection" << true;
    }

    void changeStampMovesWithEveryWrite()
    {
        QFETCH(QString, what);
        QFETCH(bool, changes);
        // A committed write exists before the first stamp is taken.
        QVERIFY(Storage::setData(QStringLiteral("lang"), "zh"));
        const Storage::ChangeStamp before = Storage::changeStamp();
        QVERIFY(before.valid());
        QCOMPARE(Storage::changeStamp(), before); // asking twice is no change
        if (what == QLatin1String("read")) {
            QCOMPARE(Storage::getData(QStringLiteral("lang")), Json("zh"));
            QCOMPARE(Storage::rawUtf8(QStringLiteral("lang")), QByteArray(R"("zh")"));
        } else if (what == QLatin1String("own")) {
            QVERIFY(Storage::setData(QStringLiteral("lang"), "uy"));
        } else if (what == QLatin1String("same")) {
            QVERIFY(Storage::setData(QStringLiteral("lang"), "zh"));
        } else if (what == QLatin1String("otherKey")) {
            QVERIFY(Storage::setData(QStringLiteral("subject"), 4));
        } else {
            // Another program (or a second copy of this one) with its own connection to the same file.
            {
                QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
                // The file of the store that is open, so the second connection writes the same
                // database.
                other.setDatabaseName(Storage::filePath());
                QVERIFY(other.open());
                QSqlQuery query(other);
                // A write Storage did not make itself, which its stamp must still notice.
                QVERIFY(query.exec(QStringLiteral("UPDATE store SET value = '\"uy\"' WHERE key = 'lang'")));
                other.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        }
        QCOMPARE(Storage::changeStamp() != before, changes);
    }

    void changeStampIsInvalidWhileClosed()
    {
        Storage::close();
        // A closed store gives an invalid stamp; reopening makes it valid again.
        QVERIFY(!Storage::changeStamp().valid());
        QVERIFY(Storage::open(m_dir->path()));
        QVERIFY(Storage::changeStamp().valid());
    }

    void valuesSurviveARestart()
    {
        // The write result goes unchecked; the read after reopening proves it.
        Storage::setData(QStringLiteral("lang"), "zh");
        Storage::close();
        QVERIFY(Storage::open(m_dir->path()));
        QCOMPARE(Storage::getData(QStringLiteral("lang")), Json("zh"));
    }

    void committedValuesSurviveAKill()
    {
        QProcess killer;
        // STORE_KILLER is a helper program given this test's store folder while this process still
        // has it open.
        killer.start(QStringLiteral(STORE_KILLER), {m_dir->path()});
        QVERIFY(killer.waitForFinished(20000));
        // The helper must end by crashing, not by a normal exit.
        QCOMPARE(killer.exitStatus(), QProcess::CrashExit);
        // Closed and reopened so the values are read back from the file.
        Storage::close();
        QVERIFY(Storage::open(m_dir->path()));
        QCOMPARE(Storage::getData(QStringLiteral("examType")), Json("simplify"));
        QCOMPARE(Storage::getData(QStringLiteral("C1zhoneContent")), (Json{{"collectList", "1,2"}, {"errorList", ""}}));
    }

    void storeClosesWithItsOwnerAfterTheChildrenBefore()
    {
        // A child made before the hand-over may write on its way out (as a screen may) and its value is kept; one
        // made after it goes only once the store is closed.
        class WritesWhenDeleted : public QObject
        {
        public:
            // On destruction it records whether the store was still open, then writes true under
            // its key.
            WritesWhenDeleted(QObject* parent, const char* key, bool* storeWasOpen)
                : QObject(parent), m_key(key), m_storeWasOpen(storeWasOpen)
            {
            }
            Q_DISABLE_COPY_MOVE(WritesWhenDeleted)
            ~WritesWhenDeleted() override
            {
                *m_storeWasOpen = Storage::isOpen();
                Storage::setData(QString::fromLatin1(m_key), true);
            }

        private:
            // Points at a string literal, which lives for the whole run.
            const char* m_key;
            bool* m_storeWasOpen;
        };
        bool openForEarly = false;
        // Starts true, so the check below passes only if the destructor ran and recorded a closed
        // store.
        bool openForLate = true;
        {
            // Destroyed at the end of the block, deleting its children in the order they were
            // added.
            QObject owner;
            new WritesWhenDeleted(&owner, "early", &openForEarly);
            Storage::closeWithOwner(&owner);
            new WritesWhenDeleted(&owner, "late", &openForLate);
            // Handing the store to the owner does not close it yet.
            QVERIFY(Storage::isOpen());
        }
        QVERIFY(!Storage::isOpen());
        QVERIFY(openForEarly);
        // The late child found the store already closed when it was deleted.
        QVERIFY(!openForLate);
        QVERIFY(Storage::open(m_dir->path()));
        // The early child's write, made during its deletion, is in the file.
        QCOMPARE(Storage::getData(QStringLiteral("early")), Json(true));
    }
};

// A QCoreApplication is enough, as nothing here needs widgets.
QTEST_GUILESS_MAIN(TestStorage)
#include "tst_storage.moc"
