/*
 * Keeps fetched question records in a SQLite file beside the open store, through one named
 * connection held in file-level state. Every public call goes through connection(), which reopens
 * when the store's folder has changed and recreates a file it cannot use. put() writes a batch in
 * one transaction and gives each record an increasing stamp, then drops the oldest stamps until
 * the total byte count is under the cap with a tenth to spare. get() returns a record only when
 * its text parses as a JSON object.
 */
#include "QuestionCache.h"

#include "Storage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

Q_LOGGING_CATEGORY(lcQuestionCache, "kelvatra.questioncache")

const QString QuestionCache::FileName = QStringLiteral("question-cache.sqlite");

namespace {
const QString ConnectionName = QStringLiteral("kelvatra-question-cache");

qint64 g_capBytes = QuestionCache::DefaultCapBytes;
QString g_openPath; // the file the connection is open on; empty when closed
// The next stamp to hand out; it is set from the largest stamp in the file at each open, so the
// order of age survives a restart.
qint64 g_nextStamp = 1;

QSqlDatabase database()
{
    return QSqlDatabase::database(ConnectionName, false);
}

// The QSqlDatabase handle is released in the inner block before removeDatabase, which expects no
// handle to the connection to be alive.
void closeConnection()
{
    g_openPath.clear();
    if (QSqlDatabase::contains(ConnectionName)) {
        {
            QSqlDatabase db = database();
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(ConnectionName);
    }
}

bool openOn(const QString& path)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), ConnectionName);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("PRAGMA busy_timeout=2000")) &&
                query.exec(
                    QStringLiteral("CREATE TABLE IF NOT EXISTS records (id TEXT PRIMARY KEY, body TEXT NOT NULL, "
                                   "bytes INTEGER NOT NULL, stamp INTEGER NOT NULL)")) &&
                query.exec(QStringLiteral("SELECT COALESCE(MAX(stamp), 0) FROM records")) && query.next()) {
                // With stamps 1 to 40 already in the file, new records continue at 41.
                g_nextStamp = query.value(0).toLongLong() + 1;
                g_openPath = path;
                return true;
            }
            qCWarning(lcQuestionCache) << "question cache not usable:" << query.lastError().text();
        } else {
            qCWarning(lcQuestionCache) << "question cache cannot be opened:" << db.lastError().text();
        }
    }
    // Any failure removes the connection again, so the next call starts from scratch instead of
    // using a half-made one.
    closeConnection();
    return false;
}

// The connection on the cache beside the store in use, opened (or made anew when damaged) on first use.
std::optional<QSqlDatabase> connection()
{
    const QString path = QuestionCache::filePath();
    if (path.isEmpty())
        return std::nullopt;
    if (g_openPath == path)
        return database();
    closeConnection();
    if (!openOn(path)) {
        // Only a cache: a file that cannot be used is made anew rather than given up on.
        if (QFile::exists(path) && QFile::remove(path) && openOn(path))
            qCInfo(lcQuestionCache) << "question cache made anew";
        else
            return std::nullopt;
    }
    return database();
}

void trim(QSqlDatabase& db)
{
    QSqlQuery total(db);
    if (!total.exec(QStringLiteral("SELECT COALESCE(SUM(bytes), 0) FROM records")) || !total.next())
        return;
    // With the 8 MiB cap and 9 MiB kept, the excess of 1 MiB grows by 0.8 MiB, so the oldest
    // records go until at least 1.8 MiB is gone.
    qint64 excess = total.value(0).toLongLong() - g_capBytes;
    if (excess <= 0)
        return;
    // Some room beyond the cap, so that a trim is not needed at every fetch.
    excess += g_capBytes / 10;
    QSqlQuery oldest(db);
    if (!oldest.exec(QStringLiteral("SELECT stamp, bytes FROM records ORDER BY stamp")))
        return;
    qint64 lastStamp = -1;
    while (excess > 0 && oldest.next()) {
        lastStamp = oldest.value(0).toLongLong();
        excess -= oldest.value(1).toLongLong();
    }
    oldest.finish();
    QSqlQuery remove(db);
    // The walk ran in stamp order, so deleting up to the last stamp counted removes exactly those
    // records; with no rows, -1 deletes nothing.
    remove.prepare(QStringLiteral("DELETE FROM records WHERE stamp <= ?"));
    remove.addBindValue(lastStamp);
    if (!remove.exec())
        qCWarning(lcQuestionCache) << "question cache not trimmed:" << remove.lastError().text();
}
} // namespace

QString QuestionCache::filePath()
{
    // Empty while no store is open or its path is empty, which turns every cache call into a no-op
    // then.
    const QString store = Storage::filePath();
    if (!Storage::isOpen() || store.isEmpty())
        return {};
    return QFileInfo(store).dir().filePath(FileName);
}

bool QuestionCache::isOpen()
{
    return !g_openPath.isEmpty();
}

void QuestionCache::close()
{
    closeConnection();
}

qint64 QuestionCache::capBytes()
{
    return g_capBytes;
}

void QuestionCache::setCapBytes(qint64 bytes)
{
    g_capBytes = std::max<qint64>(0, bytes);
}

void QuestionCache::put(const std::vector<Record>& records)
{
    if (records.empty())
        return;
    std::optional<QSqlDatabase> db = connection();
    if (!db)
        return;
    db->transaction();
    QSqlQuery insert(*db);
    insert.prepare(QStringLiteral("INSERT OR REPLACE INTO records (id, body, bytes, stamp) VALUES (?, ?, ?, ?)"));
    for (const Record& record : records) {
        // A record without an id or that is not a JSON object is skipped, not treated as a
        // failure.
        if (record.id.isEmpty() || !record.record.is_object())
            continue;
        const QByteArray body = QByteArray::fromStdString(JsonText::dump(record.record));
        insert.addBindValue(record.id);
        insert.addBindValue(QString::fromUtf8(body));
        insert.addBindValue(qint64(body.size()));
        // Each write gets a fresh stamp, so a replaced record counts as the newest when trimming.
        insert.addBindValue(g_nextStamp++);
        if (!insert.exec()) {
            qCWarning(lcQuestionCache) << "question record not kept:" << insert.lastError().text();
            // One failed insert rolls back the whole batch, leaving the file as it was.
            db->rollback();
            return;
        }
    }
    // The trim runs inside the same transaction, so the new records and the room made for them are
    // committed together.
    trim(*db);
    db->commit();
}

std::optional<Json> QuestionCache::get(const QString& id)
{
    if (id.isEmpty())
        return std::nullopt;
    std::optional<QSqlDatabase> db = connection();
    if (!db)
        return std::nullopt;
    QSqlQuery query(*db);
    query.prepare(QStringLiteral("SELECT body FROM records WHERE id = ?"));
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return std::nullopt;
    std::optional<Json> record = JsonText::parse(query.value(0).toString().toUtf8());
    if (!record || !record->is_object())
        return std::nullopt;
    return record;
}

qint64 QuestionCache::sizeBytes()
{
    std::optional<QSqlDatabase> db = connection();
    if (!db)
        return 0;
    QSqlQuery query(*db);
    if (!query.exec(QStringLiteral("SELECT COALESCE(SUM(bytes), 0) FROM records")) || !query.next())
        return 0;
    return query.value(0).toLongLong();
}
