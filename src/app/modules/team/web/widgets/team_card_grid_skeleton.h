// The desktop team grid while its members load: a page of placeholder cards in the grid's own
// columns (four from a width of 600, three from 400, two from 300, else one; 10 apart), each
// standing for a member's card: the round avatar, the status dot before the name, the user ID,
// the role and the delete mark at the top right.
#pragma once

class QWidget;
class ShimmerCardGrid;

namespace team_grid {
int columnsForWidth(int width);
// `cards` placeholder cards (a page of the grid).
ShimmerCardGrid* skeleton(int cards, QWidget* parent);
} // namespace team_grid
