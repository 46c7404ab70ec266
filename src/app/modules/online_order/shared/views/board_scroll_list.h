// The order board's scrolled lists: a frameless area whose column, without margins, grows with
// what the screen puts in it and scrolls when it is taller than the room.
#pragma once

class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace order_board {

// The area (a child of `parent`) and, through `list`, its column, `spacing` pixels apart.
QScrollArea* scrolledColumn(QWidget* parent, int spacing, QVBoxLayout*& list);

} // namespace order_board
