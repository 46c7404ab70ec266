// Plain filled shapes a screen sets among its parts: a rounded box in one colour (a band behind a
// row of headings, a day of a calendar, a well holding a spinner), a hairline between rows, and a
// round tinted well holding an icon (an avatar). The screen names the colours from the theme.
#pragma once

#include "app/theme/material_icon.h"

#include <QtGui/QColor>

class QFrame;
class QLabel;
class QWidget;

namespace kit {

// A box filled with `fill` (transparent: none), its corners `radius` round; with `borderWidth`
// above 0, outlined that wide in `border`. Only the box itself takes the look, not its children.
QFrame* filledBox(const QColor& fill, int radius, QWidget* parent, int borderWidth = 0, const QColor& border = {});

// A line one pixel high across its row, in `colour`.
QFrame* hairline(const QColor& colour, QWidget* parent);

// Fills `widget`'s background with `colour`, its children drawn over it (a page or a panel in a
// colour of its own); called again, the new colour.
void fillBackground(QWidget* widget, const QColor& colour);

// The list card's icon well as a circle: tinted with `colour` at 10 %, the icon in `colour`.
QLabel* tintedIconDisc(MaterialIcon icon, const QColor& colour, QWidget* parent);

} // namespace kit
