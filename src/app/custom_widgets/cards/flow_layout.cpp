/*
 * Lays out items in wrapping rows with one walk, arrange, that both measures and places: it
 * returns the height needed, and moves the items only when apply is true. Each row is collected
 * before it is placed, because centring needs the row's final width. sizeHint ignores wrapping and
 * gives the one-row size. Hidden or otherwise empty items take neither room nor gap.
 */
#include "app/custom_widgets/cards/flow_layout.h"

#include <QtWidgets/QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace kitcards {

FlowLayout::FlowLayout(int horizontalGap, int verticalGap, QWidget* parent)
    : ArrangedLayout(parent),
      m_hGap(horizontalGap),
      m_vGap(verticalGap)
{
    setContentsMargins(0, 0, 0, 0);
}

QSize FlowLayout::sizeHint() const
{
    // One row of everything; the height for a given width comes from heightForWidth.
    int width = 0, height = 0;
    for (QLayoutItem* item : items()) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        width += hint.width() + (width > 0 ? m_hGap : 0);
        height = std::max(height, hint.height());
    }
    const QMargins m = contentsMargins();
    return {width + m.left() + m.right(), height + m.top() + m.bottom()};
}

int FlowLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x(), y = area.y(), rowHeight = 0;
    bool rowEmpty = true;
    // The items of the line being laid out, placed once the line is known to be full.
    std::vector<std::pair<QLayoutItem*, QRect>> line;
    const auto place = [&] {
        const int used = line.empty() ? 0 : line.back().second.right() + 1 - area.x();
        const int shift = m_centred ? std::max(0, (area.width() - used) / 2) : 0;
        if (apply)
            for (auto& [item, geometry] : line)
                item->setGeometry(geometry.translated(shift, 0));
        line.clear();
    };
    for (QLayoutItem* item : items()) {
        if (item->isEmpty())
            continue;
        QSize size = item->sizeHint();
        size.setWidth(std::min(size.width(), std::max(area.width(), 1)));
        // right() is the last pixel inside, so right() + 1 is the edge. With width 100, gap 10 and
        // items of 40, the second item ends at 90 and fits; the third would end at 140 and starts
        // a new row.
        if (!rowEmpty && x + size.width() > area.right() + 1) {
            place();
            x = area.x();
            y += rowHeight + m_vGap;
            rowHeight = 0;
        }
        line.emplace_back(item, QRect(QPoint(x, y), size));
        x += size.width() + m_hGap;
        rowHeight = std::max(rowHeight, size.height());
        rowEmpty = false;
    }
    place();
    const QMargins m = contentsMargins();
    // y started below the top margin, so only the bottom one is added; with nothing to show the
    // height is 0, margins included.
    return rowEmpty ? 0 : y + rowHeight - rect.y() + m.bottom();
}

} // namespace kitcards
