#pragma once

#include <QByteArray>
#include <QCache>
#include <QString>

#include <optional>

namespace kelvatra::backend {

// Reply texts of the endpoints whose answer depends on nothing but the content (loaded once, never changed) and
// the request's parameters, by endpoint and parameters: a repeated request is answered without building and
// serialising its JSON again. Bounded by the bytes it holds; the least recently used texts go first.
class ResponseCache
{
public:
    static constexpr qsizetype kDefaultMaxBytes = 8 * 1024 * 1024;

    explicit ResponseCache(qsizetype maxBytes = kDefaultMaxBytes) : m_texts(maxBytes) {}

    static QString key(const QString& endpoint, const QString& encodedParameters)
    {
        return endpoint + QLatin1Char('?') + encodedParameters;
    }

    std::optional<QByteArray> find(const QString& key) const
    {
        if (const QByteArray* text = m_texts.object(key))
            return *text;
        return std::nullopt;
    }

    // A text larger than the whole budget is not kept.
    void insert(const QString& key, const QByteArray& text)
    {
        m_texts.insert(key, new QByteArray(text), qMax<qsizetype>(1, text.size() + key.size() * 2));
    }

    qsizetype count() const { return m_texts.count(); }
    qsizetype bytes() const { return m_texts.totalCost(); }

private:
    QCache<QString, QByteArray> m_texts;
};

} // namespace kelvatra::backend
