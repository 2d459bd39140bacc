/*
 * Formats seconds for the control bar: the position unpadded, the duration always as hours and
 * two-digit minutes and seconds.
 */
#include "VideoTimeText.h"

#include <algorithm>

namespace VideoTimeText {

QString positionText(qint64 seconds)
{
    seconds = std::max<qint64>(0, seconds);
    const qint64 minutes = seconds / 60;
    const qint64 rest = seconds % 60;
    // 59 minutes is the last that reads m:s; 3600 s gives 60 minutes and reads "1:0:0".
    if (minutes <= 59)
        return QStringLiteral("%1:%2").arg(minutes).arg(rest);
    return QStringLiteral("%1:%2:%3").arg(minutes / 60).arg(minutes % 60).arg(rest);
}

QString durationText(std::optional<qint64> seconds)
{
    const qint64 total = std::max<qint64>(0, seconds.value_or(0));
    return QStringLiteral("%1:%2:%3")
        .arg(total / 3600)
        .arg((total / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(total % 60, 2, 10, QLatin1Char('0'));
}

} // namespace VideoTimeText
