// The desktop product grid while its first page loads: fifteen placeholder cards in the grid's
// columns (five from a width of 600, four from 500, three from 400, two from 300, else one; 10
// apart), each a bordered box rounded by 10 holding a picture block 150 high across it and three
// bars 14, 12 and 12 high, as wide as half, three tenths and a fifth of the window (never wider
// than the card), 2 and then 4 apart.
#pragma once

class QWidget;
class ShimmerCardGrid;

namespace product_grid {
constexpr int kSkeletonCards = 15;
int columnsForWidth(int width);
ShimmerCardGrid* skeleton(QWidget* parent);
} // namespace product_grid
