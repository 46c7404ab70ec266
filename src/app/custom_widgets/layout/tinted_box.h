// A box on a light tint of a colour with a border of its own width and colour: a calendar's day
// marked as today (a primary border 2 wide) beside days marked only by their tint (a hairline).
#pragma once

#include <QtGui/QColor>

class QFrame;
class QWidget;

namespace kit {

// Filled with `tint` at 10 % (no fill for an invalid colour), bordered `borderWidth` wide in
// `border`, with the kit card's corners.
QFrame* tintedBox(const QColor& tint, const QColor& border, int borderWidth, QWidget* parent);

} // namespace kit
