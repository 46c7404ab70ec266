/*
 * Lays out and paints the loading cards of the waste grid. cards() is the one source of geometry:
 * the paint pass draws its frames and the height functions read the bottom of its last one, so the
 * space asked for matches what is drawn. The design sizes inside a card go through px(), so they
 * follow the app's scaling.
 */
#include "app/modules/waste/web/widgets/waste_card_grid_skeleton.h"

#include "app/modules/waste/web/widgets/waste_card_grid.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

qreal px(qreal design) { return customSizeScaler(design); }

constexpr qreal kBorder = 1;

// The terms mirror the vertical steps in cards(): padding above and below, picture, gap, bar, gap,
// bar. Unscaled that is 16 + 110 + 10 + 12 + 6 + 12 = 166; change both together.
qreal cardHeight() { return 2 * px(8) + px(110) + px(10) + px(12) + px(6) + px(12); }

} // namespace

WasteCardGridSkeleton::WasteCardGridSkeleton(QWidget* parent) : ShimmerCanvas(QStringLiteral("wasteCardGridSkeleton"), parent) {}

std::vector<SkeletonCard> WasteCardGridSkeleton::cards(qreal width)
{
    const int columns = std::max(1, WasteCardGridView::columnsForWidth(int(width)));
    const qreal gap = px(12);
    // Unscaled, a width of 600 gives 4 columns and (600 - 36) / 4 = 141 per card.
    const qreal cardWidth = std::max<qreal>(0, (width - gap * (columns - 1)) / columns);
    const qreal height = cardHeight();
    std::vector<SkeletonCard> out;
    for (int i = 0; i < kCards; ++i) {
        SkeletonCard card;
        const qreal left = (i % columns) * (cardWidth + gap);
        const qreal top = (i / columns) * (height + gap);
        card.frame = QRectF(left, top, cardWidth, height);
        card.radius = px(12);
        const qreal inner = left + px(8);
        const qreal innerWidth = std::max<qreal>(0, cardWidth - 2 * px(8));
        const qreal picture = top + px(8);
        const qreal firstBar = picture + px(110) + px(10);
        card.blocks = {{QRectF(inner, picture, innerWidth, px(110)), px(8)},
                       {QRectF(inner, firstBar, innerWidth * 0.8, px(12)), px(4)},
                       {QRectF(inner, firstBar + px(12) + px(6), innerWidth * 0.5, px(12)), px(4)}};
        out.push_back(std::move(card));
    }
    return out;
}

QSize WasteCardGridSkeleton::sizeHint() const
{
    return {600, leastHeightAt(600)};
}

int WasteCardGridSkeleton::leastHeightAt(int width) const
{
    const std::vector<SkeletonCard> laid = cards(width);
    // The last card lies in the lowest row: 15 cards in 4 columns make 4 rows, so 3 * 178 + 166 =
    // 700 unscaled.
    return laid.empty() ? 0 : int(std::ceil(laid.back().frame.bottom()));
}

void WasteCardGridSkeleton::paintSkeleton(QPainter& painter, double phase, const QRectF& dirty)
{
    const AppColors& palette = AppColors::instance();
    for (const SkeletonCard& card : cards(width()))
        if (card.frame.intersects(dirty))
            shimmer::framedCard(painter, card, Qt::transparent, palette.borderSoft, kBorder, phase);
}
