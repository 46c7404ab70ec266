#include "app/modules/staff_pickers/staff_picker_shimmer.h"

#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QPainter>

#include <cmath>

namespace {

qreal px(qreal design) { return customSizeScaler(design); }

constexpr qreal kBorder = 2;

// One row: 12 of padding around a 40-high content (the icon's block), corners of 12.
qreal rowHeight() { return px(40) + 2 * px(12) + 2 * kBorder; }

} // namespace

StaffPickerShimmer::StaffPickerShimmer(QWidget* parent) : ShimmerCanvas(QStringLiteral("staffPickerShimmer"), parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
}

std::vector<SkeletonCard> StaffPickerShimmer::rows(qreal width)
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
        const qreal left = kBorder + px(12);
        const qreal middle = top + height / 2;
        const QRectF icon(left, middle - px(20), px(40), px(40));
        const qreal textLeft = icon.right() + px(12);
        const qreal textTop = middle - (px(16) + px(5) + px(15)) / 2;
        row.blocks = {{icon, px(8)},
                      {QRectF(textLeft, textTop, px(150), px(16)), px(4)},
                      {QRectF(textLeft, textTop + px(16) + px(5), px(100), px(15)), px(4)},
                      {QRectF(width - kBorder - px(14) - px(25), middle - px(12.5), px(25), px(25)), px(12.5)}};
        out.push_back(std::move(row));
    }
    return out;
}

QSize StaffPickerShimmer::sizeHint() const
{
    return {360, int(std::ceil(kRows * (rowHeight() + px(10))))};
}

void StaffPickerShimmer::paintSkeleton(QPainter& painter, double phase, const QRectF& dirty)
{
    const AppColors& palette = AppColors::instance();
    for (const SkeletonCard& row : rows(width()))
        if (row.frame.intersects(dirty))
            shimmer::framedCard(painter, row, Qt::transparent, palette.borderSoft, kBorder, phase);
}
