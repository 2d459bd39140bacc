#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The program's pictures are rendered at twice their design size; every screen shows them at the design size
// times the window scale. Scaling once per size with a good filter (and caching the result) keeps them sharp
// on any pixel ratio instead of letting the painter stretch them on every frame.
namespace AssetPixmap {

// `file` drawn into `logicalSize` at `devicePixelRatio`, aspect kept and centred; a null pixmap when the file
// cannot be read. The result carries the pixel ratio, so it is drawn at `logicalSize`.
QPixmap scaled(const QString& file, const QSize& logicalSize, qreal devicePixelRatio);

} // namespace AssetPixmap
