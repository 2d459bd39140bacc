#include "Storage.h"

#include <QDir>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <optional>

Q_LOGGING_CATEGORY(lcStore, "kelvatra.store")

namespace {
const QString ConnectionName = QStringLiteral("kelvatra-store");
const QString FileName = QStringLiteral("kelvatra.sqlite");
QString g_filePath;
std::optional<QSqlQuery> g_stampQuery;

QSqlDatabase database()
{
    return QSqlDatabase::database(ConnectionName, false);
}

bool exec(QSqlDatabase db, const QString& statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement)) {
        qCWarning(lcStore) << "store statement failed:" << statement << query.lastError().text();
        return false;
    }
    return true;
}
} // namespace

bool Storage::open(const QString& directory)
{
    close();
    if (!QDir().mkpath(directory)) {
        qCWarning(lcStore) << "cannot create the store folder" << directory;
        return false;
    }
    g_filePath = QDir(directory).filePath(FileName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConnectionName);
    db.setDatabaseName(g_filePath);
    if (!db.open()) {
        qCWarning(lcStore) << "cannot open the store" << g_filePath << db.lastError().text();
        return false;
    }
    // WAL: a write is durable once its transaction commits, even if the process is killed right after.
    exec(db, QStringLiteral("PRAGMA journal_mode=WAL"));
    exec(db, QStringLiteral("PRAGMA synchronous=NORMAL"));
    exec(db, QStringLiteral("PRAGMA busy_timeout=2000"));
    return exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS store (key TEXT PRIMARY KEY NOT NULL, "
                                   "value TEXT NOT NULL)"));
}

void Storage::close()
{
    g_stampQuery.reset();
    if (QSqlDatabase::contains(ConnectionName)) {
        {
            QSqlDatabase db = database();
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(ConnectionName);
    }
}

bool Storage::isOpen()
{
    return QSqlDatabase::contains(ConnectionName) && database().isOpen();
}

QString Storage::filePath()
{
    return g_filePath;
}

bool Storage::setData(const QString& key, const Json& value)
{
    QSqlDatabase db = database();
    if (!db.isOpen()) {
        qCWarning(lcStore) << "store not open; value not stored for" << key;
        return false;
    }
    return setText(key, JsonText::dump(value));
}

bool Storage::setText(const QString& key, const std::string& jsonText)
{
    QSqlDatabase db = database();
    if (!db.isOpen()) {
        qCWarning(lcStore) << "store not open; value not stored for" << key;
        return false;
    }
    // The UTF-8 bytes go in as they are: bound as bytes and cast to text, which SQLite takes in its own encoding
    // (UTF-8) without converting, so a long record is not turned into UTF-16 and back on every write. The stored
    // value is TEXT as before.
    QSqlQuery query(db);
    query.prepare(QStringLiteral("INSERT INTO store (key, value) VALUES (?, CAST(? AS TEXT)) "
                                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value"));
    query.addBindValue(key);
    query.addBindValue(QByteArray::fromRawData(jsonText.data(), static_cast<qsizetype>(jsonText.size())));
    if (!query.exec()) {
        qCWarning(lcStore) << "cannot store" << key << query.lastError().text();
        return false;
    }
    return true;
}

QString Storage::rawText(const QString& key)
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        return {};
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT value FROM store WHERE key = ?"));
    query.addBindValue(key);
    if (!query.exec() || !query.next())
        return {};
    return query.value(0).toString();
}

QByteArray Storage::rawUtf8(const QString& key)
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        return {};
    QSqlQuery query(db);
    query.prepare(QStringLiteral("SELECT CAST(value AS BLOB) FROM store WHERE key = ?"));
    query.addBindValue(key);
    if (!query.exec() || !query.next())
        return {};
    return query.value(0).toByteArray();
}

Storage::ChangeStamp Storage::changeStamp()
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        return {};
    // Asked several times per answer: prepared once per opening (close() drops it with the connection).
    std::optional<QSqlQuery>& query = g_stampQuery;
    if (!query) {
        query.emplace(db);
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
    const ChangeStamp stamp{query->value(0).toLongLong(), query->value(1).toLongLong()};
    query->finish();
    return stamp;
}

Json Storage::getData(const QString& key)
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        return nullptr;
    QSqlQuery query(db);
    // The bytes as stored (UTF-8): no conversion to UTF-16 and back before parsing.
    query.prepare(QStringLiteral("SELECT CAST(value AS BLOB) FROM store WHERE key = ?"));
    query.addBindValue(key);
    if (!query.exec()) {
        qCWarning(lcStore) << "cannot read" << key << query.lastError().text();
        return nullptr;
    }
    if (!query.next())
        return nullptr;
    auto value = JsonText::parse(query.value(0).toByteArray());
    if (!value) {
        qCWarning(lcStore) << "stored value of" << key << "is not JSON; treated as absent";
        return nullptr;
    }
    return *value;
}

void Storage::removeData()
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        return;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("DELETE FROM store WHERE key = ?"));
    query.addBindValue(QStringLiteral("userInfo"));
    if (!query.exec())
        qCWarning(lcStore) << "cannot remove userInfo" << query.lastError().text();
}
