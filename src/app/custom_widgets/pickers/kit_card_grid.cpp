/*
 * Supplies a list view that reports where in an item a click fell, a grid of cards built on it,
 * and a thumbnail painter. Each resize works out the columns and the cell size anew from the
 * viewport's width. The gap is part of each cell, so a card has to be painted in the rectangle
 * cardIn gives, not in the whole cell.
 */
#include "app/custom_widgets/pickers/kit_card_grid.h"

#include "app/custom_widgets/images/row_image_painter.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPalette>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace kit {

void ZoneListView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    // The callback gets the point relative to the item: a release at (230, 140) on an item at
    // (200, 100) gives (30, 40).
    if (index.isValid() && onItemClicked && event->button() == Qt::LeftButton)
        onItemClicked(index, event->position().toPoint() - visualRect(index).topLeft());
}

CardGridView::CardGridView(double ratio, QWidget* parent) : ZoneListView(parent), m_ratio(ratio)
{
    setViewMode(QListView::IconMode);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setSpacing(0);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void CardGridView::resizeEvent(QResizeEvent* event)
{
    // Room for a scroll bar that appears later, so the last column never wraps.
    const int width = viewport()->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 4;
    // The floor of one column keeps the division below valid. With a width of 1000, 3 columns, a
    // gap of 12 and a ratio of 1.5, the cell is 333 wide, the card 321 / 1.5 = 214 high and the
    // cell 226.
    const int columns = std::max(1, m_columnRule ? m_columnRule(width) : columnsFor(width));
    const int cell = std::max(80, width / columns);
    // The ratio is the card's own, without the gap around it.
    const int card = m_fixedHeight > 0 ? m_fixedHeight : int((cell - m_gap) / m_ratio);
    m_card = QSize(cell, card + m_gap);
    setGridSize(m_card);
    ZoneListView::resizeEvent(event);
}

void CardGridView::setGap(int gap)
{
    m_gap = std::max(0, gap);
    // Half the gap around the grid here and half in each cell make the whole gap at the edges too.
    const int edge = m_gap - m_gap / 2;
    setViewportMargins(edge, edge, edge, edge);
}

QRect CardGridView::cardIn(const QRect& cell) const
{
    // An odd gap splits unevenly but still adds up between neighbours: 13 gives 6 before and 7
    // after.
    const int before = m_gap / 2;
    const int after = m_gap - before;
    return cell.adjusted(before, before, -after, -after);
}

void paintThumbnail(QPainter* painter, const RowImagePainter* images, const QRect& rect, const QString& imageUrl,
                    const QString& name, const QPalette& palette)
{
    const QString url = imageUrl.trimmed();
    // Only an error outcome falls through to the initial; any other counts as handled here.
    if (images && !url.isEmpty() && images->paint(*painter, QRectF(rect), url, 8) != RowImagePainter::Drawn::error)
        return;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect), 8, 8);
    painter->save();
    painter->fillPath(path, palette.color(QPalette::AlternateBase));
    QFont f = painter->font();
    f.setPointSize(std::max(10, rect.height() / 4));
    f.setBold(true);
    painter->setFont(f);
    painter->setPen(palette.color(QPalette::PlaceholderText));
    painter->drawText(rect, Qt::AlignCenter, name.left(1).toUpper());
    painter->restore();
}

} // namespace kit
