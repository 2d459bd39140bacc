#pragma once

#include <QString>

// The font families the interface names: "ukijekran" (UKIJ Ekran) and "sourceHanSans" (Noto Sans CJK SC, the
// same design as Source Han Sans). Each falls back to the other so mixed Uyghur/Chinese text renders.
namespace AppFonts {

// Makes the two families available and sets the two family substitutions. A family the system's font
// configuration already has installed (Debian's fonts-ukij-uyghur and fonts-noto-cjk, the same files as the
// bundled ones) is used from there: nothing is read at start. A family that is not installed is registered from
// its bundled file in `fontsDir`: with `languageWord` ("uy" or "zh") only the font of that language now, the
// other one by registerDeferred(); with no language word, both now.
void registerFonts(const QString& fontsDir, const QString& languageWord = QString());

// Registers what registerFonts() left for later (nothing when both families are installed). Called once the
// first frame is on screen.
void registerDeferred();

// The real family a name resolves to ("UKIJ Ekran" for "ukijekran"), or the name itself.
QString resolvedFamily(const QString& family);

} // namespace AppFonts
