/*
 * Lays widgets out in rows of equal squares, with the column count chosen by width. placements()
 * is the one source of geometry: both the height reported to the parent layout and the cells'
 * positions in resizeEvent() come from it, so they agree for a given width.
 */
#include "app/custom_widgets/layout/square_grid.h"

#include <QtGui/QResizeEvent>

#include <algorithm>

namespace kit {

SquareGrid::SquareGrid(const std::vector<QWidget*>& cells, int gap, QWidget* parent)
    : QWidget(parent),
      m_cells(cells),
      m_gap(std::max(0, gap))
{
    // The grid becomes the cells' parent and deletes them with itself.
    for (QWidget* cell : m_cells)
        cell->setParent(this);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int SquareGrid::columnsFor(int width)
{
    if (width >= 600)
        return 4;
    if (width >= 400)
        return 3;
    if (width >= 300)
        return 2;
    return 1;
}

std::vector<QRect> SquareGrid::placements(int width) const
{
    const int columns = columnsFor(width);
    // Whole pixels: at width 620 with gap 10, four columns give (620 - 30) / 4 = 147, leaving 2
    // pixels free on the right.
    const int side = std::max(0, (width - (columns - 1) * m_gap) / columns);
    std::vector<QRect> out;
    out.reserve(m_cells.size());
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const int column = int(i) % columns;
        const int row = int(i) / columns;
        out.emplace_back(column * (side + m_gap), row * (side + m_gap), side, side);
    }
    return out;
}

int SquareGrid::heightForWidth(int width) const
{
    const std::vector<QRect> cells = placements(width);
    // The last cell is in the lowest row; QRect::bottom() is one less than top plus height, hence
    // the + 1.
    return cells.empty() ? 0 : cells.back().bottom() + 1;
}

QSize SquareGrid::sizeHint() const
{
    const int width = std::max(this->width(), 600);
    return {width, heightForWidth(width)};
}

QSize SquareGrid::minimumSizeHint() const
{
    // Zero width lets a layout narrow the grid down to fewer columns.
    return {0, heightForWidth(std::max(width(), 1))};
}

void SquareGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const std::vector<QRect> cells = placements(event->size().width());
    for (size_t i = 0; i < m_cells.size(); ++i)
        m_cells[i]->setGeometry(cells[i]);
    // The height follows the width: the layout holding the grid asks again.
    if (height() != heightForWidth(width()))
        updateGeometry();
}

} // namespace kit
