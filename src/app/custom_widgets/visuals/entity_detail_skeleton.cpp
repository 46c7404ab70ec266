/*
 * Works out a page of placeholder cards as plain rectangles and paints them. The layout goes down
 * the page with a running y, asking the helper functions for each card and its inner blocks, and
 * depends only on the width, the counts, the chosen part and the size scaler, so measuring and
 * painting come to the same result. heightForWidth takes just the height from it, while
 * paintSkeleton runs it again for the current width and hands the cards to the shimmer helpers.
 * Nothing is cached between the two.
 */
#include "app/custom_widgets/visuals/entity_detail_skeleton.h"

#include "app/custom_widgets/visuals/shimmer.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace entity_skeleton {

qreal sc(qreal v)
{
    return customSizeScaler(v);
}

// A block at (x, y) inside `card`, no wider than the card's inner width from x leaves.
void put(SkeletonCard& card, qreal x, qreal y, qreal w, qreal h, qreal radius, qreal rightInset)
{
    // x is measured from the card's left edge and the limit from its right: in a 200-wide card at
    // x 12 with an inset of 12, 176 is left. With no room the block is dropped altogether.
    const qreal room = card.frame.right() - rightInset - (card.frame.left() + x);
    const qreal width = std::min(w, room);
    if (width <= 0)
        return;
    card.blocks.push_back({QRectF(card.frame.left() + x, card.frame.top() + y, width, h), radius});
}

SkeletonCard headerCard(qreal width)
{
    const qreal pad = sc(16), avatar = sc(72), gap = sc(8);
    SkeletonCard card;
    card.frame = QRectF(0, 0, width, avatar + 2 * pad);
    card.radius = sc(12);
    // The right-hand column first, so the left lines stop short of it on a narrow page.
    const qreal rightWidth = sc(88);
    const qreal rightTop = pad + (avatar - (sc(12) + gap + sc(14))) / 2;
    const qreal rightColumn = width - pad - rightWidth;
    card.blocks.push_back({QRectF(width - pad - sc(72), rightTop, sc(72), sc(12)), sc(4)});
    card.blocks.push_back({QRectF(width - pad - rightWidth, rightTop + sc(12) + gap, rightWidth, sc(14)), sc(4)});
    put(card, pad, pad, avatar, avatar, avatar / 2, 0);
    const qreal left = pad + avatar + pad;
    // Comes to the right column plus a pad on both sides, 16 + 88 + 16 = 120 before scaling. On a
    // 400-wide card the lines start at 104 and get 176, so the 200 and 220 lines are cut and the
    // 160 one is not.
    const qreal inset = width - rightColumn + pad;
    // Centres the three lines on the avatar: they take 20 + 14 + 14 + 16 = 64 of its 72, so the
    // first starts 4 below its top.
    qreal y = pad + (avatar - (sc(20) + sc(14) + sc(14) + 2 * gap)) / 2;
    for (const auto& [w, h] : {std::pair{sc(200), sc(20)}, std::pair{sc(160), sc(14)}, std::pair{sc(220), sc(14)}}) {
        put(card, left, y, w, h, sc(4), inset);
        y += h + gap;
    }
    return card;
}

SkeletonCard kpiCard(qreal x, qreal y, qreal w)
{
    const qreal pad = sc(12), gap = sc(8);
    SkeletonCard card;
    // This sum mirrors the tops used below, so a changed block height must change in both. Before
    // scaling it is 94.
    card.frame = QRectF(x, y, w, 2 * pad + sc(24) + gap + sc(12) + gap + sc(18));
    card.radius = sc(12);
    put(card, pad, pad, sc(24), sc(24), sc(6), pad);
    put(card, pad, pad + sc(24) + gap, w, sc(12), sc(4), pad);
    put(card, pad, pad + sc(24) + gap + sc(12) + gap, sc(72), sc(18), sc(4), pad);
    return card;
}

constexpr qreal kChartStrip = 3.5;

SkeletonCard chartCard(qreal x, qreal y, qreal w, qreal h)
{
    const qreal pad = sc(16);
    SkeletonCard card;
    card.frame = QRectF(x, y, w, h);
    card.radius = sc(12);
    const qreal titleTop = sc(kChartStrip) + pad;
    put(card, pad, titleTop, sc(160), sc(16), sc(4), pad);
    const qreal bodyTop = titleTop + sc(16) + pad;
    // put guards only the width, so a card too low for a body is caught here.
    if (h - bodyTop - pad > 0)
        put(card, pad, bodyTop, w, h - bodyTop - pad, sc(8), pad);
    return card;
}

} // namespace entity_skeleton

ShimmerReportEntityDetail::ShimmerReportEntityDetail(int kpiCount, int chartCount, QWidget* parent, Parts parts)
    : ShimmerCanvas(parts == Parts::page ? QStringLiteral("shimmerReportEntityDetail") : QStringLiteral("shimmerReportEntityStats"),
                    parent),
      m_kpis(std::max(0, kpiCount)),
      m_charts(std::max(0, chartCount)),
      m_parts(parts)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

ShimmerReportEntityDetail::Layout ShimmerReportEntityDetail::layout(qreal width) const
{
    namespace rs = entity_skeleton;
    const qreal section = rs::sc(16);
    Layout out;
    qreal y = 0;
    if (m_parts == Parts::page) {
        out.header = rs::headerCard(width);
        y = out.header.frame.bottom() + section;
        const qreal chip = rs::sc(88), chipGap = rs::sc(8);
        qreal x = width - (4 * chip + 3 * chipGap);
        for (int i = 0; i < 4; ++i, x += chip + chipGap)
            out.chips.push_back({QRectF(x, y, chip, rs::sc(36)), rs::sc(8)});
        y += rs::sc(36) + section;
    }

    if (m_kpis > 0) {
        const qreal least = rs::sc(kMinKpiCardWidth), gap = rs::sc(12);
        // Five cards need 5 * 165 + 4 * 12 = 873 before scaling: at 800 they keep 165 and
        // overflow, at 1000 each widens to 190.4.
        const qreal needed = m_kpis * least + (m_kpis - 1) * gap;
        out.kpisOverflow = width < needed;
        const qreal cardWidth = out.kpisOverflow ? least : (width - (m_kpis - 1) * gap) / m_kpis;
        for (int i = 0; i < m_kpis; ++i)
            out.kpis.push_back(rs::kpiCard(i * (cardWidth + gap), y, cardWidth));
        y = out.kpis.back().frame.bottom() + section;
    }

    const qreal chartHeight = rs::sc(kChartHeight), chartGap = rs::sc(16);
    const bool paired = width > kChartPairWidth && m_charts >= 2;
    for (int i = 0; i < m_charts;) {
        // An odd last chart takes the full width: three charts at 1200 give two of 592 and then
        // one of 1200.
        const bool two = paired && i + 1 < m_charts;
        if (two) {
            const qreal half = (width - chartGap) / 2;
            out.charts.push_back(rs::chartCard(0, y, half, chartHeight));
            out.charts.push_back(rs::chartCard(half + chartGap, y, half, chartHeight));
            i += 2;
        } else {
            out.charts.push_back(rs::chartCard(0, y, width, chartHeight));
            ++i;
        }
        y += chartHeight + chartGap;
    }
    // Each section leaves a gap below itself, and the last gap is taken off here; this works after
    // a chart too because chartGap equals section.
    out.height = y - section;
    return out;
}

int ShimmerReportEntityDetail::heightForWidth(int width) const
{
    return int(std::ceil(layout(width).height));
}

QSize ShimmerReportEntityDetail::sizeHint() const
{
    const int width = qRound(entity_skeleton::sc(1200));
    return {width, heightForWidth(width)};
}

int ShimmerReportEntityDetail::leastHeightAt(int width) const
{
    // The chart cards pair up or stack with the width, and the height follows.
    return heightForWidth(width);
}

void ShimmerReportEntityDetail::paintSkeleton(QPainter& painter, double phase, const QRectF& dirty)
{
    // Overflowing figure cards reach past the right edge and are cut here.
    painter.setClipRect(rect());
    const AppColors& palette = AppColors::instance();
    const Layout all = layout(width());
    if (!all.header.frame.isEmpty())
        shimmer::framedCard(painter, all.header, palette.pageBackground, palette.borderSoft, 1, phase);
    shimmer::blocks(painter, all.chips, phase);
    for (const SkeletonCard& card : all.kpis)
        if (card.frame.intersects(dirty))
            shimmer::framedCard(painter, card, palette.pageBackground, palette.borderSoft, 1.2, phase);
    for (const SkeletonCard& card : all.charts) {
        if (!card.frame.intersects(dirty))
            continue;
        shimmer::framedCard(painter, card, palette.cardSurface, palette.borderSoft, 1, phase);
        // A still strip along the card's top edge, where the real card has its accent.
        painter.save();
        // The rounded clip keeps the strip inside the card's corners; save and restore bring back
        // the widget clip for the next card.
        painter.setClipPath(shimmer::rounded(card.frame, card.radius));
        painter.fillRect(QRectF(card.frame.left(), card.frame.top(), card.frame.width(),
                                entity_skeleton::sc(entity_skeleton::kChartStrip)),
                         palette.shimmerBase);
        painter.restore();
    }
}
