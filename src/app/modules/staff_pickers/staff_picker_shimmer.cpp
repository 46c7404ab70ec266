/*
 * Places a staff row's four placeholder blocks from its left edge, vertical middle and width; the
 * widget and the static row list share this one function, so their rows agree.
 */
#include "app/modules/staff_pickers/staff_picker_shimmer.h"

#include "app/theme/custom_font_style.h"

namespace {

qreal px(qreal design) { return customSizeScaler(design); }

std::vector<SkeletonBlock> staffRowBlocks(qreal left, qreal middle, qreal width)
{
    const QRectF icon(left, middle - px(20), px(40), px(40));
    const qreal textLeft = icon.right() + px(12);
    // Centres both bars and their gap as one group: (16 + 5 + 15) / 2 starts it 18 design units
    // above the middle.
    const qreal textTop = middle - (px(16) + px(5) + px(15)) / 2;
    // The last block is measured back from the right edge, and its radius of half its side makes
    // it a circle.
    return {{icon, px(8)},
            {QRectF(textLeft, textTop, px(150), px(16)), px(4)},
            {QRectF(textLeft, textTop + px(16) + px(5), px(100), px(15)), px(4)},
            {QRectF(width - FramedRowsShimmer::kBorder - px(14) - px(25), middle - px(12.5), px(25), px(25)), px(12.5)}};
}

} // namespace

StaffPickerShimmer::StaffPickerShimmer(QWidget* parent)
    : FramedRowsShimmer(QStringLiteral("staffPickerShimmer"), &staffRowBlocks, parent)
{}

std::vector<SkeletonCard> StaffPickerShimmer::rows(qreal width) { return framedRows(width, &staffRowBlocks); }
