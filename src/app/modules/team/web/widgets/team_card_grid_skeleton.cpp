/*
 * Describes the placeholder grid as data: it fills a setup with measures and two functions, one
 * choosing the columns from the width and one giving the blocks of a single card, and hands it to
 * the shimmer widget. The measures pass through customSizeScaler, so the proportions hold when the
 * scale changes.
 */
#include "app/modules/team/web/widgets/team_card_grid_skeleton.h"

#include "app/custom_widgets/visuals/shimmer_card_grid.h"
#include "app/theme/custom_font_style.h"

#include <algorithm>

namespace team_grid {

int columnsForWidth(int width)
{
    // The widest limit is tested first: 600 gives 4 columns, 599 gives 3, 300 gives 2 and 299
    // gives 1.
    return width >= 600 ? 4 : width >= 400 ? 3 : width >= 300 ? 2 : 1;
}

ShimmerCardGrid* skeleton(int cards, QWidget* parent)
{
    const auto px = [](qreal design) { return customSizeScaler(design); };
    ShimmerCardGrid::Setup setup;
    setup.objectName = QStringLiteral("teamGridSkeleton");
    setup.cards = cards;
    setup.columnsForWidth = &columnsForWidth;
    setup.gap = px(10);
    // Padding, name, gap, user ID, gap, role, padding: 74 before scaling. The block offsets below
    // use the same numbers, so change both together.
    setup.cardHeight = px(12) + px(14) + px(6) + px(12) + px(6) + px(12) + px(12);
    setup.radius = px(10);
    setup.blocks = [px](const QRectF& card, qreal) {
        const qreal pad = px(12);
        const qreal avatar = px(40);
        const qreal mark = px(18);
        const QRectF face(card.left() + pad, card.center().y() - avatar / 2, avatar, avatar);
        // The lines run from beside the avatar to short of the delete mark.
        const qreal left = face.right() + px(10);
        // For a card 240 wide at scale 1, the lines start at 62 and end at 202, giving a room of
        // 140. A very narrow card would make this negative, hence the floor of 0.
        const qreal room = std::max<qreal>(0, card.right() - pad - mark - px(8) - left);
        const qreal top = card.top() + pad;
        const qreal dot = px(8);
        const qreal nameLeft = left + dot + px(6);
        const qreal nameRoom = std::max<qreal>(0, left + room - nameLeft);
        const qreal idTop = top + px(14) + px(6);
        const qreal roleTop = idTop + px(12) + px(6);
        return std::vector<SkeletonBlock>{
            {face, avatar / 2},
            {QRectF(left, top + (px(14) - dot) / 2, dot, dot), dot / 2},
            {QRectF(nameLeft, top, nameRoom * 0.7, px(14)), px(4)},
            {QRectF(left, idTop, room * 0.45, px(12)), px(4)},
            {QRectF(left, roleTop, room * 0.6, px(12)), px(4)},
            {QRectF(card.right() - pad - mark, card.top() + pad, mark, mark), px(4)}};
    };
    return new ShimmerCardGrid(std::move(setup), parent);
}

} // namespace team_grid
