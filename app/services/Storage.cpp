#include "Storage.h"

#include "StorageEvents.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QMap>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <optional>

Q_LOGGING_CATEGORY(lcStore, "kelvatra.store")

namespace {
const QString ConnectionName = QStringLiteral("kelvatra-store");
const QString FileBaseName = QStringLiteral("kelvatra");
const QString FileSuffix = QStringLiteral(".sqlite");
// The files SQLite keeps beside the store; they belong to it and move with it.
const QString Companions[] = {QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};

// SQLite's primary result codes that mean the file itself is unusable, as opposed to not reachable now
// (no permission, full disk, busy), which is never a reason to move a store aside.
constexpr int SqliteCorrupt = 11;
constexpr int SqliteNotADatabase = 26;

QString g_directory;
QString g_filePath;
bool g_usable = false;   // open for reading and writing
bool g_readable = false; // open, at least for reading
bool g_writesFailing = false;
QString g_movedAsidePath;
// Values are handled as their UTF-8 bytes, SQLite's own encoding for the store: bound as bytes and cast to text
// on the way in, read back as bytes, so a long record is never converted to UTF-16 and back on a write or a read.
// The stored values are TEXT as before. A store another program made in a UTF-16 encoding goes through Qt's
// strings instead (g_utf8 false), where SQLite converts.
bool g_utf8 = true;
// Values not on disk yet: the UTF-8 text to write, or nullopt for a deletion. Reads see them first, and the next
// write that gets through writes them all.
QMap<QString, std::optional<QByteArray>> g_pending;

// Large values decoded last, by key, with the text they came from. Start-up reads the same value several
// times; a value of megabytes (a licence title a broken backend sent) would be decoded again each time. The text
// is still read and compared in full, so a value changed by anyone is decoded afresh.
constexpr qsizetype DecodedCacheMinLength = 64 * 1024;
struct Decoded
{
    QByteArray text;
    std::optional<Json> value;
};
QHash<QString, Decoded> g_decoded;
// Asked several times per answer: prepared once per connection (dropped with it).
std::optional<QSqlQuery> g_stampQuery;

QSqlDatabase database()
{
    return QSqlDatabase::database(ConnectionName, false);
}

void closeConnection()
{
    g_stampQuery.reset();
    g_usable = false;
    g_readable = false;
    if (QSqlDatabase::contains(ConnectionName)) {
        {
            QSqlDatabase db = database();
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(ConnectionName);
    }
}

void setHealth(bool writesFailing, const QString& movedAsidePath)
{
    if (writesFailing == g_writesFailing && movedAsidePath == g_movedAsidePath)
        return;
    if (writesFailing != g_writesFailing) {
        if (writesFailing)
            qCWarning(lcStore) << "writing to the store fails; values are kept in memory and written when it works";
        else
            qCInfo(lcStore) << "writing to the store works again";
    }
    g_writesFailing = writesFailing;
    g_movedAsidePath = movedAsidePath;
    Q_EMIT Storage::events()->healthChanged();
}

enum class Verdict { Usable, Damaged, Unavailable };

struct Check
{
    Verdict verdict = Verdict::Usable;
    QString reason;
};

Check failed(const QSqlError& error, const char* doing)
{
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    const int primary = numeric ? (code & 0xff) : -1;
    const QString reason = QLatin1String(doing) + QStringLiteral(": ") + error.text();
    if (primary == SqliteCorrupt || primary == SqliteNotADatabase)
        return {Verdict::Damaged, reason};
    return {Verdict::Unavailable, reason};
}

// Opens the connection to g_filePath, checks that the store can be used and prepares it.
Check openAndCheck()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConnectionName);
    db.setDatabaseName(g_filePath);
    if (!db.open())
        return failed(db.lastError(), "opening");
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA busy_timeout=2000")))
        return failed(query.lastError(), "setting the busy timeout");

    // Reads every page: bytes that are no database, a cut-off file and garbage pages all show here.
    if (!query.exec(QStringLiteral("PRAGMA quick_check")))
        return failed(query.lastError(), "checking");
    QStringList problems;
    while (query.next())
        problems.append(query.value(0).toString());
    if (problems != QStringList{QStringLiteral("ok")})
        return {Verdict::Damaged, QStringLiteral("check found: ") + problems.mid(0, 3).join(QStringLiteral("; "))};

    // The one table: absent in a fresh store; anything else than (key primary key, value) cannot be written.
    if (!query.exec(QStringLiteral("PRAGMA table_info(store)")))
        return failed(query.lastError(), "reading the table's shape");
    QStringList columns;
    bool keyIsThePrimaryKey = false;
    while (query.next()) {
        const QString name = query.value(1).toString();
        columns.append(name);
        if (name == QLatin1String("key") && query.value(5).toInt() == 1)
            keyIsThePrimaryKey = true;
    }
    columns.sort();
    const bool fresh = columns.isEmpty();
    if (!fresh && (columns != QStringList{QStringLiteral("key"), QStringLiteral("value")} || !keyIsThePrimaryKey))
        return {Verdict::Damaged, QStringLiteral("the table has the columns ") + columns.join(QStringLiteral(", "))};

    // WAL: a write is durable once its transaction commits, even if the process is killed right after.
    if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        return failed(query.lastError(), "switching to WAL");
    if (!query.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
        return failed(query.lastError(), "setting synchronous");
    if (!query.exec(QStringLiteral("PRAGMA encoding")) || !query.next())
        return failed(query.lastError(), "reading the text encoding");
    g_utf8 = query.value(0).toString() == QLatin1String("UTF-8");
    query.finish();
    if (fresh && !query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY NOT NULL, "
                                            "value TEXT NOT NULL)")))
        return failed(query.lastError(), "creating the table");
    return {};
}

// Where the store can be read but not written (a read-only folder cannot hold SQLite's companion files), it is
// opened read-only as it lies on disk, so the learner still sees the earlier progress.
void openForReading()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConnectionName);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
    QUrl url = QUrl::fromLocalFile(g_filePath);
    url.setQuery(QStringLiteral("immutable=1"));
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    bool readable = QFile::exists(g_filePath) && db.open();
    if (readable) {
        QSqlQuery query(db);
        readable = query.exec(QStringLiteral("SELECT key FROM store LIMIT 1"));
    }
    if (!readable) {
        closeConnection();
        return;
    }
    g_readable = true;
    qCInfo(lcStore) << "the store is open for reading only";
}

// A name beside `file` that carries the date and that neither the file nor its companions have yet.
QString movedAsideName(const QString& directory)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HHmmss"));
    const QDir dir(directory);
    for (int n = 1; n < 1000; ++n) {
        const QString name = FileBaseName + QStringLiteral("-unreadable-") + stamp +
                             (n == 1 ? QString() : QLatin1Char('-') + QString::number(n)) + FileSuffix;
        bool taken = QFile::exists(dir.filePath(name));
        for (const QString& companion : Companions)
            taken = taken || QFile::exists(dir.filePath(name + companion));
        if (!taken)
            return dir.filePath(name);
    }
    return {};
}

// Renames the store and its companions, whole, to a dated name beside it. Never deletes or overwrites
// anything. The new path, or empty when the store could not be moved.
QString moveAside()
{
    const QString target = movedAsideName(g_directory);
    if (target.isEmpty() || !QFile::rename(g_filePath, target)) {
        qCWarning(lcStore) << "the unusable store" << g_filePath << "could not be moved aside";
        return {};
    }
    for (const QString& companion : Companions) {
        if (QFile::exists(g_filePath + companion) && !QFile::rename(g_filePath + companion, target + companion))
            qCWarning(lcStore) << "the store's" << companion << "file could not be moved beside" << target;
    }
    qCWarning(lcStore) << "the unusable store was moved aside to" << target;
    return target;
}

// Opens the store in g_directory, moving an unusable one aside. True when it can be used.
bool openStore()
{
    closeConnection();
    if (!QDir().mkpath(g_directory)) {
        qCWarning(lcStore) << "cannot create the store folder" << g_directory;
        return false;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Check check = openAndCheck();
        if (check.verdict == Verdict::Usable) {
            g_usable = true;
            g_readable = true;
            return true;
        }
        closeConnection();
        if (check.verdict == Verdict::Unavailable) {
            // Every write tries again: said once, not at every answer.
            static QString lastReason;
            if (check.reason != lastReason)
                qCWarning(lcStore) << "the store cannot be used now:" << g_filePath << check.reason;
            lastReason = check.reason;
            openForReading();
            return false;
        }
        qCWarning(lcStore) << "the store is unusable:" << g_filePath << check.reason;
        // A fresh store that fails its check at once is not the store's fault: nothing more is moved.
        if (attempt > 0)
            return false;
        const QString kept = moveAside();
        if (kept.isEmpty())
            return false;
        setHealth(g_writesFailing, kept);
    }
    return false;
}

bool ensureUsable()
{
    if (g_usable)
        return true;
    return !g_directory.isEmpty() && openStore();
}

bool writeRow(const QSqlDatabase& db, const QString& key, const std::optional<QByteArray>& text)
{
    QSqlQuery query(db);
    if (text) {
        if (g_utf8) {
            query.prepare(QStringLiteral("INSERT INTO store (key, value) VALUES (?, CAST(? AS TEXT)) "
                                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value"));
            query.addBindValue(key);
            query.addBindValue(*text);
        } else {
            query.prepare(QStringLiteral("INSERT INTO store (key, value) VALUES (?, ?) "
                                         "ON CONFLICT(key) DO UPDATE SET value = excluded.value"));
            query.addBindValue(key);
            query.addBindValue(QString::fromUtf8(*text));
        }
    } else {
        query.prepare(QStringLiteral("DELETE FROM store WHERE key = ?"));
        query.addBindValue(key);
    }
    if (!query.exec()) {
        qCWarning(lcStore) << (text ? "cannot store" : "cannot remove") << key << query.lastError().text();
        return false;
    }
    return true;
}

// Writes every value still in memory, all or none.
bool flushPending(QSqlDatabase db)
{
    if (!db.transaction())
        return false;
    for (auto it = g_pending.cbegin(); it != g_pending.cend(); ++it) {
        if (!writeRow(db, it.key(), it.value())) {
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        db.rollback();
        return false;
    }
    qCInfo(lcStore) << g_pending.size() << "values kept in memory are stored now";
    g_pending.clear();
    return true;
}

// Writes the UTF-8 `text` (nullopt: deletes) under `key`, and whatever earlier writes left in memory. On failure
// the value joins them (a copy of its own: `text` may only borrow the caller's bytes), and reads keep seeing it.
bool write(const QString& key, const std::optional<QByteArray>& text)
{
    g_pending.remove(key); // superseded by this write
    bool written = ensureUsable();
    if (written) {
        QSqlDatabase db = database();
        written = (g_pending.isEmpty() || flushPending(db)) && writeRow(db, key, text);
    }
    if (!written) {
        g_pending.insert(key,
                         text ? std::optional<QByteArray>(QByteArray(text->constData(), text->size())) : std::nullopt);
        setHealth(true, g_movedAsidePath);
        return false;
    }
    if (g_writesFailing)
        setHealth(false, g_movedAsidePath);
    return true;
}

// The UTF-8 text under `key`: what is waiting in memory, else the stored row; nullopt when absent.
std::optional<QByteArray> readText(const QString& key)
{
    if (!g_pending.isEmpty()) {
        const auto it = g_pending.constFind(key);
        if (it != g_pending.cend())
            return it.value();
    }
    if (!g_readable)
        return std::nullopt;
    QSqlQuery query(database());
    query.prepare(g_utf8 ? QStringLiteral("SELECT CAST(value AS BLOB) FROM store WHERE key = ?")
                         : QStringLiteral("SELECT value FROM store WHERE key = ?"));
    query.addBindValue(key);
    if (!query.exec()) {
        qCWarning(lcStore) << "cannot read" << key << query.lastError().text();
        return std::nullopt;
    }
    if (!query.next())
        return std::nullopt;
    if (!g_utf8)
        return query.value(0).toString().toUtf8();
    QByteArray bytes = query.value(0).toByteArray();
    if (bytes.isNull())
        bytes = QByteArray(""); // an empty text is present, not absent
    return bytes;
}
} // namespace

bool Storage::open(const QString& directory)
{
    close();
    g_directory = directory;
    g_filePath = QDir(directory).filePath(FileBaseName + FileSuffix);
    const bool usable = openStore();
    setHealth(!usable, g_movedAsidePath);
    return usable;
}

void Storage::close()
{
    closeConnection();
    if (!g_pending.isEmpty())
        qCWarning(lcStore) << g_pending.size() << "values could not be written to the store and are lost";
    g_pending.clear();
    g_decoded.clear();
    g_directory.clear();
    setHealth(false, QString());
}

namespace {
// Deleted with its parent, in the order of the parent's children: after those made before it.
class StoreCloser : public QObject
{
public:
    using QObject::QObject;
    Q_DISABLE_COPY_MOVE(StoreCloser)
    ~StoreCloser() override { Storage::close(); }
};
} // namespace

void Storage::closeWithOwner(QObject* owner)
{
    new StoreCloser(owner);
}

bool Storage::isOpen()
{
    return g_usable && QSqlDatabase::contains(ConnectionName) && database().isOpen();
}

QString Storage::filePath()
{
    return g_filePath;
}

bool Storage::setData(const QString& key, const Json& value)
{
    return setText(key, JsonText::dump(value));
}

bool Storage::setText(const QString& key, const std::string& jsonText)
{
    return write(key, QByteArray::fromRawData(jsonText.data(), static_cast<qsizetype>(jsonText.size())));
}

QString Storage::rawText(const QString& key)
{
    const std::optional<QByteArray> text = readText(key);
    return text ? QString::fromUtf8(*text) : QString();
}

QByteArray Storage::rawUtf8(const QString& key)
{
    return readText(key).value_or(QByteArray());
}

Storage::ChangeStamp Storage::changeStamp()
{
    if (!g_readable)
        return {};
    std::optional<QSqlQuery>& query = g_stampQuery;
    if (!query) {
        query.emplace(database());
        if (!query->prepare(QStringLiteral("SELECT total_changes(), data_version FROM pragma_data_version"))) {
            qCWarning(lcStore) << "cannot read the store's change counters" << query->lastError().text();
            query.reset();
            return {};
        }
    }
    if (!query->exec() || !query->next()) {
        qCWarning(lcStore) << "cannot read the store's change counters" << query->lastError().text();
        query.reset();
        return {};
    }
    // Values waiting in memory count as changes too: a cache must not trust a stamp taken while they differ.
    const ChangeStamp stamp{query->value(0).toLongLong() + static_cast<qint64>(g_pending.size()),
                            query->value(1).toLongLong()};
    query->finish();
    return stamp;
}

Json Storage::getData(const QString& key)
{
    std::optional<QByteArray> text = readText(key);
    if (!text)
        return nullptr;
    const bool large = text->size() >= DecodedCacheMinLength;
    if (large) {
        const auto it = g_decoded.constFind(key);
        if (it != g_decoded.cend() && it->text == *text)
            return it->value ? *it->value : Json(nullptr);
    }
    auto value = JsonText::parse(*text);
    if (!value)
        qCWarning(lcStore) << "stored value of" << key << "is not JSON; treated as absent";
    if (large)
        g_decoded.insert(key, {std::move(*text), value});
    else if (!g_decoded.isEmpty())
        g_decoded.remove(key);
    return value ? std::move(*value) : Json(nullptr);
}

void Storage::removeData()
{
    write(QStringLiteral("userInfo"), std::nullopt);
}

bool Storage::writesFailing()
{
    return g_writesFailing;
}

QString Storage::movedAsidePath()
{
    return g_movedAsidePath;
}

StorageEvents* Storage::events()
{
    static StorageEvents events;
    return &events;
}
