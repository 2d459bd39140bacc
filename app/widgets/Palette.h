#pragma once

#include <QColor>

// The program's colours as named roles. Screens take their colours from here, never as literals.
namespace Palette {
inline const QColor Brand{0x01, 0x63, 0xFF};      // the product blue: title bars, buttons, selection
inline const QColor BrandLight{0xE6, 0xEF, 0xFF}; // blue tint behind selected items
inline const QColor OnBrand{0xFF, 0xFF, 0xFF};    // text and glyphs on the blue
inline const QColor Right{0x1D, 0xB9, 0x54};      // a right answer
inline const QColor RightLight{0xE8, 0xF8, 0xEE};
inline const QColor Wrong{0xF0, 0x3E, 0x3E};      // a wrong answer
inline const QColor WrongLight{0xFD, 0xEC, 0xEC};
inline const QColor Text{0x1F, 0x23, 0x29};       // body text
inline const QColor TextSecondary{0x64, 0x6A, 0x73};
inline const QColor TextHint{0x9A, 0xA0, 0xA8};
inline const QColor Divider{0xE5, 0xE6, 0xEB};
inline const QColor Surface{0xFF, 0xFF, 0xFF};    // cards and panels
inline const QColor Background{0xF5, 0xF6, 0xF8}; // behind cards
inline const QColor DialogSurface{0xFC, 0xFC, 0xFC};
inline const QColor Pending{0xD2, 0xD0, 0xCE};    // the pending choice in the licence-type dialog
inline const QColor Idle{0xF0, 0xF0, 0xF0};       // an idle card in the licence-type dialog
inline const QColor Hover{0xFF, 0xFF, 0xFF};
inline const QColor Warning{0xFF, 0x9F, 0x0A};
inline const QColor Placeholder{0xEE, 0xF0, 0xF3};      // where a network picture is still loading
inline const QColor PlaceholderGlyph{0xC4, 0xC9, 0xD1}; // the picture glyph on a placeholder
} // namespace Palette
