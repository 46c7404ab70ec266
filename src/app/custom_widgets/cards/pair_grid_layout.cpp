/*
 * Places visible tiles in pairs or one to a row, depending on the width. One routine, arrange(),
 * both measures and places: it walks the items once, closes a row when it is full and moves tiles
 * only when told to apply.
 */
#include "app/custom_widgets/cards/pair_grid_layout.h"

#include <QtWidgets/QWidget>

#include <algorithm>

namespace kitcards {

PairGridLayout::PairGridLayout(int gap, int breakpoint, QWidget* parent) : PairGridLayout(Gaps{gap, gap, gap}, breakpoint, parent)
{
}

PairGridLayout::PairGridLayout(Gaps gaps, int breakpoint, QWidget* parent)
    : ArrangedLayout(parent),
      m_gaps(gaps),
      m_breakpoint(breakpoint)
{
    setContentsMargins(0, 0, 0, 0);
}

QSize PairGridLayout::sizeHint() const
{
    // Two tiles side by side; the height for a given width comes from heightForWidth.
    int width = 0;
    for (QLayoutItem* item : items())
        if (!item->isEmpty())
            width = std::max(width, item->sizeHint().width());
    // One more than the breakpoint is the least width that gives pairs. Tiles 200 wide with a gap
    // of 16 and a breakpoint of 500 give max(416, 501) = 501.
    const int wide = std::max(2 * width + m_gaps.across, m_breakpoint + 1);
    const QMargins m = contentsMargins();
    return {wide + m.left() + m.right(), heightForWidth(wide + m.left() + m.right())};
}

int PairGridLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const bool pairs = area.width() > m_breakpoint;
    const int across = m_gaps.across;
    const int down = pairs ? m_gaps.down : m_gaps.stacked;
    const int tileWidth = pairs ? (area.width() - across) / 2 : area.width();
    int y = area.y(), column = 0, rowHeight = 0, placed = 0;
    std::vector<QLayoutItem*> row;
    auto closeRow = [&] {
        // Both tiles get the height of the taller one. Without apply the loop is skipped, but y
        // still advances.
        for (size_t i = 0; apply && i < row.size(); ++i)
            row[i]->setGeometry(QRect(area.x() + int(i) * (tileWidth + across), y, tileWidth, rowHeight));
        y += rowHeight + down;
        row.clear();
        rowHeight = 0;
        column = 0;
    };
    for (QLayoutItem* item : items()) {
        if (item->isEmpty())
            continue;
        const int height = item->hasHeightForWidth() ? item->heightForWidth(tileWidth) : item->sizeHint().height();
        rowHeight = std::max(rowHeight, height);
        row.push_back(item);
        ++placed;
        if (++column == (pairs ? 2 : 1))
            closeRow();
    }
    if (!row.empty())
        closeRow();
    const QMargins m = contentsMargins();
    // Each closed row adds a gap, so the last is taken off: rows of 50 and 70 with gaps of 10
    // reach 140 and give 130. With nothing visible, even the margins are dropped.
    return placed == 0 ? 0 : y - down - rect.y() + m.bottom();
}

} // namespace kitcards
