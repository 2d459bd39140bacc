#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace kelvatra::backend {

// PNG renderings of the content's SVG drawings at twice their own size, each drawn once.
class SvgCache
{
public:
    std::optional<QByteArray> png(const QString& svgFile);

private:
    QHash<QString, QByteArray> m_pictures;
};

} // namespace kelvatra::backend
