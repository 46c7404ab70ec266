// Small looks a screen sets on plain Qt widgets, kept here so that no screen writes a style sheet
// of its own. Each is set on the widget itself, so a page's wider sheet does not override it.
#pragma once

#include <QtGui/QColor>

class QFrame;
class QLabel;
class QWidget;

namespace kit {

// The widget drawn as a card of the base colour with rounded corners, over whatever lies below
// it (a pop-up opened over another one). Needs the widget's object name set first.
void drawAsCard(QWidget* widget, int radius);

// A label's ink and weight. An ink with some transparency keeps it.
void inkLabel(QLabel* label, const QColor& colour, bool bold);

// A label drawn as a filled disc or rounded badge: `fill` behind, the text in `ink`, corners of
// `radius`, and a one-pixel ring in `ring` when one is given.
void roundLabel(QLabel* label, const QColor& fill, const QColor& ink, int radius, const QColor& ring = QColor());

// A frame filled with a diagonal blend from `from` (top left) to `to` (bottom right), its top
// corners rounded by `topRadius` to sit at the head of a card. Needs the frame's object name set
// first.
void blendBand(QFrame* band, const QColor& from, const QColor& to, int topRadius);

// A label drawn as a tile of the same diagonal blend, every corner rounded by `radius` (a glyph's
// tile). Needs the label's object name set first.
void blendTile(QLabel* tile, const QColor& from, const QColor& to, int radius);

// The push buttons inside `bar` drawn flat, without a page's boxes.
void flattenButtons(QWidget* bar);

// A one-pixel rule in `colour`.
void paintRule(QFrame* line, const QColor& colour);

// A one-pixel border in `colour` with `radius` corners around the frame alone (not its children).
// Needs the frame's object name set first.
void outlineBox(QFrame* box, const QColor& colour, int radius);

// Takes off a look set here (an ink, an outline), so the widget is drawn by its page's look again.
void dropLook(QWidget* widget);

} // namespace kit
