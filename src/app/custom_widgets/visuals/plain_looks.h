// Small looks a screen sets on plain Qt widgets, kept here so that no screen writes a style sheet
// of its own. Each is set on the widget itself, so a page's wider sheet does not override it.
#pragma once

class QColor;
class QFrame;
class QLabel;
class QWidget;

namespace kit {

// The widget drawn as a card of the base colour with rounded corners, over whatever lies below
// it (a pop-up opened over another one). Needs the widget's object name set first.
void drawAsCard(QWidget* widget, int radius);

// A label's ink and weight.
void inkLabel(QLabel* label, const QColor& colour, bool bold);

// The push buttons inside `bar` drawn flat, without a page's boxes.
void flattenButtons(QWidget* bar);

// A one-pixel rule in `colour`.
void paintRule(QFrame* line, const QColor& colour);

// A one-pixel border in `colour` with `radius` corners around the frame alone (not its children).
// Needs the frame's object name set first.
void outlineBox(QFrame* box, const QColor& colour, int radius);

} // namespace kit
