// The store as a hostile or unlucky machine leaves it: every case is started the way the program starts (store
// opened, then the root), answered in, and started a second time.
//
// Questions of the test content (tests/fixtures/backend-content): 110001 right option C, 110002 true/false
// right "A", 110004 right option A.
#include "ReadOnlyFolder.h"

#include "BackendProcess.h"
#include "l10n/AppLocalizations.h"
#include "main/MyApp.h"
#include "provider/ExamProvider.h"
#include "provider/HomeProvider.h"
#include "provider/LanguageProvider.h"
#include "provider/ProviderRegistry.h"
#include "provider/SettingsProvider.h"
#include "router/Router.h"
#include "services/ExamServices.h"
#include "services/HttpsManager.h"
#include "services/Storage.h"
#include "services/StoreKeys.h"
#include "widgets/Scale.h"
#include "widgets/StoreNotice.h"
#include "widgets/WindowShell.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using kelvatra::test::BackendProcess;

namespace {
const QString StoreFile = QStringLiteral("kelvatra.sqlite");
const QString ProgressKey = QStringLiteral("C1zhoneContent");

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray randomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// The files a move aside left in `dir`.
QStringList keptFiles(const QString& dir)
{
    return QDir(dir).entryList({QStringLiteral("kelvatra-unreadable-*.sqlite")}, QDir::Files);
}

// Statements on the store file through a connection of its own, as another program (or an older version)
// would change it.
bool runOnFile(const QString& file, const QStringList& statements)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
        db.setDatabaseName(file);
        ok = db.open();
        QSqlQuery query(db);
        for (const QString& statement : statements)
            ok = ok && query.exec(statement);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));
    return ok;
}

QString nested(int depth)
{
    return QString(depth, u'[') + QString(depth, u']');
}
} // namespace

class TestStoreHealth : public QObject
{
    Q_OBJECT

private:
    BackendProcess m_backend{BackendProcess::fixtureOptions()};
    std::unique_ptr<QTemporaryDir> m_dir;
    QWidget* m_window = nullptr;
    MyApp* m_root = nullptr;

    QString storePath() const { return QDir(m_dir->path()).filePath(StoreFile); }

    // The root as the app module's entry mounts it, shown.
    void startRoot()
    {
        m_window = new QWidget();
        m_window->resize(Scale::DesignSize);
        AppContext context;
        context.shell = new WindowShell(nullptr, m_window, m_window);
        context.assetsDir = QDir(qEnvironmentVariable("KELVATRA_BUILD_DIR")).filePath(QStringLiteral("data/assets"));
        m_root = new MyApp(std::move(context), m_window);
        m_root->resize(m_window->size());
        m_root->start();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void stopRoot()
    {
        delete m_window;
        m_window = nullptr;
        m_root = nullptr;
    }

    // A run of the program: the store opened as AppMain does, then the root.
    void startProgram()
    {
        Storage::open(m_dir->path());
        startRoot();
    }

    void stopProgram()
    {
        stopRoot();
        Storage::close();
    }

    StoreNotice* notice() const { return m_root->storeNotice(); }

    static void storeLearner()
    {
        Storage::setData(StoreKeys::Car, Json{{"id", 7}, {"cate", "小型汽车"}, {"name", "C1"}, {"pass", 90}});
        Storage::setData(StoreKeys::Lang, "zh");
        Storage::setData(StoreKeys::Subject, 1);
        Storage::setData(StoreKeys::ExamNixt, true);
        Storage::setData(StoreKeys::ExamType, "practice");
    }

    // Earlier progress: a practice list with one answer, and enough other values for the file to span pages.
    void makeEarlierStore()
    {
        QVERIFY(Storage::open(m_dir->path()));
        storeLearner();
        QVERIFY(ExamServices::setQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1,
                                                  Json::array({110001, 110002, 110004})));
        for (int i = 0; i < 40; ++i)
            Storage::setData(QStringLiteral("filler%1").arg(i), std::string(2000, char('a' + i % 26)));
        Storage::close();
        QVERIFY(QFile::exists(storePath()));
        QVERIFY(!QFile::exists(storePath() + QStringLiteral("-wal"))); // all of it in the one file
    }

    static Json storedAnswers() { return ExamServices::decodeAnswers(Storage::getData(ProgressKey)["practice"]); }

    // Answers a question of the practice list through the engine the screens use; the answer is committed.
    static void answer(qint64 id, const QString& key)
    {
        ExamProvider exam;
        bool loaded = false;
        exam.getDataExam(QStringLiteral("1"), QString(), [&loaded] { loaded = true; });
        QVERIFY(QTest::qWaitFor([&loaded] { return loaded; }, 20000));
        const Json ids = Storage::getData(ProgressKey)["practice"]["data"];
        qsizetype index = -1;
        for (size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] == Json(id))
                index = qsizetype(i);
        }
        QVERIFY(index >= 0);
        bool moved = false;
        exam.setCurrentIndex(0, int(index), [&moved] { moved = true; });
        QVERIFY(QTest::qWaitFor([&moved] { return moved; }, 20000));
        QCOMPARE(exam.currentQuestion()["id"], Json(id));
        exam.selectClick(key); // false for a wrong answer; what counts is what was committed
        QVERIFY(storedAnswers().contains(std::to_string(id)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_backend.start(), qPrintable(m_backend.errorString()));
        HttpsManager::configure(
            {m_backend.baseUrl().toString(), QString::fromLatin1(m_backend.authValue()), m_backend.caFile()});
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void cleanup()
    {
        stopProgram();
        m_dir.reset();
    }

    void storeCases_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("unreadable"); // moved aside, a fresh store made, told once
        QTest::addColumn<bool>("notSaved");   // "not saved" notice at start-up

        QTest::newRow("healthy") << "none" << false << false;
        QTest::newRow("values nested 100,000 deep") << "nested" << false << false;
        QTest::newRow("truncated") << "truncated" << true << false;
        QTest::newRow("random bytes") << "random" << true << false;
        QTest::newRow("garbage pages") << "pages" << true << false;
        QTest::newRow("table of the wrong shape") << "shape" << true << false;
        QTest::newRow("read-only folder") << "readonly" << false << true;
        QTest::newRow("licence title of 5 MB") << "huge" << false << false;
    }

    void storeCases()
    {
        QFETCH(QString, damage);
        QFETCH(bool, unreadable);
        QFETCH(bool, notSaved);

        makeEarlierStore();
        std::unique_ptr<ReadOnlyFolder> readOnly;
        if (damage == QLatin1String("nested")) {
            // Every value read at start-up.
            QStringList statements;
            for (const QString& key : {StoreKeys::Lang, StoreKeys::Car, StoreKeys::Subject, StoreKeys::ExamType,
                                       StoreKeys::ExamNixt, ProgressKey})
                statements << QStringLiteral("UPDATE store SET value = '%1' WHERE key = '%2'").arg(nested(100000), key);
            statements
                << QStringLiteral("INSERT INTO store (key, value) VALUES ('userInfo', '%1')").arg(nested(100000));
            QVERIFY(runOnFile(storePath(), statements));
        } else if (damage == QLatin1String("truncated")) {
            const QByteArray bytes = readFile(storePath());
            QVERIFY(writeFile(storePath(), bytes.left(bytes.size() / 2)));
        } else if (damage == QLatin1String("random")) {
            QVERIFY(writeFile(storePath(), randomBytes(64 * 1024, 13)));
        } else if (damage == QLatin1String("pages")) {
            // The first page (header and schema) stays; every page after it is garbage.
            QByteArray bytes = readFile(storePath());
            const int pageSize = (quint8(bytes.at(16)) << 8) | quint8(bytes.at(17));
            QVERIFY(bytes.size() > 4 * pageSize);
            bytes = bytes.left(pageSize) + randomBytes(bytes.size() - pageSize, 29);
            QVERIFY(writeFile(storePath(), bytes));
        } else if (damage == QLatin1String("shape")) {
            QVERIFY(runOnFile(storePath(), {QStringLiteral("DROP TABLE store"),
                                            QStringLiteral("CREATE TABLE store (k TEXT, v TEXT)"),
                                            QStringLiteral("INSERT INTO store VALUES ('lang', '\"zh\"')")}));
        } else if (damage == QLatin1String("readonly")) {
            readOnly = std::make_unique<ReadOnlyFolder>(m_dir->path());
            if (!readOnly->made())
                QSKIP("this machine cannot make a folder read-only for this user");
        } else if (damage == QLatin1String("huge")) {
            const std::string title(5 * 1024 * 1024, 'T');
            QVERIFY(Storage::open(m_dir->path()));
            Storage::setData(StoreKeys::Car, Json{{"id", 7},
                                                  {"cate", "小型汽车"},
                                                  {"uy_title", title},
                                                  {"zh_title", title},
                                                  {"name", "C1"},
                                                  {"pass", 90}});
            Storage::close();
        }
        const QByteArray damaged = readFile(storePath());

        // First run: no crash, the notices as listed, the damaged file kept whole beside a fresh store.
        startProgram();
        QVERIFY(m_root->context().router->currentPage());
        QCOMPARE(notice()->unreadableShown(), unreadable);
        QCOMPARE(notice()->notSavedShown(), notSaved);
        QCOMPARE(keptFiles(m_dir->path()).size(), unreadable ? 1 : 0);
        if (unreadable) {
            const QString kept = Storage::movedAsidePath();
            QCOMPARE(QFileInfo(kept).absolutePath(), QFileInfo(storePath()).absolutePath());
            QCOMPARE(readFile(kept), damaged);
            QVERIFY(Storage::isOpen());
            QVERIFY(readFile(storePath()) != damaged);
            const QString shown = m_root->findChild<QLabel*>(QStringLiteral("storeUnreadableNotice"))->text();
            QVERIFY2(shown.contains(QDir::toNativeSeparators(kept)), qPrintable(shown));
        }
        if (readOnly) // what was there before can still be read
            QCOMPARE(Storage::getData(ProgressKey)["practice"]["data"], Json::array({110001, 110002, 110004}));
        if (damage == QLatin1String("huge")) {
            // The title reaches the screens cut, and no label lays out megabytes.
            HomeProvider* home = m_root->context().providers->home();
            QTRY_VERIFY_WITH_TIMEOUT(home->hasHomeData(), 20000);
            QCOMPARE(home->carModel().uyTitle.value_or(QString()).size(), JsonText::MaxDisplayLength);
            for (const QLabel* label : m_window->findChildren<QLabel*>())
                QVERIFY(label->text().size() <= 2 * JsonText::MaxDisplayLength);
        }

        // Answers given afterwards. The learner's choices are made again where the store was lost.
        if (unreadable || damage == QLatin1String("nested")) {
            storeLearner();
            QVERIFY(ExamServices::setQuestionsStorage(QStringLiteral("C1"), QStringLiteral("zh"), 1,
                                                      Json::array({110001, 110002, 110004})));
        }
        answer(110001, QStringLiteral("C"));
        if (readOnly) {
            // Nothing reaches the disk: the notice stays, and the engine still sees the answer.
            QVERIFY(notice()->notSavedShown());
            QCOMPARE(storedAnswers()["110001"], Json(true));
            readOnly->writable();
        }
        answer(110002, QStringLiteral("B"));
        QVERIFY(!notice()->notSavedShown());
        QVERIFY(!Storage::writesFailing());
        stopProgram();

        // Second run: everything answered is there, nothing to tell, the kept file untouched.
        startProgram();
        QCOMPARE(storedAnswers(), (Json{{"110001", true}, {"110002", false}}));
        QVERIFY(!notice()->unreadableShown());
        QVERIFY(!notice()->notSavedShown());
        QVERIFY(notice()->isHidden());
        QCOMPARE(keptFiles(m_dir->path()).size(), unreadable ? 1 : 0);
        if (unreadable)
            QCOMPARE(readFile(QDir(m_dir->path()).filePath(keptFiles(m_dir->path()).constFirst())), damaged);
    }

    void unreadableNoticeSpeaksTheLanguageAndClosesOnce()
    {
        QVERIFY(writeFile(storePath(), randomBytes(8192, 5)));
        startProgram();
        const QString kept = QDir::toNativeSeparators(Storage::movedAsidePath());
        auto* text = m_root->findChild<QLabel*>(QStringLiteral("storeUnreadableNotice"));
        auto* close = m_root->findChild<QPushButton*>(QStringLiteral("storeUnreadableDismiss"));
        QVERIFY(text && close);
        const AppLocalizations& uyghur = AppLocalizations::of(QStringLiteral("uz"));
        const AppLocalizations& chinese = AppLocalizations::of(QStringLiteral("zh"));
        QVERIFY(text->isVisible());
        QCOMPARE(text->text(), uyghur.storeUnreadable().arg(QChar(0x2066) + kept + QChar(0x2069)));
        QCOMPARE(close->text(), uyghur.gotIt());
        QCOMPARE(notice()->layoutDirection(), Qt::RightToLeft);

        // The screens get the room above the notice, also after a resize.
        QCOMPARE(m_root->context().scale->windowSize().height(), m_root->height() - notice()->height());
        m_window->resize(1200, 800);
        m_root->resize(m_window->size());
        QTRY_COMPARE(notice()->width(), 1200);
        QCOMPARE(m_root->context().scale->windowSize(), QSize(1200, 800 - notice()->height()));

        m_root->context().providers->language()->setLocale(QStringLiteral("zh"));
        QCOMPARE(text->text(), chinese.storeUnreadable().arg(QChar(0x2066) + kept + QChar(0x2069)));
        QCOMPARE(close->text(), chinese.gotIt());
        QCOMPARE(notice()->layoutDirection(), Qt::LeftToRight);

        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!notice()->unreadableShown());
        QVERIFY(!text->isVisible());
        QCOMPARE(m_root->context().scale->windowSize(), m_root->size());
        // Told once: a later change of language or health does not bring it back.
        m_root->context().providers->language()->setLocale(QStringLiteral("uz"));
        Storage::setData(StoreKeys::Lang, "uy");
        QVERIFY(!notice()->unreadableShown());
        stopProgram();
        startProgram();
        QVERIFY(!notice()->unreadableShown());
        QCOMPARE(keptFiles(m_dir->path()).size(), 1);
    }

    void fullDiskNoticeClearsWhenWritesWorkAgain()
    {
        startProgram();
        storeLearner();
        QVERIFY(!notice()->notSavedShown());
        // A full disk, as SQLite sees one: no page may be added to the store.
        QSqlQuery full(QSqlDatabase::database(QStringLiteral("kelvatra-store")));
        QVERIFY(full.exec(QStringLiteral("PRAGMA page_count")) && full.next());
        const int pages = full.value(0).toInt();
        QVERIFY(full.exec(QStringLiteral("PRAGMA max_page_count=%1").arg(pages)));

        const std::string big(64 * 1024, 'x');
        QVERIFY(!Storage::setData(QStringLiteral("big"), big));
        QVERIFY(notice()->notSavedShown());
        QVERIFY(notice()->isVisible());
        const auto* text = m_root->findChild<QLabel*>(QStringLiteral("progressNotSavedNotice"));
        QCOMPARE(text->text(), AppLocalizations::of(QStringLiteral("uz")).progressNotSaved());
        m_root->context().providers->language()->setLocale(QStringLiteral("zh"));
        QCOMPARE(text->text(), AppLocalizations::of(QStringLiteral("zh")).progressNotSaved());
        // Reads see what could not be written; the learner goes on.
        QCOMPARE(Storage::getData(QStringLiteral("big")), Json(big));
        Storage::removeData();
        QVERIFY(notice()->notSavedShown());

        // Room again: the next write takes everything kept in memory along, and the notice goes.
        QVERIFY(full.exec(QStringLiteral("PRAGMA max_page_count=1073741823")));
        QVERIFY(Storage::setData(QStringLiteral("afterFull"), 4));
        QVERIFY(!notice()->notSavedShown());
        QVERIFY(!notice()->isVisible());
        stopProgram();
        startProgram();
        QCOMPARE(Storage::getData(QStringLiteral("big")), Json(big));
        QCOMPARE(Storage::getData(QStringLiteral("afterFull")), Json(4));
        QVERIFY(!notice()->notSavedShown());
    }
};

QTEST_MAIN(TestStoreHealth)
#include "tst_store_health.moc"
