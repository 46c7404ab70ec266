#include "app/custom_widgets/pickers/pick_rows_shimmer.h"

#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

qreal px(qreal design) { return customSizeScaler(design); }

constexpr qreal kBorder = 2;

// One row: 12 of padding around a 40-high content, corners of 12, as a listed row's card.
qreal rowHeight() { return px(40) + 2 * px(12) + 2 * kBorder; }

} // namespace

PickRowsShimmer::PickRowsShimmer(QWidget* parent) : ShimmerCanvas(QStringLiteral("pickRowsShimmer"), parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
}

std::vector<SkeletonCard> PickRowsShimmer::rows(qreal width)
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
        const QRectF box(left, middle - px(12), px(24), px(24));
        const qreal textLeft = box.right() + px(12);
        const qreal textTop = middle - (px(16) + px(6) + px(14)) / 2;
        // The bars end short of the row's right edge, as a name seldom fills it.
        const qreal room = std::max<qreal>(0, width - kBorder - px(12) - textLeft);
        row.blocks = {{box, px(4)},
                      {QRectF(textLeft, textTop, room * 0.7, px(16)), px(4)},
                      {QRectF(textLeft, textTop + px(16) + px(6), room * 0.4, px(14)), px(4)}};
        out.push_back(std::move(row));
    }
    return out;
}

QSize PickRowsShimmer::sizeHint() const
{
    return {360, int(std::ceil(kRows * (rowHeight() + px(10))))};
}

void PickRowsShimmer::paintSkeleton(QPainter& painter, double phase, const QRectF& dirty)
{
    const AppColors& palette = AppColors::instance();
    for (const SkeletonCard& row : rows(width()))
        if (row.frame.intersects(dirty))
            shimmer::framedCard(painter, row, Qt::transparent, palette.borderSoft, kBorder, phase);
}
