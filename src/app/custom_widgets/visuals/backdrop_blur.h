// Backdrop blur for widgets drawn as frosted glass over the window's own content (no compositor
// involved): what lies behind a widget is drawn into an image from the window's widgets that are
// painted before it, then blurred.
//
// backdropBehind: `area` (in `w`'s coordinates, it may reach past `w`) as the window shows it
// without `w` and what is stacked above it: each ancestor's own painting, and the siblings of each
// ancestor that lie below it (with their children). Drawn at one device pixel per unit; what lies
// outside the window stays transparent.
//
// gaussianBlurred: the image blurred with a Gaussian of standard deviation `sigma` (in pixels),
// approximated by three box passes each way; the edges are extended, not darkened.
#pragma once

#include <QtCore/QRect>
#include <QtGui/QImage>

class QWidget;

namespace backdrop {

QImage backdropBehind(const QWidget* w, const QRect& area);
QImage gaussianBlurred(const QImage& source, qreal sigma);

} // namespace backdrop
