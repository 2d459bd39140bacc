#pragma once

#include <QString>

// The font families the interface names: "ukijekran" (UKIJ Ekran) and "sourceHanSans" (Noto Sans CJK SC, the
// same design as Source Han Sans). Each falls back to the other so mixed Uyghur/Chinese text renders.
namespace AppFonts {

// Registers the bundled font files of `fontsDir` (when present) and the two family substitutions.
void registerFonts(const QString& fontsDir);

// The real family a name resolves to ("UKIJ Ekran" for "ukijekran"), or the name itself.
QString resolvedFamily(const QString& family);

} // namespace AppFonts
