/*
 * Lays out and paints a column of framed placeholder rows, leaving the inside of each row to a
 * function the subclass supplies. Size hint and painting share one row height and gap, and the
 * rows are computed afresh for each paint.
 */
#include "app/custom_widgets/pickers/pick_rows_shimmer.h"

#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

qreal px(qreal design) { return customSizeScaler(design); }

// At a scale of 1 this is 40 + 24 + 4 = 68. The border is not scaled, unlike the rest.
qreal rowHeight() { return px(40) + 2 * px(12) + 2 * FramedRowsShimmer::kBorder; }

// A product row: the check box's square, then the name's bar and the shorter one under it, both
// ending short of the row's right edge, as a name seldom fills it.
std::vector<SkeletonBlock> productRowBlocks(qreal left, qreal middle, qreal width)
{
    // At a scale of 1 and a width of 360, content starts at 14: the square ends at 38, the bars
    // start at 50 and have 296 of room, so they are 207.2 and 118.4 wide.
    const QRectF box(left, middle - px(12), px(24), px(24));
    const qreal textLeft = box.right() + px(12);
    const qreal textTop = middle - (px(16) + px(6) + px(14)) / 2;
    const qreal room = std::max<qreal>(0, width - FramedRowsShimmer::kBorder - px(12) - textLeft);
    return {{box, px(4)},
            {QRectF(textLeft, textTop, room * 0.7, px(16)), px(4)},
            {QRectF(textLeft, textTop + px(16) + px(6), room * 0.4, px(14)), px(4)}};
}

} // namespace

// The function is called for each row without a null check, so a subclass must pass a real one.
FramedRowsShimmer::FramedRowsShimmer(const QString& objectName, RowBlocks blocks, QWidget* parent)
    : ShimmerCanvas(objectName, parent), m_blocks(blocks)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
}

std::vector<SkeletonCard> FramedRowsShimmer::framedRows(qreal width, RowBlocks blocks)
{
    std::vector<SkeletonCard> out;
    out.reserve(kRows);
    const qreal height = rowHeight();
    const qreal gap = px(10);
    for (int i = 0; i < kRows; ++i) {
        SkeletonCard row;
        const qreal top = i * (height + gap);
        row.frame = QRectF(0, top, width, height);
        row.radius = px(12);
        // The middle is measured from the top of the list, not of the row: at a scale of 1, row 2
        // starts at 156 and its middle is 190.
        row.blocks = blocks(kBorder + px(12), top + height / 2, width);
        out.push_back(std::move(row));
    }
    return out;
}

QSize FramedRowsShimmer::sizeHint() const
{
    // Counts a gap after the last row too: 15 * 78 = 1170 at a scale of 1.
    return {360, int(std::ceil(kRows * (rowHeight() + px(10))))};
}

void FramedRowsShimmer::paintSkeleton(QPainter& painter, double phase, const QRectF& dirty)
{
    const AppColors& palette = AppColors::instance();
    for (const SkeletonCard& row : framedRows(width(), m_blocks))
        if (row.frame.intersects(dirty))
            shimmer::framedCard(painter, row, Qt::transparent, palette.borderSoft, kBorder, phase);
}

PickRowsShimmer::PickRowsShimmer(QWidget* parent)
    : FramedRowsShimmer(QStringLiteral("pickRowsShimmer"), &productRowBlocks, parent)
{}

// Passes the same block function as the constructor, so the result matches what the widget paints
// at that width.
std::vector<SkeletonCard> PickRowsShimmer::rows(qreal width) { return framedRows(width, &productRowBlocks); }
