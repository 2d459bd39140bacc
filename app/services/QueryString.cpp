/*
 * Turns a parameter list into the backend's query text: encode() percent-encodes each key and
 * value, drops pairs left with no text, and joins the rest with '&'; append() puts the result
 * after a path.
 */
#include "QueryString.h"

#include <QLocale>
#include <QUrl>

namespace {
QString valueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // Writes the shortest text that reads back as the same number, so 0.1 becomes "0.1" rather
        // than a long run of digits.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QueryString::component(value.toString());
    }
}
} // namespace

QString QueryString::component(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString QueryString::encode(const QueryParams& params)
{
    QStringList pairs;
    for (const QueryParam& param : params) {
        QString pair = component(param.key);
        // Qt 6: only an invalid QVariant or one holding a null pointer is null; QVariant(QString()) is not.
        if (param.value.isValid() && !param.value.isNull())
            pair += u'=' + valueText(param.value);
        // Only an empty key with no value leaves nothing here; such a pair is dropped so that no
        // empty segment appears between two '&'.
        if (pair.trimmed().isEmpty())
            continue;
        pairs.append(pair);
    }
    return pairs.join(u'&');
}

QString QueryString::append(const QString& path, const QueryParams& params)
{
    const QString query = encode(params);
    if (query.isEmpty())
        return path;
    return path + (path.contains(u'?') ? u'&' : u'?') + query;
}
