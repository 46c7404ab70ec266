// Emptying a layout before it is filled again (a list redrawn from new data).
#pragma once

class QLayout;

namespace kit_layout {
// Removes every item of the layout, nested layouts included; the widgets are deleted once the
// event loop is back, so a widget whose own signal started the redraw is not destroyed under it.
void clearLayout(QLayout* layout);
} // namespace kit_layout
