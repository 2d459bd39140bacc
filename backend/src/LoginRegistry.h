#pragma once

#include <QSet>
#include <QString>

namespace kelvatra::backend {

// The machine signatures whose login code has been scanned. Kept in a file of the state folder so a
// logged-in machine stays logged in when the backend restarts.
class LoginRegistry
{
public:
    explicit LoginRegistry(QString file);

    // A signature is a short word of letters, digits, '-' and '_' (the client sends 32 hex digits).
    static bool isValidSign(const QString& sign);

    bool isLoggedIn(const QString& sign) const { return m_signs.contains(sign); }
    bool logIn(const QString& sign);
    void clear();
    QStringList signs() const;

private:
    void load();
    bool save() const;

    QString m_file;
    QSet<QString> m_signs;
};

} // namespace kelvatra::backend
