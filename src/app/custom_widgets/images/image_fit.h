// How a picture is placed in its box, and the rectangle that placement gives.
#pragma once

#include <QtCore/QRectF>
#include <QtCore/QSizeF>

enum class ImageFit {
    contain,   // whole picture inside the box, aspect kept
    cover,     // box filled, aspect kept, the overflow clipped
    fill,      // stretched to the box
    fitWidth,  // picture width equals the box width, aspect kept
    fitHeight, // picture height equals the box height, aspect kept
    none,      // natural size
    scaleDown, // natural size, or contain when that is smaller
};

// The rectangle the picture of `source` size is drawn into, centred in `box`. May overflow the
// box (cover, fitWidth, fitHeight, none): the painter clips to the box. Empty for an empty
// source or box.
QRectF fittedRect(const QSizeF& source, const QRectF& box, ImageFit fit);
