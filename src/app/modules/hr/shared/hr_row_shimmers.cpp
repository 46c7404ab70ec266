/*
 * Computes the placeholder shapes of one loading row, for shifts and for staff, and hands each
 * block function to FramedRowsShimmer. The widget's constructor and its static rows() pass the
 * same function, so both describe the same shapes.
 */
#include "app/modules/hr/shared/hr_row_shimmers.h"

#include "app/theme/custom_font_style.h"

#include <algorithm>

namespace {

qreal px(qreal design) { return customSizeScaler(design); }

std::vector<SkeletonBlock> shiftRowBlocks(qreal left, qreal middle, qreal width)
{
    const QRectF icon(left, middle - px(12), px(24), px(24));
    const qreal textLeft = icon.right() + px(12);
    // On a very narrow width the space left turns negative; the clamp gives bars of width 0
    // instead of inverted rectangles.
    const qreal room = std::max<qreal>(0, width - FramedRowsShimmer::kBorder - px(12) - textLeft);
    // The three bars and two gaps are 12 + 4 + 10 + 4 + 10 = 40 high, so the stack starts 20 above
    // the middle. The later bars start at 12 + 4 = 16 and 16 + 10 + 4 = 30 below that top.
    const qreal top = middle - (px(12) + px(4) + px(10) + px(4) + px(10)) / 2;
    return {{icon, px(4)},
            {QRectF(textLeft, top, room, px(12)), px(4)},
            {QRectF(textLeft, top + px(16), room * 0.6, px(10)), px(4)},
            {QRectF(textLeft, top + px(30), room * 0.4, px(10)), px(4)}};
}

std::vector<SkeletonBlock> teamRowBlocks(qreal left, qreal middle, qreal width)
{
    const QRectF icon(left, middle - px(20), px(40), px(40));
    const qreal textLeft = icon.right() + px(12);
    const qreal textTop = middle - (px(16) + px(6) + px(14)) / 2;
    // Dot 8, gap 6, bar 50 and 8 of padding at either end make 80. The dot starts at 8 and the bar
    // at 22, ending at 72.
    const qreal pillWidth = px(8) + px(6) + px(50) + px(16);
    const QRectF pill(width - FramedRowsShimmer::kBorder - px(12) - pillWidth, middle - px(11), pillWidth, px(22));
    return {{icon, px(8)},
            {QRectF(textLeft, textTop, px(150), px(16)), px(4)},
            {QRectF(textLeft, textTop + px(16) + px(6), px(120), px(14)), px(4)},
            {pill, px(11)},
            {QRectF(pill.left() + px(8), middle - px(4), px(8), px(8)), px(4)},
            {QRectF(pill.left() + px(8) + px(8) + px(6), middle - px(5), px(50), px(10)), px(4)}};
}

} // namespace

ShiftRowsShimmer::ShiftRowsShimmer(QWidget* parent)
    : FramedRowsShimmer(QStringLiteral("shiftRowsShimmer"), &shiftRowBlocks, parent)
{}

std::vector<SkeletonCard> ShiftRowsShimmer::rows(qreal width) { return framedRows(width, &shiftRowBlocks); }

TeamRowsShimmer::TeamRowsShimmer(QWidget* parent)
    : FramedRowsShimmer(QStringLiteral("teamRowsShimmer"), &teamRowBlocks, parent)
{}

std::vector<SkeletonCard> TeamRowsShimmer::rows(qreal width) { return framedRows(width, &teamRowBlocks); }
