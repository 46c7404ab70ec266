// A frameless scrolling area over one column: the content takes the area's width and scrolls
// when it is taller than the room.
#pragma once

#include <QtCore/QMargins>

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace kit {

// The area (a child of `parent`) and, through `column`, its column with `margins` around it and
// `spacing` between its parts; the column's holder is the area's widget().
QScrollArea* scrolledColumn(QWidget* parent, QMargins margins, int spacing, QVBoxLayout*& column);

} // namespace kit
