// The home data (licence types, the chosen one, practice positions) and the QR-code login with its countdown and
// poll, against the sample backend with the small test content; time runs on a hand-driven clock.
#include "EngineTestSupport.h"

#include "BackendProcess.h"
#include "ManualTimerSource.h"
#include "provider/HomeProvider.h"
#include "provider/UserProvider.h"
#include "services/DeviceInfoServices.h"
#include "services/HttpsManager.h"
#include "services/UserServices.h"

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>

using namespace engine_test;
using namespace std::chrono_literals;
using kelvatra::test::BackendProcess;

// Each test slot gets a fresh store in a new temporary directory (init, cleanup) and a reset
// backend. The backend process is started once, in initTestCase, and serves every test.
class TestHomeLogin : public QObject
{
    Q_OBJECT

private:
    // Started once for the whole class. The exact request lists compared below rely on its reset()
    // between tests and on its record of requested targets.
    BackendProcess m_backend{BackendProcess::fixtureOptions()};
    // Created in init and deleted in cleanup only after Storage::close, so the store is closed
    // before QTemporaryDir removes its directory.
    QTemporaryDir* m_dir = nullptr;

    // The targets the backend saw for `endpoint`, as path plus query, for example
    // "/computer/home?lang=1&car", in the order they arrived.
    QStringList targets(const QString& endpoint) { return m_backend.requestedTargets(endpoint); }

    // Moves the clock a second at a time and lets each poll's request end before the next second: in real time
    // the polls are 5 s apart, while a jump of many seconds would fire several at once, and the client joins a
    // request for the same address that is still on its way instead of sending it again.
    static void advance(ManualTimerSource& clock, std::chrono::milliseconds span)
    {
        const auto step = std::chrono::milliseconds(1000);
        for (auto moved = std::chrono::milliseconds(0); moved < span; moved += step) {
            // The min keeps the last step short when `span` is not whole seconds. For example,
            // 2500 ms moves by 1000, 1000, then 500.
            clock.advance(std::min(step, span - moved));
            // Waits up to 10 s for every request to end. A failure returns from this helper only,
            // and marks the calling test failed.
            QVERIFY(QTest::qWaitFor([] { return HttpsManager::pendingCount() == 0; }, 10000));
        }
    }

    Json homeReply(const QString& query)
    {
        // Asks the backend directly for the answer the provider would get, so a test can compare
        // stored data with it. An unparsable body gives a null Json.
        return JsonText::parse(m_backend.api("GET", QStringLiteral("home?") + query).body).value_or(Json());
    }

    static void removeKey(const QString& key)
    {
        // The connection name must be the one Storage opened its database under, or this query
        // would run against no database.
        QSqlQuery query(QSqlDatabase::database(QStringLiteral("kelvatra-store")));
        query.prepare(QStringLiteral("DELETE FROM store WHERE key = ?"));
        query.addBindValue(key);
        QVERIFY(query.exec());
    }

    // A practice list of licence type `car` at `current` for `subject`.
    static void storePracticePosition(const QString& car, int subject, int current)
    {
        // Ten questions in the practice list. Only `current` differs between the records the tests
        // store.
        Json record = ExamServices::newRecord();
        record["practice"] = json(R"({"data":[1,2,3,4,5,6,7,8,9,10],"list":"","current":0})");
        record["practice"]["current"] = current;
        // The key is built from the licence type's name, "uy" and the subject, so each (car,
        // subject) pair gets its own record.
        Storage::setData(ExamServices::questionsKey(car, QStringLiteral("uy"), subject), record);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure here fails initTestCase, so no test slot runs against a missing backend. The
        // backend's error text is shown.
        QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString()));
        // Points the client at this backend with its auth value and CA file. The call is static
        // and made once, so every provider created in the tests uses it.
        HttpsManager::configure(
            {m_backend.baseUrl().toString(), QString::fromLatin1(m_backend.authValue()), m_backend.caFile()});
    }

    void init()
    {
        m_dir = new QTemporaryDir();
        QVERIFY(Storage::open(m_dir->path()));
        // Failing here stops the test before any provider is made, rather than letting earlier
        // requests or faults leak in.
        QVERIFY(m_backend.reset());
    }

    void cleanup()
    {
        Storage::close();
        delete m_dir;
    }

    // --- home data ---

    void firstRunStoresTheFirstLicenceTypeAsReceived()
    {
        HomeProvider home;
        QVERIFY(!home.hasHomeData());
        QSignalSpy loaded(&home, &HomeProvider::homeDataLoaded);
        QVERIFY(runAndWait([&](auto done) { home.getHomeData(done); }));
        // With no stored language or choice, lang=1 and a bare `car` are sent. Compare the next
        // test, where a stored "zh" and id 21 give lang=2&car=21.
        QCOMPARE(targets(QStringLiteral("home")), QStringList{QStringLiteral("/computer/home?lang=1&car")});
        const Json first = homeReply(QStringLiteral("lang=1&car"))["data"]["car"][0];
        QVERIFY(first.is_object());
        // Compares the raw stored text, not parsed values, so the first licence type must be
        // stored exactly as its JSON dump.
        QCOMPARE(Storage::rawText(StoreKeys::Car), QString::fromStdString(first.dump()));
        QCOMPARE(home.carMap(), first);
        // In the small test content the first type is C1, there are two types with A1 second, and
        // one licence entry.
        QCOMPARE(home.carModel().name.value_or(QString()), QStringLiteral("C1"));
        QVERIFY(home.hasHomeData());
        QCOMPARE(home.carList().size(), 2);
        QCOMPARE(home.licenseList().size(), 1);
        QCOMPARE(home.carList().at(1).name.value_or(QString()), QStringLiteral("A1"));
        QCOMPARE(loaded.size(), 1);
        // No practice records were stored, so both positions read as 0.
        QCOMPARE(home.oneCurrent(), 0);
        QCOMPARE(home.fourCurrent(), 0);
    }

    void storedChoiceAndLanguageAreSent()
    {
        Storage::setData(StoreKeys::Lang, "zh");
        // "extra" is not a field the answer would supply. Finding the stored value unchanged
        // afterwards shows the stored choice is sent, not overwritten by the reply.
        const Json chosen = json(R"({"id":21,"name":"TAXI","pass":80,"extra":"kept"})");
        Storage::setData(StoreKeys::Car, chosen);
        HomeProvider home;
        QVERIFY(runAndWait([&](auto done) { home.getHomeData(done); }));
        QCOMPARE(targets(QStringLiteral("home")), QStringList{QStringLiteral("/computer/home?lang=2&car=21")});
        QCOMPARE(Storage::getData(StoreKeys::Car), chosen);
        QCOMPARE(home.carModel().name.value_or(QString()), QStringLiteral("TAXI"));
        QCOMPARE(home.carModel().pass.value_or(0), qint64(80));
    }

    void refusedHomeAnswerChangesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("value");
        // The second column is only a code or status number for the first two rows. The other
        // fault kinds take 0.
        QTest::newRow("code 500") << "code" << 500;
        QTest::newRow("status 500") << "status" << 500;
        QTest::newRow("wrong types") << "wrong-types" << 0;
        QTest::newRow("truncated") << "truncated" << 0;
        QTest::newRow("nested 100,000 deep") << "deep-nesting" << 0;
    }

    void refusedHomeAnswerChangesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(int, value);
        QVERIFY(m_backend.setFault(QStringLiteral("home"), kind, value));
        HomeProvider home;
        QSignalSpy changed(&home, &HomeProvider::changed);
        QVERIFY(runAndWait([&](auto done) { home.getHomeData(done); }));
        // Only the failure state is announced, once: the screens say so and offer a retry.
        QCOMPARE(changed.size(), 1);
        QVERIFY(home.homeFailed());
        QVERIFY(!home.hasHomeData());
        QVERIFY(home.carList().isEmpty());
        // A refused first answer stores no licence type at all.
        QVERIFY(Storage::getData(StoreKeys::Car).is_null());
    }

    void choosingALicenceTypeStoresItAndReadsItsPositions()
    {
        // The exam type selects whose stored positions are read. Switching to "simplify" at the
        // end makes subject 1 read 0.
        Storage::setData(StoreKeys::ExamType, "practice");
        // Subject 1 at 5 and subject 4 at 7 should come back as oneCurrent and fourCurrent for C1.
        storePracticePosition(QStringLiteral("C1"), 1, 5);
        storePracticePosition(QStringLiteral("C1"), 4, 7);
        HomeProvider home;
        QVERIFY(runAndWait([&](auto done) { home.getHomeData(done); }));
        QCOMPARE(home.oneCurrent(), 5);
        QCOMPARE(home.fourCurrent(), 7);

        const CarItemModel a1 = home.carList().at(1);
        QSignalSpy changed(&home, &HomeProvider::changed);
        // setCarType only changes the choice in memory and emits changed() once. The store still
        // holds C1 until saveCarType.
        home.setCarType(a1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(Storage::getData(StoreKeys::Car)["name"], Json("C1")); // nothing stored yet
        QStringList keys;
        for (auto it = home.carMap().begin(); it != home.carMap().end(); ++it)
            keys << QString::fromStdString(it.key());
        // The chosen map must carry exactly these twelve keys in this order, so field order is
        // part of what is checked.
        QCOMPARE(keys, (QStringList{"id", "cate", "image", "uy_title", "zh_title", "name", "type", "pass",
                                    "uy_one_simplify", "zh_one_simplify", "uy_four_simplify", "zh_four_simplify"}));

        // Saving stores the chosen model's JSON and asks for home data again with its id, car=8
        // for A1.
        QVERIFY(runAndWait([&](auto done) { home.saveCarType(done); }));
        QCOMPARE(Storage::getData(StoreKeys::Car), a1.toJson());
        QCOMPARE(home.carModel().name.value_or(QString()), QStringLiteral("A1"));
        QCOMPARE(targets(QStringLiteral("home")).last(), QStringLiteral("/computer/home?lang=1&car=8"));
        // A1 has no stored practice records, so both positions drop to 0. Choosing C1 again reads
        // 5 and 7 back.
        QCOMPARE(home.oneCurrent(), 0);
        QCOMPARE(home.fourCurrent(), 0);

        home.setCarType(home.carList().at(0));
        QVERIFY(runAndWait([&](auto done) { home.saveCarType(done); }));
        QCOMPARE(home.oneCurrent(), 5);
        QCOMPARE(home.fourCurrent(), 7);

        // The positions are those of the exam type in use.
        Storage::setData(StoreKeys::ExamType, "simplify");
        QVERIFY(runAndWait([&](auto done) { home.getHomeData(done); }));
        QCOMPARE(home.oneCurrent(), 0);
    }

    void choiceMadeWhileTheFirstAnswerIsOnItsWayIsKept()
    {
        HomeProvider home;
        // Holds back the home answer, so the first request is still on its way while the choice
        // below is made and saved.
        QVERIFY(m_backend.setFault(QStringLiteral("home"), QStringLiteral("delay"), 400, 1));
        bool firstDone = false;
        // Not waited on here. Its completion is checked only after the save has finished.
        home.getHomeData([&] { firstDone = true; });
        CarItemModel a1;
        a1.id = 8;
        a1.name = QStringLiteral("A1");
        a1.pass = 90;
        home.setCarType(a1);
        QVERIFY(runAndWait([&](auto done) { home.saveCarType(done); }));
        QTRY_VERIFY_WITH_TIMEOUT(firstDone, 20000);
        // The late first answer must not replace the choice saved meanwhile: the store and the
        // model both still say A1.
        QCOMPARE(Storage::getData(StoreKeys::Car)["name"], Json("A1"));
        QCOMPARE(home.carModel().name.value_or(QString()), QStringLiteral("A1"));
    }

    void sideMenuEntry()
    {
        HomeProvider home;
        // The values checked are 1 before any subject is set and 6 after setSubject(5), with
        // changed() emitted once.
        QCOMPARE(home.menuIndex(), 1);
        QSignalSpy changed(&home, &HomeProvider::changed);
        home.setSubject(5);
        QCOMPARE(home.menuIndex(), 6);
        QCOMPARE(changed.size(), 1);
    }

    // --- login ---

    void scannedCodeLogsInAndClosesTheDialog()
    {
        ManualTimerSource clock;
        UserProvider user;
        // Must be set before getLoginCode, so the countdown and the poll timers are created on the
        // hand-driven clock.
        user.setTimerSource(&clock);
        QVERIFY(runAndWait([&](auto done) { user.getLoginCode(done); }));
        const QString sign = DeviceInfoServices::machineSign();
        QCOMPARE(targets(QStringLiteral("login_qrcode")),
                 QStringList{QStringLiteral("/computer/login_qrcode?sign=") + sign});
        QVERIFY(user.loginCode().startsWith(QStringLiteral("https://127.0.0.1:")));
        // The picture is valid for 120 s, UserProvider::LoginSeconds.
        QCOMPARE(user.loginSeconds(), 120);

        advance(clock, 10s);
        QCOMPARE(user.loginSeconds(), 110);
        // Polls fire every 5 s, so 10 s gives two, at 5 and 10 s.
        QTRY_COMPARE(targets(QStringLiteral("login_user_qrcode")).size(), 2);
        QVERIFY(!UserServices::userInfoState());

        // Marks this machine's sign as scanned. The poll at 15 s then finds the login.
        QVERIFY(m_backend.scan(sign));
        // The spies are made before the advance that fires the succeeding poll, or its signals
        // would be missed.
        QSignalSpy closeDialog(&user, &UserProvider::loginDialogCloseRequested);
        QSignalSpy loggedIn(&user, &UserProvider::loggedIn);
        advance(clock, 5s);
        QTRY_COMPARE(loggedIn.size(), 1);
        QCOMPARE(closeDialog.size(), 1);
        QCOMPARE(user.loginCode(), QString());
        QCOMPARE(user.loginSeconds(), 0);
        QVERIFY(!user.pollRunning());
        // A login stops both the countdown and the poll, leaving no timer on the clock.
        QCOMPARE(clock.activeCount(), 0);
        const Json expected = JsonText::parse(m_backend.api("GET", QStringLiteral("user_info?sign=") + sign).body)
                                  .value_or(Json())["data"];
        QCOMPARE(Storage::rawText(StoreKeys::UserInfo), QString::fromStdString(expected.dump()));
        QCOMPARE(user.userModel().sign.value_or(QString()), sign);
        QVERIFY(user.userModel().nickname.has_value());
        advance(clock, 60s);
        // Another minute brings no further poll: the count stays at the three sent before the
        // login.
        QCOMPARE(targets(QStringLiteral("login_user_qrcode")).size(), 3);
        QCOMPARE(user.loginSeconds(), 0);
    }

    void pollEndsOneFiringAfterThePictureExpires()
    {
        ManualTimerSource clock;
        UserProvider user;
        user.setTimerSource(&clock);
        QVERIFY(runAndWait([&](auto done) { user.getLoginCode(done); }));
        advance(clock, 119s);
        QCOMPARE(user.loginSeconds(), 1);
        // Polls at 5, 10, …, 115 s make 23.
        QTRY_COMPARE(targets(QStringLiteral("login_user_qrcode")).size(), 23);
        advance(clock, 1s);
        QCOMPARE(user.loginSeconds(), 0);
        advance(clock, 60s);
        QCOMPARE(user.loginSeconds(), 0);
        QVERIFY(!user.pollRunning());
        QCOMPARE(clock.activeCount(), 0);
        // The poll's last firing is at 120 s, as the picture expires, making 24. Nothing fires in
        // the minute after.
        QTRY_COMPARE(targets(QStringLiteral("login_user_qrcode")).size(), 24);
        QTRY_COMPARE(HttpsManager::pendingCount(), 0);
        // Rechecked once every request has ended, so a late extra poll would show here.
        QCOMPARE(targets(QStringLiteral("login_user_qrcode")).size(), 24);
    }

    void refreshReplacesTheRunningCountdownAndPoll()
    {
        ManualTimerSource clock;
        UserProvider user;
        user.setTimerSource(&clock);
        QVERIFY(runAndWait([&](auto done) { user.getLoginCode(done); }));
        advance(clock, 12s);
        QCOMPARE(user.loginSeconds(), 108);
        // A second code while the first is running restarts the countdown at 120. Exactly two
        // timers stay active, the new countdown and poll, so the old ones were dropped.
        QVERIFY(runAndWait([&](auto done) { user.getLoginCode(done); }));
        QCOMPARE(user.loginSeconds(), 120);
        QCOMPARE(clock.activeCount(), 2);
        advance(clock, 1s);
        QCOMPARE(user.loginSeconds(), 119);
        // Still the two polls sent before the refresh. The old poll would have fired 3 s after the
        // refresh.
        QTRY_COMPARE(targets(QStringLiteral("login_user_qrcode")).size(), 2);
        advance(clock, 4s); // the new poll's first firing, 5 s after the refresh; the old one is gone
        // Only one more target arrives in these 4 s, the new poll's, so the old poll's 15 s firing
        // never happened.
        QTRY_COMPARE(targets(QStringLiteral("login_user_qrcode")).size(), 3);
        QTRY_COMPARE(HttpsManager::pendingCount(), 0);
        QCOMPARE(targets(QStringLiteral("login_user_qrcode")).size(), 3);
    }

    // Without a picture (refused, or no answer at all) there is no code to show and nothing to poll for: the code
    // is cleared, the failure is reported (changed() tells the dialog), no timer runs and no poll is sent. A later
    // picture starts over.
    void noPictureMeansNoCodeAndNoPoll_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("earlierPicture");
        // Each row pairs the fault put on login_qrcode with whether a picture was first got and
        // let expire.
        QTest::newRow("refused") << "code" << false;
        QTest::newRow("no answer") << "status" << false;
        QTest::newRow("refused refresh of an expired picture") << "code" << true;
        QTest::newRow("unanswered refresh of an expired picture") << "status" << true;
    }

    void noPictureMeansNoCodeAndNoPoll()
    {
        QFETCH(QString, fault);
        QFETCH(bool, earlierPicture);
        ManualTimerSource clock;
        UserProvider user;
        user.setTimerSource(&clock);
        if (earlierPicture) {
            QVERIFY(runAndWait([&](auto done) { user.getLoginCode(done); }));
            QVERIFY(!user.loginCode().isEmpty());
            // One jump past the 120 s expiry. Only the end state matters here, not the polls in
            // between.
            clock.advance(130s);
            QTRY_VERIFY(!user.pollRunning());
            QTRY_COMPARE(HttpsManager::pendingCount(), 0); // the last poll's answer is in
        }
        // Clears the recorded requests so the emptiness check below sees only what follows the
        // failure.
        QVERIFY(m_backend.clearRequests());
        QVERIFY(m_backend.setFault(QStringLiteral("login_qrcode"), fault, 500));
        QSignalSpy changed(&user, &UserProvider::changed);
        QVERIFY(runAndWait([&](auto done) { user.getLoginCode(done); }));
        QCOMPARE(changed.size(), 1);
        QVERIFY(user.loginCodeFailed());
        QCOMPARE(user.loginCode(), QString());
        QCOMPARE(user.loginSeconds(), 0);
        QVERIFY(!user.pollRunning());
        QCOMPARE(clock.activeCount(), 0);
        // Even after 30 s of clock time and a short real wait, no poll has been sent.
        clock.advance(30s);
        QTest::qWait(200);
        QVERIFY(targets(QStringLiteral("login_user_qrcode")).isEmpty());

        // The next try gets a picture: the failure is over, countdown and poll run again.
        QVERIFY(m_backend.clearFaults());
        QVERIFY(runAndWait([&](auto done) { user.getLoginCode(done); }));
        QVERIFY(!user.loginCodeFailed());
        QVERIFY(!user.loginCode().isEmpty());
        QCOMPARE(user.loginSeconds(), UserProvider::LoginSeconds);
        QVERIFY(user.pollRunning());
        // The first poll of the new picture fires 5 s after it arrives.
        clock.advance(5s);
        QTRY_COMPARE(targets(QStringLiteral("login_user_qrcode")).size(), 1);
    }

    void userInfoWhileLoggedOutSendsNothing()
    {
        // No user info is stored, so getUserInfo sends no request. It still calls done and emits
        // changed() once.
        UserProvider user;
        QSignalSpy changed(&user, &UserProvider::changed);
        QVERIFY(runAndWait([&](auto done) { user.getUserInfo(done); }));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(HttpsManager::pendingCount(), 0);
        QVERIFY(targets(QStringLiteral("user_info")).isEmpty());
    }

    void userInfoRefreshKeepsOrEndsTheLogin_data()
    {
        QTest::addColumn<bool>("scanned");
        QTest::addColumn<QString>("fault"); // empty: none
        QTest::addColumn<bool>("loggedIn");
        // loggedIn is the expected login state afterwards. notified is whether changed() was
        // emitted at all.
        QTest::addColumn<bool>("notified");
        QTest::newRow("accepted") << true << "" << true << true;
        QTest::newRow("refused") << false << "" << false << true;
        QTest::newRow("no answer keeps the login") << true << "status" << true << false;
        QTest::newRow("unreadable answer keeps the login") << true << "truncated" << true << false;
    }

    void userInfoRefreshKeepsOrEndsTheLogin()
    {
        QFETCH(bool, scanned);
        QFETCH(QString, fault);
        QFETCH(bool, loggedIn);
        QFETCH(bool, notified);
        const Json old = json(R"({"id":1,"nickname":"old"})");
        // A stored user record makes the provider count as logged in and send one user_info
        // request with the machine sign.
        Storage::setData(StoreKeys::UserInfo, old);
        Storage::setData(StoreKeys::Lang, "zh"); // untouched by a logout
        const QString sign = DeviceInfoServices::machineSign();
        if (scanned)
            QVERIFY(m_backend.scan(sign));
        if (!fault.isEmpty())
            QVERIFY(m_backend.setFault(QStringLiteral("user_info"), fault, 500));
        UserProvider user;
        QSignalSpy changed(&user, &UserProvider::changed);
        QVERIFY(runAndWait([&](auto done) { user.getUserInfo(done); }));
        QCOMPARE(targets(QStringLiteral("user_info")), QStringList{QStringLiteral("/computer/user_info?sign=") + sign});
        QCOMPARE(UserServices::userInfoState(), loggedIn);
        // Only an answer that was read, accepted or refused, is announced. A missing or unreadable
        // answer emits nothing and keeps the login.
        QCOMPARE(!changed.isEmpty(), notified);
        QCOMPARE(Storage::getData(StoreKeys::Lang), Json("zh"));
        // When accepted, the stored record is replaced by the backend's, which carries the sign.
        // When the answer failed, the old record stays as it was.
        if (scanned && fault.isEmpty()) {
            QCOMPARE(Storage::getData(StoreKeys::UserInfo)["sign"], Json(sign.toStdString()));
            QCOMPARE(user.userModel().sign.value_or(QString()), sign);
        } else if (loggedIn) {
            QCOMPARE(Storage::getData(StoreKeys::UserInfo), old);
        }
    }
};

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestHomeLogin)
#include "tst_home_login.moc"
