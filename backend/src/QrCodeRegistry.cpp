/*
 * Maps each registered text to an id made from the first 32 hex digits of its SHA-256 hash. Adding
 * the same text twice therefore gives the same id. png() draws the picture on its first request
 * and caches it by id.
 */
#include "QrCodeRegistry.h"

#include "QrCodeImage.h"

#include <QCryptographicHash>

namespace kelvatra::backend {

QString QrCodeRegistry::add(const QString& text)
{
    const QString id =
        QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
    // Re-adding a text overwrites its entry with the same value.
    m_texts.insert(id, text);
    return id;
}

std::optional<QByteArray> QrCodeRegistry::png(const QString& id)
{
    const auto cached = m_pictures.constFind(id);
    if (cached != m_pictures.cend())
        return *cached;
    const auto text = m_texts.constFind(id);
    if (text == m_texts.cend())
        return std::nullopt;
    const QByteArray picture = QrCodeImage::png(text->toUtf8());
    // An encoding failure is not cached, so each later request for that id tries again.
    if (picture.isEmpty())
        return std::nullopt;
    m_pictures.insert(id, picture);
    return picture;
}

} // namespace kelvatra::backend
