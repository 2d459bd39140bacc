#pragma once

#include <QColor>

// The program's colours as named roles. Screens take their colours from here, never as literals.
namespace Palette {
inline const QColor Brand{0x01, 0x63, 0xFF};          // the product blue: title bars, buttons, selection
inline const QColor BrandLight{0xE6, 0xEF, 0xFF};     // blue tint behind selected items
inline const QColor OnBrand{0xFF, 0xFF, 0xFF};        // text and glyphs on the blue
inline const QColor BrandHover = Brand.lighter(112);  // a blue button under the mouse
inline const QColor BrandPressed = Brand.darker(112); // a blue button held down
inline const QColor BrandFocus = BrandLight;          // the ring of a blue button that has the keyboard focus
inline const QColor Right{0x1D, 0xB9, 0x54};          // a right answer
inline const QColor RightLight{0xE8, 0xF8, 0xEE};
inline const QColor Wrong{0xF0, 0x3E, 0x3E}; // a wrong answer
inline const QColor WrongLight{0xFD, 0xEC, 0xEC};
inline const QColor Text{0x1F, 0x23, 0x29}; // body text
inline const QColor TextSecondary{0x64, 0x6A, 0x73};
inline const QColor TextHint{0x9A, 0xA0, 0xA8};
inline const QColor BrandDisabled = TextHint; // a blue button that cannot be pressed
inline const QColor Divider{0xE5, 0xE6, 0xEB};
inline const QColor ScrollHandle = TextHint;           // the slim scroll bars' handle
inline const QColor ScrollHandleHover = TextSecondary; // the handle under the mouse or dragged
inline const QColor Surface{0xFF, 0xFF, 0xFF};         // cards and panels
inline const QColor Background{0xF5, 0xF6, 0xF8};      // behind cards
inline const QColor DialogSurface{0xFC, 0xFC, 0xFC};
inline const QColor Pending{0xD2, 0xD0, 0xCE}; // the pending choice in the licence-type dialog
inline const QColor Idle{0xF0, 0xF0, 0xF0};    // an idle card in the licence-type dialog
inline const QColor Hover{0xFF, 0xFF, 0xFF};
inline const QColor Warning{0xFF, 0x9F, 0x0A};
inline const QColor Placeholder{0xEE, 0xF0, 0xF3};      // where a network picture is still loading
inline const QColor PlaceholderGlyph{0xC4, 0xC9, 0xD1}; // the picture glyph on a placeholder
// Practice screens.
inline const QColor Panel{0xF2, 0xF3, 0xF5};                // light-grey dialog panels (answer view, settings)
inline const QColor OptionBorder{0x5C, 0x61, 0x69};         // dark-grey ring of an option badge not marked
inline const QColor SheetRight{0x03, 0xA9, 0x90};           // answer sheet: answered right
inline const QColor SheetWrong{0xEA, 0x2A, 0x6A};           // answer sheet: answered wrong
inline const QColor SheetOpen{0xE4, 0xE6, 0xEA};            // answer sheet: not answered
inline const QColor SheetHover{0xC9, 0xEC, 0xF5};           // answer sheet: the cell under the mouse
inline const QColor SheetCurrentAnswered{0xD8, 0x49, 0x4C}; // border of the current cell, answered
inline const QColor SheetCurrentOpen{0x30, 0x80, 0xFE};     // border of the current cell, not answered
inline const QColor OnCardHighlight{0x3D, 0xF5, 0x8A};      // figures on the blue dashboard cards
inline const QColor OnCardScore{0xBF, 0xD9, 0xFF};
inline const QColor Ring{0xF0, 0x3E, 0x3E};            // the results ring's arc
inline const QColor RingTrack{0xFF, 0xFF, 0xFF, 0x59}; // the ring's unfilled part, on the blue
inline const QColor Shade{0x00, 0x00, 0x00, 0x66};     // the barrier behind a modal bottom sheet
// Content screens: information pages, articles and videos.
inline const QColor NoticeAgent{0xEE, 0xEE, 0xEE};        // the agent page's notice box
inline const QColor NoticeCustomer{0xF5, 0xF5, 0xF5};     // the customer page's notice box
inline const QColor ContentArea{0xED, 0xEB, 0xE9};        // around the article list and the web page; chapter cards
inline const QColor ArticleHover{0xD6, 0xD6, 0xD6};       // an article row under the mouse
inline const QColor ArticleLine{0x97, 0x95, 0x93};        // the line under each article row, its chevron
inline const QColor ManualItem{0xF1, 0xF1, 0xF1};         // a manual entry
inline const QColor ManualItemHover{0xE4, 0xE4, 0xE4};    // a manual entry under the mouse
inline const QColor VideoCardHover{0xDC, 0xEB, 0xF1};     // a video card under the mouse (its title turns Brand)
inline const QColor PlayerStage{0x00, 0x00, 0x00};        // behind the video picture
inline const QColor PlayerBar{0x24, 0x24, 0x2C};          // the player's control bar
inline const QColor PlayerDuration{0x6D, 0x6C, 0x7A};     // the duration text on the control bar
inline const QColor PlayerPlayed{0xF0, 0x3E, 0x3E};       // the played part of the progress track
inline const QColor PlayerToggle{0x00, 0x00, 0x00, 0x80}; // the chapter-list toggle: black at half opacity
} // namespace Palette
