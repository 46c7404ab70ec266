#include "app/custom_widgets/floor/restaurant_table_card_shimmer.h"

#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/custom_widgets/visuals/shimmer.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QStyle>

#include <algorithm>
#include <cmath>

namespace table_card_shimmer {
namespace {

qreal tcsPx(qreal design)
{
    return customSizeScaler(design);
}

// Six cards stand in three columns, so a floor has two rows. Both the 3 and the 2 are written out
// in ManageTablesDashboardShimmer's sizeHint and paintSkeleton and must follow a change here.
constexpr int kFloors = 2;
constexpr int kCardsPerFloor = 6;
// Added to positions as it stands, without tcsPx, so it stays 14 at every scale.
constexpr qreal kGap = 14;

// At scale 1 this is 4 + 12 + 40 + 12 + 1 + 12 + 44 + 12 = 137. manageWebCard steps through the
// same lengths, and the last 12 is the room left under its stats box.
qreal tcsCardHeight()
{
    // Stripe, header row, divider and the stats box of the table screen's card.
    return tcsPx(4) + tcsPx(12) + tcsPx(40) + tcsPx(12) + 1 + tcsPx(12) + tcsPx(44) + tcsPx(12);
}

// A card's frame in both placeholder looks: border, card fill and its soft shadow; returns the
// outline, to clip what is drawn inside.
QPainterPath cardShell(QPainter& p, const QRectF& frame, qreal radius)
{
    QPainterPath outline;
    outline.addRoundedRect(frame, radius, radius);
    QColor shadow = resolveColor(QColor::fromRgb(0xFFFFFF), QColor::fromRgb(0x020617));
    shadow.setAlphaF(0.04);
    // The shadow goes first: the card's fill then covers it except for the strip that sticks out
    // below. The caller sets the clip only afterwards, since the outline would cut that strip off.
    p.fillPath(outline.translated(0, tcsPx(2)), shadow);
    p.fillPath(outline, resolveColor(QColor::fromRgb(0x1E293B), QColor::fromRgb(0xFFFFFF)));
    p.setPen(QPen(resolveColor(QColor::fromRgb(0x64748B), QColor::fromRgb(0x94A3B8)), 1));
    p.drawPath(outline);
    return outline;
}

// One card in the table screen's look at `frame`.
void manageWebCard(QPainter& p, const QRectF& frame, double phase)
{
    const qreal w = frame.width();
    const QPainterPath outline = cardShell(p, frame, tcsPx(16));
    p.save();
    // The clip gives the square-cornered stripe at the top the card's rounded corners; restore()
    // at the end lifts it for the next card.
    p.setClipPath(outline);
    shimmer::block(p, QRectF(frame.left(), frame.top(), w, tcsPx(4)), 0, phase);
    const qreal top = frame.top() + tcsPx(4) + tcsPx(12);
    const qreal left = frame.left() + tcsPx(12);
    shimmer::block(p, QRectF(left, top, tcsPx(40), tcsPx(40)), tcsPx(12), phase);
    // The text starts at 50: the 40 icon square plus a gap of 10. The bar's width follows the
    // card, unlike the fixed pills.
    shimmer::block(p, QRectF(left + tcsPx(50), top, 0.48 * w, tcsPx(18)), tcsPx(4), phase);
    // Title 18 and gap 4 put the pill at 22, so it ends at 44. That is 4 below the icon square,
    // within the 12 kept free above the divider.
    shimmer::block(p, QRectF(left + tcsPx(50), top + tcsPx(22), tcsPx(76), tcsPx(22)), tcsPx(20), phase);
    shimmer::block(p, QRectF(frame.right() - tcsPx(12) - tcsPx(56), top, tcsPx(56), tcsPx(28)), tcsPx(20), phase);
    const QColor divider = resolveColor(QColor::fromRgb(0x475569), QColor::fromRgb(0xCBD5E1));
    QColor half = divider;
    half.setAlphaF(0.5);
    const qreal line = top + tcsPx(40) + tcsPx(12);
    // The divider is 1 high at any scale, which is the bare 1 in tcsCardHeight.
    p.fillRect(QRectF(left, line, w - 2 * tcsPx(12), 1), half);
    const QRectF stats(left, line + 1 + tcsPx(12), w - 2 * tcsPx(12), tcsPx(44));
    QColor edge = divider;
    edge.setAlphaF(0.9);
    p.setPen(QPen(edge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(stats, tcsPx(10), tcsPx(10));
    p.drawLine(QPointF(stats.center().x(), stats.center().y() - tcsPx(12)),
               QPointF(stats.center().x(), stats.center().y() + tcsPx(12)));
    // The 16-high dots are centred by the 8; the 14-high bars get 1 more to share that centre
    // line.
    const qreal y = stats.center().y() - tcsPx(8);
    shimmer::block(p, QRectF(stats.left() + tcsPx(12), y, tcsPx(16), tcsPx(16)), tcsPx(8), phase);
    shimmer::block(p, QRectF(stats.left() + tcsPx(32), y + tcsPx(1), tcsPx(48), tcsPx(14)), tcsPx(4), phase);
    shimmer::block(p, QRectF(stats.right() - tcsPx(12) - tcsPx(36), y + tcsPx(1), tcsPx(36), tcsPx(14)), tcsPx(4), phase);
    // Mirror of the left pair: the 20 is the dot's 16 plus a gap of 4 before the bar.
    shimmer::block(p, QRectF(stats.right() - tcsPx(12) - tcsPx(36) - tcsPx(20), y, tcsPx(16), tcsPx(16)), tcsPx(8), phase);
    p.restore();
}

// A dot and a bar side by side, 4 apart, against the start or the end of `half`.
void statPlaceholder(QPainter& p, const QRectF& half, qreal dot, qreal barWidth, bool atEnd, double phase)
{
    // Sizes come in unscaled and are scaled here, so callers must not scale them first. A dot of
    // 14 with a bar of 30 takes 14 + 4 + 30 = 48, and at the end side the pair starts that far
    // left of the edge.
    const qreal total = tcsPx(dot) + tcsPx(4) + tcsPx(barWidth);
    const qreal x = atEnd ? half.right() - total : half.left();
    const qreal y = half.center().y();
    shimmer::block(p, QRectF(x, y - tcsPx(dot) / 2, tcsPx(dot), tcsPx(dot)), tcsPx(dot) / 2, phase);
    shimmer::block(p, QRectF(x + tcsPx(dot) + tcsPx(4), y - tcsPx(6), tcsPx(barWidth), tcsPx(12)), tcsPx(4), phase);
}

// One card in the till picker's look at `frame` (its height is the layout's scaled height).
void pickerCard(QPainter& p, const QRectF& frame, double phase)
{
    const TableCardShimmerLayout layout = TableCardShimmerLayout::pickerLayout();
    // These heights are already scaled, so they are used below without tcsPx, next to design
    // lengths that need it.
    const TableCardShimmerSectionHeights sections = tableCardShimmerSectionHeights(layout);
    const qreal w = frame.width();
    const QPainterPath outline = cardShell(p, frame, tcsPx(layout.cornerRadius));
    p.save();
    p.setClipPath(outline);
    const qreal inner = frame.left() + tcsPx(10);
    // Starts below the 1-wide top border, which tableCardShimmerSectionHeights has left out of the
    // sections.
    qreal y = frame.top() + 1;
    shimmer::block(p, QRectF(frame.left(), y, w, sections.accentStrip), 0, phase);
    y += sections.accentStrip;
    // Header: the icon square, then the title above two pills.
    const qreal headerTop = y + (sections.header - tcsPx(28)) / 2;
    shimmer::block(p, QRectF(inner, headerTop, tcsPx(28), tcsPx(28)), tcsPx(8), phase);
    const qreal textLeft = inner + tcsPx(28) + tcsPx(10);
    // The title and pills are centred as one group of 14 + 6 + 18 = 38, apart from the icon
    // square, which is centred by its own 28.
    const qreal textTop = y + (sections.header - tcsPx(14) - tcsPx(6) - tcsPx(18)) / 2;
    shimmer::block(p, QRectF(textLeft, textTop, 0.42 * w, tcsPx(14)), tcsPx(4), phase);
    const qreal pillTop = textTop + tcsPx(14) + tcsPx(6);
    shimmer::block(p, QRectF(textLeft, pillTop, tcsPx(48), tcsPx(18)), tcsPx(10), phase);
    shimmer::block(p, QRectF(textLeft + tcsPx(48) + tcsPx(6), pillTop, tcsPx(36), tcsPx(18)), tcsPx(10), phase);
    y += sections.header;
    // Stats: a bordered box with two halves 8 apart.
    const QRectF stats(inner, y + tcsPx(4), w - 2 * tcsPx(10), std::max<qreal>(0, sections.stats - tcsPx(8)));
    QColor edge = resolveColor(QColor::fromRgb(0x475569), QColor::fromRgb(0xCBD5E1));
    edge.setAlphaF(0.9);
    p.setPen(QPen(edge, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(stats, tcsPx(8), tcsPx(8));
    // At scale 1 a card 200 wide has a stats box of 180, so each half is (180 - 16 - 8) / 2 = 78:
    // the left one spans 8 to 86, the right one 94 to 172.
    const qreal halfWidth = (stats.width() - 2 * tcsPx(8) - tcsPx(8)) / 2;
    const QRectF left(stats.left() + tcsPx(8), stats.top(), halfWidth, stats.height());
    const QRectF right(left.right() + tcsPx(8), stats.top(), halfWidth, stats.height());
    statPlaceholder(p, left, 14, 30, false, phase);
    statPlaceholder(p, right, 14, 24, true, phase);
    y += sections.stats;
    // Footer: one bar at the left.
    if (sections.footer > 0)
        shimmer::block(p, QRectF(inner, y + (sections.footer - tcsPx(14)) / 2, 0.78 * w, tcsPx(14)), tcsPx(4), phase);
    p.restore();
}

constexpr qreal kPickerGap = 10;
// Cards under the first and the second heading; the number of entries is also the number of
// sections painted.
constexpr int kPickerCards[2] = {8, 7};

} // namespace
} // namespace table_card_shimmer

// Shares the card's scaled height, less 2 for the borders, among the sections in proportion to
// their design heights. With a card height of 100 and a header of 40 at scale 1, the header gets
// 0.4 × 98 = 39.2.
TableCardShimmerSectionHeights tableCardShimmerSectionHeights(const TableCardShimmerLayout& layout)
{
    TableCardShimmerSectionHeights out;
    // A card sized by its content has no fixed sections to cut.
    if (layout.cardHeight <= 0)
        return out;
    const qreal total = std::max<qreal>(0, customSizeScaler(layout.cardHeight) - 2);
    out.accentStrip = layout.accentStripHeight / layout.cardHeight * total;
    out.header = layout.headerHeight / layout.cardHeight * total;
    out.stats = layout.statsHeight / layout.cardHeight * total;
    // The footer takes what the others leave, so the sections add up to the total; its own design
    // height only decides whether there is one.
    if (layout.footerHeight > 0)
        out.footer = std::max<qreal>(0, total - out.accentStrip - out.header - out.stats);
    return out;
}

// The column rule stays in kit::pickCardColumns, so the placeholder follows any change to it.
// paintSkeleton divides by the result, which must be at least 1.
int tablePickerShimmerColumns(qreal width)
{
    return kit::pickCardColumns(int(width));
}

TablePickerShimmer::TablePickerShimmer(QWidget* parent) : ShimmerCanvas(QStringLiteral("tablePickerShimmer"), parent)
{
    // With Ignored the layout disregards the hint's height and gives the room it has; cards past
    // the bottom edge are simply not seen.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
}

QSize TablePickerShimmer::sizeHint() const
{
    return {600, 400};
}

void TablePickerShimmer::paintSkeleton(QPainter& p, double phase, const QRectF&)
{
    // The grid's own width for its cards: the list's, less the room it keeps for a scroll bar.
    const int room = std::max(1, width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) - 1);
    const int columns = tablePickerShimmerColumns(room);
    const qreal gap = table_card_shimmer::kPickerGap;
    // Whole-number division: with 502 of room and 3 columns, (502 - 20) / 3 gives 160, and the 2
    // left over stay empty at the right.
    const qreal cardWidth = int((room - (columns - 1) * int(gap)) / columns);
    const qreal cardHeight = customSizeScaler(TableCardShimmerLayout::pickerLayout().cardHeight);
    qreal y = 0;
    for (int cards : table_card_shimmer::kPickerCards) {
        shimmer::block(p, QRectF(0, y, customSizeScaler(100), customSizeScaler(20)), customSizeScaler(4), phase);
        y += customSizeScaler(20) + customSizeScaler(8);
        for (int i = 0; i < cards; ++i) {
            const QRectF frame((i % columns) * (cardWidth + gap), y + (i / columns) * (cardHeight + gap), cardWidth, cardHeight);
            // Pulled in by half a pixel so that the 1-wide border lies inside the card's own cell.
            table_card_shimmer::pickerCard(p, frame.adjusted(0.5, 0.5, -0.5, -0.5), phase);
        }
        // Rounds up: 8 cards in 3 columns need (8 + 2) / 3 = 3 rows, the last one part filled.
        const int rows = (cards + columns - 1) / columns;
        // The gap after the last row sets the next section's heading apart.
        y += rows * cardHeight + (rows - 1) * gap + gap;
    }
}

ShimmerTablePickerRows::ShimmerTablePickerRows(QWidget* parent) : ShimmerCanvas(QStringLiteral("tablePickerRowsShimmer"), parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
}

// At scale 1 the bars start at 0, 74, 148 and so on, with no gap added after the last.
std::vector<QRectF> ShimmerTablePickerRows::rows(qreal width)
{
    std::vector<QRectF> out;
    const qreal height = customSizeScaler(64);
    const qreal gap = customSizeScaler(10);
    for (int i = 0; i < kRows; ++i)
        out.emplace_back(0, i * (height + gap), width, height);
    return out;
}

QSize ShimmerTablePickerRows::sizeHint() const
{
    // Counts a gap after every row, the last included, and rounds up so that no fraction of a bar
    // is lost.
    return {360, int(std::ceil(kRows * (customSizeScaler(64) + customSizeScaler(10))))};
}

void ShimmerTablePickerRows::paintSkeleton(QPainter& p, double phase, const QRectF&)
{
    for (const QRectF& bar : rows(width()))
        shimmer::block(p, bar, customSizeScaler(12), phase);
}

ManageTablesDashboardShimmer::ManageTablesDashboardShimmer(QWidget* parent)
    : ShimmerCanvas(QStringLiteral("tablesShimmer"), parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A virtual call in a constructor runs this class's own sizeHint, not an override further
    // down.
    setMinimumHeight(sizeHint().height());
}

QSize ManageTablesDashboardShimmer::sizeHint() const
{
    // One floor at scale 1: heading 22, gap 8, two rows of 137 and 14 between them, 318 in all.
    const qreal floor = table_card_shimmer::tcsPx(22) + table_card_shimmer::tcsPx(8) + 2 * table_card_shimmer::tcsCardHeight()
        + table_card_shimmer::kGap;
    // At scale 1 the height is 22 + 8 + 2 × 318 + 14 + 8 = 688. The single kGap is the space
    // between the two floors, so another floor would need another gap as well.
    return {600,
            int(table_card_shimmer::tcsPx(22) + table_card_shimmer::tcsPx(8) + table_card_shimmer::kFloors * floor
                + table_card_shimmer::kGap + table_card_shimmer::tcsPx(8))};
}

void ManageTablesDashboardShimmer::paintSkeleton(QPainter& p, double phase, const QRectF&)
{
    const qreal width = this->width();
    // Three columns have two gaps between them: a width of 628 gives cards of 200.
    const qreal card = (width - 2 * table_card_shimmer::kGap) / 3;
    qreal y = 0;
    shimmer::block(p, QRectF(0, y, table_card_shimmer::tcsPx(72), table_card_shimmer::tcsPx(22)), table_card_shimmer::tcsPx(4),
                   phase);
    y += table_card_shimmer::tcsPx(22) + table_card_shimmer::tcsPx(8);
    for (int floor = 0; floor < table_card_shimmer::kFloors; ++floor) {
        shimmer::block(p, QRectF(0, y, table_card_shimmer::tcsPx(100), table_card_shimmer::tcsPx(22)),
                       table_card_shimmer::tcsPx(4), phase);
        y += table_card_shimmer::tcsPx(22) + table_card_shimmer::tcsPx(8);
        for (int i = 0; i < table_card_shimmer::kCardsPerFloor; ++i) {
            // Card 4 lands in column 4 % 3 = 1 and row 4 / 3 = 1, counted from 0.
            const QRectF frame((i % 3) * (card + table_card_shimmer::kGap),
                               y + (i / 3) * (table_card_shimmer::tcsCardHeight() + table_card_shimmer::kGap), card,
                               table_card_shimmer::tcsCardHeight());
            table_card_shimmer::manageWebCard(p, frame.adjusted(0.5, 0.5, -0.5, -0.5), phase);
        }
        // Two rows, the gap between them, and the gap before the next floor.
        y += 2 * table_card_shimmer::tcsCardHeight() + table_card_shimmer::kGap + table_card_shimmer::kGap;
    }
}
