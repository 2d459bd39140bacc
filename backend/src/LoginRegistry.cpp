/*
 * Keeps the set of logged-in signatures in memory and mirrors it to a JSON array of strings in
 * m_file. The constructor loads the file once. Each call to logIn or clear then rewrites the whole
 * file through save(), which writes the sorted list with QSaveFile. Entries that fail isValidSign
 * are dropped both when logging in and when loading, so a malformed signature from the file never
 * enters the set.
 */
#include "LoginRegistry.h"

#include "Json.h"

#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>

Q_LOGGING_CATEGORY(lcLogin, "kelvatra.backend.login")

namespace kelvatra::backend {

LoginRegistry::LoginRegistry(QString file) : m_file(std::move(file))
{
    load();
}

bool LoginRegistry::isValidSign(const QString& sign)
{
    // Empty input, or input longer than 128 characters, is rejected before the per-character
    // check.
    if (sign.isEmpty() || sign.size() > 128)
        return false;
    for (const QChar c : sign) {
        const bool ok =
            (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
        if (!ok)
            return false;
    }
    return true;
}

bool LoginRegistry::logIn(const QString& sign)
{
    if (!isValidSign(sign))
        return false;
    // A sign that is already present leaves the set unchanged, but the file is still rewritten.
    m_signs.insert(sign);
    // The result reports only whether the file was stored: the sign stays logged in for this run
    // even when saving fails.
    return save();
}

void LoginRegistry::clear()
{
    m_signs.clear();
    save();
}

QStringList LoginRegistry::signs() const
{
    QStringList list(m_signs.cbegin(), m_signs.cend());
    // Sorting makes the stored file and the returned list independent of QSet's hash order.
    list.sort();
    return list;
}

void LoginRegistry::load()
{
    QFile file(m_file);
    // A missing or unopenable file simply means that no machine is logged in.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const auto parsed = json::parse(file.readAll());
    if (!parsed || !parsed->is_array()) {
        qCWarning(lcLogin) << "ignoring an unreadable login file" << m_file;
        return;
    }
    for (const Json& entry : *parsed) {
        const QString sign = json::text(entry);
        if (isValidSign(sign))
            m_signs.insert(sign);
    }
}

bool LoginRegistry::save() const
{
    Json list = Json::array();
    for (const QString& sign : signs())
        list.push_back(sign.toStdString());
    QSaveFile file(m_file);
    // QSaveFile replaces m_file only on commit, so a failed write leaves the previous list on
    // disk.
    if (!file.open(QIODevice::WriteOnly) || file.write(json::dump(list)) < 0 || !file.commit()) {
        qCWarning(lcLogin) << "cannot store the logins in" << m_file;
        return false;
    }
    return true;
}

} // namespace kelvatra::backend
