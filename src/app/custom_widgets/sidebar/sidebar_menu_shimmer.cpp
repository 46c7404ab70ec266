#include "app/custom_widgets/sidebar/sidebar_menu_shimmer.h"

#include "app/theme/custom_font_style.h"
#include "app/custom_widgets/sidebar/web_side_menu_palette.h"
#include "app/custom_widgets/visuals/shimmer.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

namespace sidebar_menu_shimmer_detail {
// Design lengths of the placeholder (scaled when used).
constexpr qreal kSideInset = 14;
constexpr qreal kRowHeight = 52; // one menu row, as the real rows
constexpr qreal kRowOuterInsetY = 3;
constexpr qreal kRowInnerX = 12; // labelled rows
constexpr qreal kListGap = 8;    // between the band and the rows, and around the divider
constexpr qreal kBoneRadius = 6;

// Design lengths pass through here, while the widths handed to layout() and rowBones() are already
// real pixels and must not be scaled again.
qreal shimmerLen(qreal design)
{
    return customSizeScaler(design);
}
} // namespace sidebar_menu_shimmer_detail

namespace shimmer_len_ns = sidebar_menu_shimmer_detail;

// Negative counts become 0, so the loops in layout() then add no rows and the getters report 0.
SidebarMenuShimmer::SidebarMenuShimmer(bool compact, int menuRowCount, int bottomRowCount, QWidget* parent)
    : ShimmerCanvas(QStringLiteral("sidebarMenuShimmer"), parent),
      m_compact(compact),
      m_menuRows(std::max(0, menuRowCount)),
      m_bottomRows(std::max(0, bottomRowCount))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// A repaint is enough to switch the picture, because paintSkeleton() lays everything out afresh
// from the flag.
void SidebarMenuShimmer::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    update();
}

// `top` is the upper edge of the row's slot, outer inset included, and the pieces are centred on
// `mid`. Unscaled, a top of 100 gives mid 100 + 3 + 26 = 129, so the 22 high icon runs from 118 to
// 140.
std::vector<SkeletonBlock> SidebarMenuShimmer::rowBones(qreal top, qreal width, bool withTrailing) const
{
    const qreal mid = top + shimmer_len_ns::shimmerLen(shimmer_len_ns::kRowOuterInsetY)
        + shimmer_len_ns::shimmerLen(shimmer_len_ns::kRowHeight) / 2;
    if (m_compact) {
        const qreal side = shimmer_len_ns::shimmerLen(28);
        return {
            {QRectF(width / 2 - side / 2, mid - side / 2, side, side), shimmer_len_ns::shimmerLen(shimmer_len_ns::kBoneRadius)}};
    }
    const qreal left =
        shimmer_len_ns::shimmerLen(shimmer_len_ns::kSideInset) + shimmer_len_ns::shimmerLen(shimmer_len_ns::kRowInnerX);
    const qreal right =
        width - shimmer_len_ns::shimmerLen(shimmer_len_ns::kSideInset) - shimmer_len_ns::shimmerLen(shimmer_len_ns::kRowInnerX);
    const qreal icon = shimmer_len_ns::shimmerLen(22);
    std::vector<SkeletonBlock> bones{
        {QRectF(left, mid - icon / 2, icon, icon), shimmer_len_ns::shimmerLen(shimmer_len_ns::kBoneRadius)}};
    const qreal barLeft = left + icon + shimmer_len_ns::shimmerLen(10);
    const qreal small = shimmer_len_ns::shimmerLen(14);
    // Unscaled at width 300, left is 26 and right 274, so the bar starts at 58 and ends at 250
    // before a trailing square, or at 274 without one. In a very narrow column the difference goes
    // negative, hence the floor of 0 on the bar's width.
    const qreal barRight = withTrailing ? right - small - shimmer_len_ns::shimmerLen(10) : right;
    bones.push_back({QRectF(barLeft, mid - shimmer_len_ns::shimmerLen(14) / 2, std::max<qreal>(0, barRight - barLeft),
                            shimmer_len_ns::shimmerLen(14)),
                     shimmer_len_ns::shimmerLen(shimmer_len_ns::kBoneRadius)});
    if (withTrailing)
        bones.push_back(
            {QRectF(right - small, mid - small / 2, small, small), shimmer_len_ns::shimmerLen(shimmer_len_ns::kBoneRadius)});
    return bones;
}

SidebarMenuShimmer::Layout SidebarMenuShimmer::layout(qreal width) const
{
    Layout out;
    // The band, laid out as the user section it stands for.
    if (m_compact) {
        const qreal avatar = shimmer_len_ns::shimmerLen(32);
        out.band = QRectF(0, 0, width, shimmer_len_ns::shimmerLen(10) + avatar + shimmer_len_ns::shimmerLen(10));
        out.user.push_back({QRectF(width / 2 - avatar / 2, shimmer_len_ns::shimmerLen(10), avatar, avatar), avatar / 2});
    } else {
        const qreal avatar = shimmer_len_ns::shimmerLen(40);
        out.band = QRectF(0, 0, width, shimmer_len_ns::shimmerLen(14) + avatar + shimmer_len_ns::shimmerLen(12));
        out.user.push_back({QRectF(shimmer_len_ns::shimmerLen(14), shimmer_len_ns::shimmerLen(14), avatar, avatar), avatar / 2});
        const qreal left = shimmer_len_ns::shimmerLen(14) + avatar + shimmer_len_ns::shimmerLen(8);
        // Room for the two text bars: unscaled at width 300 it is 300 - 14 - 62 = 224, so the
        // second bar keeps its full 120. In a narrower column it shrinks with the first.
        const qreal free = std::max<qreal>(0, width - shimmer_len_ns::shimmerLen(14) - left);
        out.user.push_back(
            {QRectF(left, shimmer_len_ns::shimmerLen(14) + shimmer_len_ns::shimmerLen(4), free, shimmer_len_ns::shimmerLen(14)),
             shimmer_len_ns::shimmerLen(shimmer_len_ns::kBoneRadius)});
        out.user.push_back({QRectF(left,
                                   shimmer_len_ns::shimmerLen(14) + shimmer_len_ns::shimmerLen(4) + shimmer_len_ns::shimmerLen(14)
                                       + shimmer_len_ns::shimmerLen(6),
                                   std::min(shimmer_len_ns::shimmerLen(120), free), shimmer_len_ns::shimmerLen(12)),
                            shimmer_len_ns::shimmerLen(shimmer_len_ns::kBoneRadius)});
    }
    qreal y = out.band.bottom() + shimmer_len_ns::shimmerLen(shimmer_len_ns::kListGap);
    const qreal rowStep =
        shimmer_len_ns::shimmerLen(shimmer_len_ns::kRowHeight) + 2 * shimmer_len_ns::shimmerLen(shimmer_len_ns::kRowOuterInsetY);
    // Rows 0, 3, 6 and so on go without the trailing square. In compact mode the flag changes
    // nothing, as rowBones() returns before reading it.
    for (int i = 0; i < m_menuRows; ++i, y += rowStep)
        out.menuRows.push_back(rowBones(y, width, i % 3 != 0));
    y += shimmer_len_ns::shimmerLen(shimmer_len_ns::kListGap);
    out.divider = QLineF(shimmer_len_ns::shimmerLen(shimmer_len_ns::kSideInset), y,
                         width - shimmer_len_ns::shimmerLen(shimmer_len_ns::kSideInset), y);
    y += shimmer_len_ns::shimmerLen(shimmer_len_ns::kListGap);
    for (int i = 0; i < m_bottomRows; ++i, y += rowStep)
        out.bottomRows.push_back(rowBones(y, width, false));
    out.height = y;
    return out;
}

// The two widths are the same design lengths as compactWidth and openWidth in
// WebSideMenuPalette::themeData(), and have to change together with them for the placeholder to
// match the column.
QSize SidebarMenuShimmer::sizeHint() const
{
    const qreal width = m_compact ? shimmer_len_ns::shimmerLen(94) : shimmer_len_ns::shimmerLen(300);
    return {qRound(width), qRound(layout(width).height)};
}

void SidebarMenuShimmer::paintSkeleton(QPainter& p, double phase, const QRectF&)
{
    // The surface goes down first because the band's colour is translucent and tints what lies
    // under it.
    p.fillRect(rect(), WebSideMenuPalette::surface());
    const Layout l = layout(width());
    p.fillRect(l.band, WebSideMenuPalette::userSectionBackground());
    // One path of every bone, so the band sweeps across the whole content at once.
    QPainterPath bones;
    auto add = [&bones](const std::vector<SkeletonBlock>& blocks) {
        for (const SkeletonBlock& b : blocks)
            bones.addRoundedRect(b.rect, b.radius, b.radius);
    };
    add(l.user);
    for (const auto& row : l.menuRows)
        add(row);
    for (const auto& row : l.bottomRows)
        add(row);
    // The default odd-even rule would punch holes where bones overlap, which happens when a narrow
    // column pushes a row's pieces into each other.
    bones.setFillRule(Qt::WindingFill);
    shimmer::fill(p, bones, QRectF(rect()), phase);
    QColor divider = WebSideMenuPalette::border();
    // Replaces the opacity that border() already carries instead of multiplying it, so the line
    // ends up at exactly half.
    divider.setAlphaF(0.5f);
    p.setPen(QPen(divider, 1));
    p.drawLine(l.divider);
}
