#pragma once

class QAbstractScrollArea;
class QScrollBar;
class QString;

// Slim scroll bars for the program's lists: a thin rounded handle in the palette's grey on a clear track, darker
// under the mouse, and no arrow buttons. The platform's wide grey bars with arrows look foreign on the white cards.
namespace SlimScrollBars {
// Width of a bar, track included, in pixels.
constexpr int Width = 8;

// Gives both bars of `area` the slim look.
void apply(QAbstractScrollArea* area);
void apply(QScrollBar* bar);
QString styleSheet();
} // namespace SlimScrollBars
