#pragma once

#include <QString>

#include <optional>

// The time texts of the player's control bar.
namespace VideoTimeText {

// The position, unpadded: "m:s" below an hour (65 s reads "1:5"), "h:m:s" from 60 minutes on (3725 s reads
// "1:2:5"). Negative times read as 0.
QString positionText(qint64 seconds);

// The duration as hours, two-digit minutes and two-digit seconds: 200 s reads "0:03:20"; no duration (the
// player does not know it yet) reads "0:00:00".
QString durationText(std::optional<qint64> seconds);

} // namespace VideoTimeText
