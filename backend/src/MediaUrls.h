#pragma once

#include <QString>

namespace kelvatra::backend {

// Turns content paths and generated pictures into the absolute addresses that replies carry.
class MediaUrls
{
public:
    explicit MediaUrls(QString origin) : m_origin(std::move(origin)) {}

    QString origin() const { return m_origin; }
    QString base() const { return m_origin + QStringLiteral("/computer/"); }

    // "" stays ""; an address that is already absolute is kept; "x.svg" is served as "x.png".
    QString media(const QString& contentPath) const;
    QString qrCode(const QString& id) const;
    QString scan(const QString& sign) const;

private:
    QString m_origin;
};

} // namespace kelvatra::backend
