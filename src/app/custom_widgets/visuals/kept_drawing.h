// Shapes a list or a grid paints alike in every row or tile (a placeholder picture, a card's
// rounded box, a button's shape), drawn once and then copied.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QRectF>

#include <functional>

class QPainter;

namespace kit {

// Paints what `draw` paints over `area` (in the painter's coordinates, nothing outside it): from a
// drawing kept under `key` and the area's size and the fraction of a device pixel its corner
// falls on, made by `draw` the first time, so every copy shows the pixels `draw` would. `key`
// must name everything else the drawing depends on (its colours, radii, picture). Where a copy
// could differ (the painter scaled or rotated, an opacity, another blending, another thread than
// the UI's), `draw` paints straight onto `painter`.
void paintKept(QPainter& painter, const QByteArray& key, const QRectF& area, const std::function<void(QPainter&)>& draw);

// Appends `value`'s bytes to a key for paintKept.
template <typename T>
void addToKey(QByteArray& key, const T& value)
{
    key.append(reinterpret_cast<const char*>(&value), qsizetype(sizeof value));
}

} // namespace kit
