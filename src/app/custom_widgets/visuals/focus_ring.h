// The ring a control draws around itself while it holds the keyboard focus, the same on every
// drawn control of the program: a cashier who moves with Tab sees where the next key lands.
#pragma once

#include <QtCore/QRectF>

class QPainter;
class QWidget;

namespace kit {

// Whether `widget` should show its ring now: it has the focus and the keyboard moved it there
// (a click leaves no ring behind).
bool showsKeyboardFocus(const QWidget* widget);

// The ring inside `box`, its corners rounded by `radius`: the brand colour with a line of the
// surface colour just inside it.
void paintFocusRing(QPainter& painter, const QRectF& box, qreal radius);

// The ring over a whole widget, drawn only while showsKeyboardFocus(widget).
void paintFocusRingIfFocused(QPainter& painter, const QWidget* widget, qreal radius);

// For a control the kit does not draw itself (a styled QPushButton or QToolButton): a layer over
// it, owned by it and deaf to the mouse, draws the same ring while it holds the keyboard focus.
void addFocusRing(QWidget* target, qreal radius);

} // namespace kit
