#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace kelvatra::backend {

// The texts the backend has handed out as QR-code pictures, under a stable id derived from the text,
// with each picture drawn once.
class QrCodeRegistry
{
public:
    QString add(const QString& text);
    std::optional<QByteArray> png(const QString& id);

private:
    QHash<QString, QString> m_texts;
    QHash<QString, QByteArray> m_pictures;
};

} // namespace kelvatra::backend
