#pragma once

#include <QFont>

class Scale;

// Fonts of the screens. The family is never set here: it is inherited from the root, which follows the
// language ("ukijekran" or "sourceHanSans"), so a language switch reaches every text at once.
namespace Fonts {

// A font of `designPoints` scaled with the window width (design points are logical pixels of the 920 x 654
// design), in the inherited family.
inline QFont sized(const Scale& scale, double designPoints, int weight = QFont::Normal);

// The same without scaling (the few texts whose size is fixed).
inline QFont fixed(double pixels, int weight = QFont::Normal)
{
    QFont font;
    font.setPixelSize(int(pixels + 0.5));
    if (weight != QFont::Normal)
        font.setWeight(QFont::Weight(weight));
    return font;
}

} // namespace Fonts

#include "Scale.h"

inline QFont Fonts::sized(const Scale& scale, double designPoints, int weight)
{
    return fixed(scale.spf(designPoints), weight);
}
