/*
 * Builds a single style sheet for slim scroll bars from Width and the palette's scroll colours,
 * and applies it either to one bar or to both bars of a scroll area.
 */
#include "SlimScrollBars.h"

#include "widgets/Palette.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QString>

namespace SlimScrollBars {
QString styleSheet()
{
    // The handle is the track less a margin on every side; the line buttons get no room at all.
    const int margin = 2;
    // With Width 8 and margin 2, the handle is 4 px thick, and a radius of 2 px rounds it fully.
    const int handle = Width - 2 * margin;
    // Zero-sized add-line and sub-line rules remove the arrow buttons. The handle keeps at least
    // 24 px along the bar so it stays large enough to grab when the content is long.
    return QStringLiteral("QScrollBar:vertical { background: transparent; width: %1px; margin: %2px; }"
                          "QScrollBar:horizontal { background: transparent; height: %1px; margin: %2px; }"
                          "QScrollBar::handle { background: %3; border-radius: %4px; }"
                          "QScrollBar::handle:vertical { min-height: 24px; }"
                          "QScrollBar::handle:horizontal { min-width: 24px; }"
                          "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %5; }"
                          "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }"
                          "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
        .arg(QString::number(Width), QString::number(margin), Palette::ScrollHandle.name(), QString::number(handle / 2),
             Palette::ScrollHandleHover.name());
}

void apply(QScrollBar* bar)
{
    // This replaces any sheet already set on the bar, and a widget's own sheet takes precedence
    // over sheets inherited from its parents.
    bar->setStyleSheet(styleSheet());
}

void apply(QAbstractScrollArea* area)
{
    apply(area->verticalScrollBar());
    apply(area->horizontalScrollBar());
}
} // namespace SlimScrollBars
