#pragma once

#include "widgets/Fonts.h"

// The exam-hall screens imitate a terminal that speaks Chinese only: their fixed texts are drawn in the Chinese
// face in both interface languages.
namespace HallFonts {

inline QFont chinese(const Scale& scale, double designPoints, int weight = QFont::Normal)
{
    QFont font = Fonts::sized(scale, designPoints, weight);
    font.setFamily(QStringLiteral("sourceHanSans"));
    return font;
}

} // namespace HallFonts
