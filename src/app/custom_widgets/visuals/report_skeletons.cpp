/*
 * Lays out and paints four loading placeholders for report pages. In each widget a layout function
 * turns a width into rectangles in widget coordinates without painting anything; the size hints
 * and minimum heights read their height from that same geometry, and paintSkeleton runs it again
 * for the current width and hands the rectangles to the shimmer helpers with the animation's
 * phase. ReportEntityTabsShimmer differs in also taking a height, from which it picks its number
 * of rows. Nothing is cached between calls. Some painters pick blocks out by their position in the
 * vector, so the order in which a layout pushes blocks must match the paint code.
 */
#include "app/custom_widgets/visuals/report_skeletons.h"

#include "app/custom_widgets/visuals/shimmer.h"
#include "app/theme/app_colors.h"
#include "app/theme/custom_font_style.h"
#include "app/theme/report_theme.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace report_skeleton {

// Short name for the size scaler. Lengths passed through it are design lengths; a bare number in
// the layouts below is meant in plain pixels.
qreal s(qreal design)
{
    return customSizeScaler(design);
}

// A key-figure card: an icon block, a line across and the value's block.
SkeletonCard figureCard(const QRectF& frame, bool phone)
{
    // The blocks are left empty here and pushed from top to bottom, with y as the running top
    // edge.
    SkeletonCard card{frame, s(10), {}};
    const qreal pad = s(10);
    const qreal icon = s(phone ? 20 : 24);
    const qreal value = s(phone ? 16 : 18);
    // 8 between the blocks, less where a narrow grid makes the card lower than that needs.
    const qreal gap = std::clamp((frame.height() - 2 * pad - icon - s(12) - value) / 2, 0.0, s(8));
    // At a scale of 1 a desktop card 79 high has 79 - 20 - 24 - 12 - 18 = 5 to spare, so the two
    // gaps are 2.5 each; one 98 high would give 12 each and is held to 8. The lower bound of 0
    // keeps the blocks from overlapping when the card is lower than its content.
    qreal y = frame.top() + pad;
    card.blocks.push_back({QRectF(frame.left() + pad, y, icon, icon), s(6)});
    y += icon + gap;
    card.blocks.push_back({QRectF(frame.left() + pad, y, frame.width() - 2 * pad, s(12)), s(4)});
    y += s(12) + gap;
    card.blocks.push_back({QRectF(frame.left() + pad, y, s(phone ? 80 : 72), value), s(4)});
    return card;
}

SkeletonCard chartBox(const QRectF& frame)
{
    // A title bar, then one block that fills what is left above the bottom padding. At a scale of
    // 1 a box 200 high puts the fill block 40 down and makes it 200 - 12 - 40 = 148 high.
    SkeletonCard card{frame, s(12), {}};
    const qreal pad = s(12);
    card.blocks.push_back({QRectF(frame.left() + pad, frame.top() + pad, s(160), s(16)), s(4)});
    const qreal top = frame.top() + pad + s(16) + s(12);
    card.blocks.push_back({QRectF(frame.left() + pad, top, frame.width() - 2 * pad, frame.bottom() - pad - top), s(8)});
    return card;
}

} // namespace report_skeleton

// A negative card count is taken as 0. The minimum height comes from a full layout pass at a
// nominal width, so m_cards and m_phone have to be set before the body runs; the initialiser list
// sees to that.
ReportBodySkeleton::ReportBodySkeleton(int cards, bool phone, QWidget* parent)
    : ShimmerCanvas(QStringLiteral("reportSkeleton"), parent),
      m_cards(std::max(0, cards)),
      m_phone(phone)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(leastHeightAt(phone ? 350 : 900));
}

// Stacks the parts from the top with y as the running edge, so the order of the calls is the order
// on screen. At a scale of 1 a phone 350 wide with 4 cards has two rows of cards 85 high, which
// end at y = 196 with their gaps; titles and charts bring y to 758, the table adds 268 and the
// closing space 8, for a height of 1034.
ReportBodySkeleton::Layout ReportBodySkeleton::layout(qreal width) const
{
    using report_skeleton::s;
    Layout out;
    const qreal gap = s(m_phone ? 10 : 12);
    // Cards: two to a row on the phone, each twice as wide as high; on the desktop one per 180,
    // two to four to a row, each 2.2 times as wide as high.
    const int columns = m_phone ? 2 : std::clamp(int(width / s(180)), 2, 4);
    // The gaps are taken out before the division, so the last column ends exactly at the width:
    // 900 on the desktop gives 4 columns of (900 - 36) / 4 = 216.
    const qreal cellWidth = (width - (columns - 1) * gap) / columns;
    const qreal cellHeight = cellWidth / (m_phone ? 2 : 2.2);
    qreal y = 0;
    for (int i = 0; i < m_cards; ++i) {
        // Cards fill row by row from the left; a last row that is not full leaves its right cells
        // empty.
        const int row = i / columns;
        const int column = i % columns;
        const QRectF frame(column * (cellWidth + gap), row * (cellHeight + gap), cellWidth, cellHeight);
        out.cards.push_back(report_skeleton::figureCard(frame, m_phone));
    }
    // The integer division rounds the row count up: 5 cards in 4 columns give (5 - 1) / 4 + 1 = 2
    // rows. The last row keeps its gap below it and 6 more. With no cards y stays 0, so the first
    // title or chart starts at the very top.
    if (m_cards > 0)
        y = ((m_cards - 1) / columns + 1) * (cellHeight + gap) + s(6);
    // Both helpers place their part at the current y and then move y past it and its spacing: 30
    // for a title, the chart's height and 16 for a chart. They capture y by reference, which is
    // what makes the calls below stack.
    const auto title = [&](qreal w) {
        out.titles.push_back({QRectF(0, y, s(w), s(18)), s(4)});
        y += s(18) + s(12);
    };
    const auto chart = [&](qreal h) {
        out.charts.push_back(report_skeleton::chartBox(QRectF(0, y, width, s(h))));
        y += s(h) + s(16);
    };
    if (m_phone) {
        title(160);
        chart(200);
        title(160);
        chart(240);
    } else {
        chart(300);
    }
    title(m_phone ? 160 : 120);
    // The table: its header band and five rows, each row's bars sharing the width (2 : 1 on the
    // phone, three columns on the desktop).
    const int rows = 5;
    const qreal header = s(48);
    const qreal rowHeight = s(44);
    out.table.frame = QRectF(0, y, width, header + rows * rowHeight);
    out.table.radius = s(10);
    // The header band must stay the first block: paintSkeleton fills it in the header colour and
    // shimmers the blocks after it.
    out.table.blocks.push_back({QRectF(0, y, width, header), 0});
    // Relative weights, not lengths: they are divided by their total below, so they need no
    // scaling.
    const std::vector<qreal> shares = m_phone ? std::vector<qreal>{2, 1} : std::vector<qreal>{200, 80, 140};
    qreal total = 0;
    for (const qreal share : shares)
        total += share;
    const qreal pad = s(20);
    // What the columns share once the side padding and the 32 between columns are gone. A phone
    // 350 wide at a scale of 1 leaves 350 - 40 - 32 = 278, split into 185.3 and 92.7.
    const qreal usable = width - 2 * pad - (shares.size() - 1) * s(32);
    for (int r = 0; r < rows; ++r) {
        const qreal top = y + header + r * rowHeight + (rowHeight - s(14)) / 2;
        qreal x = pad;
        for (const qreal share : shares) {
            const qreal w = usable * share / total;
            // A bar covers 70% of its column, so the space to the next column looks like the end
            // of a text. x still moves by the full column, which keeps the bars of all rows
            // aligned.
            out.table.blocks.push_back({QRectF(x, top, w * 0.7, s(14)), s(4)});
            x += w + s(32);
        }
    }
    out.height = out.table.frame.bottom() + s(8);
    return out;
}

// Uses the same nominal widths as the constructor, so the hinted height and the first minimum
// height agree.
QSize ReportBodySkeleton::sizeHint() const
{
    const int width = m_phone ? 350 : 900;
    return QSize(width, leastHeightAt(width));
}

// Runs the whole layout to read its height. The height depends on the width, because the cards
// keep their proportions and the desktop's column count changes.
int ReportBodySkeleton::leastHeightAt(int width) const
{
    return qRound(layout(width).height);
}

void ReportBodySkeleton::paintSkeleton(QPainter& painter, double phase, const QRectF&)
{
    const AppColors& palette = AppColors::instance();
    // Laid out afresh for the width the widget has now, which can differ from the nominal width
    // behind the size hint.
    const Layout all = layout(width());
    for (const SkeletonCard& card : all.cards)
        shimmer::framedCard(painter, card, palette.cardSurface, palette.borderSoft, 1.2, phase);
    for (const SkeletonCard& card : all.charts)
        shimmer::framedCard(painter, card, palette.cardSurface, palette.borderSoft, 1.2, phase);
    shimmer::blocks(painter, all.titles, phase);
    shimmer::frame(painter, all.table.frame, all.table.radius, palette.cardSurface, palette.borderSoft, 1.2);
    if (!all.table.blocks.empty()) {
        // The header band in the tables' own header colour; the row bars shimmer.
        painter.save();
        // The band has square corners, so it is clipped to the table's rounded frame. The save and
        // restore around it keep the clip from reaching the row bars and whatever is painted next.
        QPainterPath clip;
        clip.addRoundedRect(all.table.frame, all.table.radius, all.table.radius);
        painter.setClipPath(clip);
        painter.fillRect(all.table.blocks.front().rect, ReportTheme::tableHeaderBg());
        painter.restore();
        // Starts at 1 because block 0 is the header band painted above.
        for (size_t i = 1; i < all.table.blocks.size(); ++i)
            shimmer::block(painter, all.table.blocks[i].rect, all.table.blocks[i].radius, phase);
    }
}

namespace report_skeleton {

// The six columns' design widths of a tab section's table.
constexpr qreal kTabColumns[] = {120, 100, 90, 120, 140, 90};
// The staff-role table's six bars, each followed by 16.
constexpr qreal kStaffColumns[] = {100, 108, 130, 100, 95, 72};

} // namespace report_skeleton

ReportEntityTabsShimmer::ReportEntityTabsShimmer(Options options, QWidget* parent)
    : ShimmerCanvas(QStringLiteral("reportTabsSkeleton"), parent),
      m_options(options)
{
    // The vertical policy is Preferred, not Fixed as in the other widgets here: this one takes the
    // height it is given and fits its rows to it.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// The body's height that is not table: 12 of padding above and below, 40 for the chips, 76 for the
// search field and 58 for the pagination bar. These repeat the steps layout() takes, so a change
// to one needs the same change in the other, or the row count no longer fits the room.
qreal ReportEntityTabsShimmer::fixedBodyChrome() const
{
    using report_skeleton::s;
    return s(24) + (m_options.showFilterChips ? s(40) : 0) + (m_options.showSearch ? s(76) : 0) + s(58);
}

int ReportEntityTabsShimmer::loadingRows(qreal bodyHeight) const
{
    // An option below 2 is raised to 2, which also keeps the upper bound of the clamp below from
    // falling under its lower one.
    const int most = std::max(2, m_options.maxLoadingRows);
    // Infinity and NaN have to be caught before the conversion to int further down, which is
    // undefined for them.
    if (!std::isfinite(bodyHeight) || bodyHeight <= 0)
        return most;
    // The header's 44 and each row's 42 are the table's own heights, not scaled.
    const qreal room = bodyHeight - fixedBodyChrome() - 44;
    if (room <= 42)
        return 2;
    // At a scale of 1 a body of 420 with chips and search has 420 - 198 - 44 = 178 of room, which
    // holds 4 rows. Without either it has 294, enough for 7, and the default limit cuts that to 6.
    return std::clamp(int(std::floor(room / 42)), 2, most);
}

// Splits the height into the tab strip and the body, then works from both ends: the padding,
// chips, search field and table header go down from the top, while the pagination bar is fixed to
// the bottom. The rows fill the space between them.
ReportEntityTabsShimmer::Layout ReportEntityTabsShimmer::layout(qreal width, qreal height) const
{
    using report_skeleton::s;
    Layout out;
    const bool bounded = std::isfinite(height) && height > 0;
    const qreal strip = m_options.showTabStrip ? s(60) : 0;
    // The fallback height is the body's alone, so an unbounded section with a strip comes out 60 +
    // 420 = 480 high at a scale of 1, the same sum as in sizeHint(). A bounded height includes the
    // strip, hence the subtraction.
    const qreal body = bounded ? std::max<qreal>(0, height - strip) : s(m_options.fallbackHeight);
    out.rows = loadingRows(body);
    if (m_options.showTabStrip) {
        qreal x = s(12);
        for (int i = 0; i < m_options.tabCount; ++i) {
            // The first pill is slightly wider than the others. The pills are not fitted to the
            // width, so a large tabCount runs past the right edge.
            const qreal w = s(i == 0 ? 140 : 130);
            out.tabs.push_back({QRectF(x, s(12), w, s(36)), s(18)});
            x += w + s(8);
        }
    }
    const qreal pad = s(12);
    const qreal left = pad;
    const qreal inner = std::max<qreal>(0, width - 2 * pad);
    qreal y = strip + pad;
    if (m_options.showFilterChips) {
        for (int i = 0; i < 3; ++i)
            out.chips.push_back({QRectF(left + i * s(80), y, s(72), s(32)), s(16)});
        y += s(40);
    }
    if (m_options.showSearch) {
        out.search.push_back({QRectF(left, y, inner, s(52)), s(10)});
        // 52 for the field and 24 of space under it.
        y += s(76);
    }
    // The table fills what the pagination bar leaves; its columns stretch to the width.
    const qreal bottom = strip + body - pad - s(58);
    qreal total = 0;
    for (const qreal w : report_skeleton::kTabColumns)
        total += s(w);
    // Columns are widened but never squeezed. At a scale of 1 the design widths add up to 660: a
    // section 900 wide has 876 inside and stretches them by 1.33, while one 360 wide keeps them as
    // they are and cuts off what runs past the edge.
    const qreal stretch = total < inner && total > 0 ? inner / total : 1;
    out.tableHeader = QRectF(left, y, inner, s(44));
    const qreal rowHeight = s(42);
    for (int r = 0; r < out.rows; ++r) {
        const qreal top = y + s(44) + r * rowHeight;
        // Stops before a row that would reach into the pagination bar; half a pixel of rounding is
        // let through. It is needed because loadingRows() returns at least 2 even where there is
        // no room for them. out.rows stays at the count asked for, so paintSkeleton makes a check
        // of its own.
        if (top + rowHeight > bottom + 0.5)
            break;
        qreal x = left;
        for (const qreal w : report_skeleton::kTabColumns) {
            const qreal column = s(w) * stretch;
            // A bar starts 12 into its column and takes 60% of it, cut at the table's right edge;
            // columns that begin beyond the edge get none. At 360 wide and a scale of 1 the fourth
            // bar starts at 334 and is cut from 72 to 14, and the last two columns are dropped.
            if (x + s(12) < left + inner)
                out.cells.push_back({QRectF(x + s(12), top + (rowHeight - s(12)) / 2,
                                            std::min(column * 0.6, left + inner - x - s(12)), s(12)),
                                     s(4)});
            x += column;
        }
    }
    // The pagination bar: 10 of space, then a box with 10 of padding around its 28-high row.
    const QRectF box(left, bottom + s(10), inner, s(48));
    out.pagination.frame = box;
    out.pagination.radius = s(8);
    const qreal rowTop = box.top() + s(10);
    // The three middle blocks with their two gaps, 168 in all, are centred on the box as one
    // group. The fourth block is placed from the right edge, independent of them.
    const qreal middle = s(72) + s(6) + s(28) + s(6) + s(56);
    qreal x = box.center().x() - middle / 2;
    for (const qreal w : {s(72), s(28), s(56)}) {
        out.pagination.blocks.push_back({QRectF(x, rowTop, w, s(28)), s(6)});
        x += w + s(6);
    }
    out.pagination.blocks.push_back({QRectF(box.right() - s(10) - s(120), rowTop, s(120), s(28)), s(6)});
    out.height = strip + body;
    return out;
}

QSize ReportEntityTabsShimmer::sizeHint() const
{
    using report_skeleton::s;
    return QSize(qRound(s(900)), qRound((m_options.showTabStrip ? s(60) : 0) + s(m_options.fallbackHeight)));
}

void ReportEntityTabsShimmer::paintSkeleton(QPainter& painter, double phase, const QRectF&)
{
    const AppColors& palette = AppColors::instance();
    // A section laid out taller than its fallback draws the rows that height holds.
    const Layout all = layout(width(), height());
    // The frame is painted first and covers the whole widget, so everything else lies on top of
    // it.
    if (m_options.framed)
        shimmer::frame(painter, QRectF(rect()), report_skeleton::s(12), palette.cardSurface, palette.borderSoft, 1);
    shimmer::blocks(painter, all.tabs, phase);
    shimmer::blocks(painter, all.chips, phase);
    for (const SkeletonBlock& b : all.search) {
        shimmer::frame(painter, b.rect, b.radius, palette.cardSurface, palette.borderSoft, 1);
        // The placeholder text inside the field: 14 from the left, and 18 from top and bottom,
        // which leaves 16 of the 52. The right side gives up 60% of the field's width.
        shimmer::block(painter, b.rect.adjusted(report_skeleton::s(14), report_skeleton::s(18), -b.rect.width() * 0.6,
                                                -report_skeleton::s(18)),
                       report_skeleton::s(4), phase);
    }
    painter.fillRect(all.tableHeader, ReportTheme::tableHeaderBg());
    const qreal rowHeight = report_skeleton::s(42);
    for (int r = 0; r < all.rows; ++r) {
        // The bands are worked out here from the header's rectangle, not stored in the layout, so
        // this row height must equal the one layout() uses or the bars no longer sit in the middle
        // of their bands.
        const QRectF band(all.tableHeader.left(), all.tableHeader.bottom() + r * rowHeight, all.tableHeader.width(), rowHeight);
        if (band.bottom() > all.pagination.frame.top())
            break;
        painter.fillRect(band, ReportTheme::tableRowColor(r));
        painter.fillRect(QRectF(band.left(), band.bottom() - 1, band.width(), 1), ReportTheme::tableBorder());
    }
    // The bars come after the bands, which would otherwise paint over them.
    shimmer::blocks(painter, all.cells, phase);
    shimmer::framedCard(painter, all.pagination, palette.shade100, palette.borderSoft, 1, phase);
}

ReportMobileFullShimmer::ReportMobileFullShimmer(bool showTwoCharts, QWidget* parent)
    : ShimmerCanvas(QStringLiteral("reportMobileFullSkeleton"), parent),
      m_two(showTwoCharts)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(leastHeightAt(360));
}

// Builds the page from top to bottom with y as the running edge. At a scale of 1 and 360 wide the
// figure cards and their space take 65, a chart block 265, a section title 46 and the controls 68.
// With the table's 320 that makes 764 for one chart, and 1075 for two charts and their title.
ReportMobileFullShimmer::Layout ReportMobileFullShimmer::layout(qreal width) const
{
    using report_skeleton::s;
    Layout out;
    const qreal section = s(12);
    // 1. Four figure cards sharing the width, 6 apart.
    const qreal statGap = s(6);
    const qreal statWidth = (width - 3 * statGap) / 4;
    const qreal pad = s(10);
    // The sum of what the card holds: the strip, padding, the line, a gap, the figure and padding
    // again, 53 at a scale of 1. The block positions below repeat these steps, so they change
    // together.
    const qreal statHeight = s(3) + pad + s(10) + s(8) + s(12) + pad;
    for (int i = 0; i < 4; ++i) {
        SkeletonCard card{QRectF(i * (statWidth + statGap), 0, statWidth, statHeight), s(10), {}};
        const QRectF& f = card.frame;
        card.blocks.push_back({QRectF(f.left(), f.top(), f.width(), s(3)), 0});
        card.blocks.push_back({QRectF(f.left() + pad, f.top() + s(3) + pad, f.width() - 2 * pad, s(10)), s(4)});
        // Four cards across a phone are narrow, so the figure's bar is held to the card's inner
        // width: at 360 the card is 85.5 wide with 65.5 inside, and the bar keeps its full 48.
        card.blocks.push_back({QRectF(f.left() + pad, f.top() + s(3) + pad + s(10) + s(8), std::min(s(48), f.width() - 2 * pad),
                                      s(12)),
                               s(4)});
        out.stats.push_back(std::move(card));
    }
    qreal y = statHeight + section;
    const auto sectionTitle = [&] {
        out.titles.push_back({QRectF(0, y, s(140), s(16)), s(4)});
        out.titles.push_back({QRectF(0, y + s(16) + s(6), std::min(s(200), width), s(12)), s(4)});
        y += s(16) + s(6) + s(12) + section;
    };
    // 2. The chart blocks, each a header line with a bar and a circle, a rule and the chart.
    const auto chart = [&] {
        const qreal cardPad = s(12);
        const qreal header = s(24);
        // The bare 1 is the rule, which stays one pixel thick at any scale.
        const qreal h = cardPad + header + cardPad + 1 + cardPad + s(180) + cardPad;
        SkeletonCard card{QRectF(0, y, width, h), s(12), {}};
        card.blocks.push_back({QRectF(cardPad, y + cardPad + (header - s(12)) / 2, s(120), s(12)), s(4)});
        card.blocks.push_back({QRectF(width - cardPad - header, y + cardPad, header, header), header / 2});
        // The rule has to stay the third block, because paintSkeleton picks it out by its index to
        // give it the border colour. It spans the whole card, unlike the padded blocks around it.
        card.blocks.push_back({QRectF(0, y + cardPad + header + cardPad, width, 1), 0});
        card.blocks.push_back({QRectF(cardPad, y + cardPad + header + cardPad + 1 + cardPad, width - 2 * cardPad, s(180)), s(8)});
        out.charts.push_back(std::move(card));
        y += h + section;
    };
    if (m_two) {
        sectionTitle();
        chart();
        chart();
    } else {
        chart();
    }
    // 3. The search bar taking the width and the period drop-down, 10 apart.
    const qreal drop = std::min(s(140), width / 3);
    out.controls.push_back({QRectF(0, y, width - drop - s(10), s(56)), s(10), {}});
    out.controls.push_back({QRectF(width - drop, y, drop, s(56)), s(10), {}});
    for (SkeletonCard& control : out.controls)
        control.blocks.push_back({control.frame.adjusted(s(14), s(20), -control.frame.width() * 0.45, -s(20)), s(4)});
    y += s(56) + section;
    // 4. The orders' section title.
    sectionTitle();
    // 5. The table, 320 high whatever the scale: a 48 header, five 44 rows and a 52 footer.
    out.table.frame = QRectF(0, y, width, 320);
    out.table.radius = s(10);
    // The order of the blocks is fixed: index 0 is the header band, 1 to 5 are the row bands and
    // the bars follow from 6. paintSkeleton relies on these positions.
    out.table.blocks.push_back({QRectF(0, y, width, 48), 0});
    out.tableRows = 5;
    for (int r = 0; r < out.tableRows; ++r)
        out.table.blocks.push_back({QRectF(0, y + 48 + r * 44, width, 44), 0});
    // Places one row of bars, centred in the row's height, and stops at the right edge. At 360
    // wide and a scale of 1 the bars start at 16, 132 and 256; the third is cut from 130 to 104,
    // and the fourth would start at 402 and is left out.
    const auto bars = [&](qreal top, qreal rowHeight, qreal barHeight) {
        qreal x = s(16);
        for (const qreal w : report_skeleton::kStaffColumns) {
            if (x >= width)
                break;
            out.table.blocks.push_back({QRectF(x, top + (rowHeight - barHeight) / 2, std::min(s(w), width - x), barHeight), s(4)});
            x += s(w) + s(16);
        }
    };
    bars(y, 48, s(14));
    for (int r = 0; r < out.tableRows; ++r)
        bars(y + 48 + r * 44, 44, s(12));
    out.footer = QRectF(0, y + 48 + out.tableRows * 44, width, 52);
    out.height = out.table.frame.bottom();
    return out;
}

QSize ReportMobileFullShimmer::sizeHint() const
{
    return QSize(360, leastHeightAt(360));
}

int ReportMobileFullShimmer::leastHeightAt(int width) const
{
    return qRound(layout(width).height);
}

void ReportMobileFullShimmer::paintSkeleton(QPainter& painter, double phase, const QRectF&)
{
    using report_skeleton::s;
    const AppColors& palette = AppColors::instance();
    const Layout all = layout(width());
    for (const SkeletonCard& card : all.stats) {
        shimmer::frame(painter, card.frame, card.radius, palette.cardSurface, palette.borderSoft, 1);
        painter.save();
        // The strip along the card's top has square corners; the clip gives it the card's rounded
        // ones.
        painter.setClipPath(shimmer::rounded(card.frame, card.radius));
        shimmer::blocks(painter, card.blocks, phase);
        painter.restore();
    }
    shimmer::blocks(painter, all.titles, phase);
    for (const SkeletonCard& card : all.charts) {
        shimmer::frame(painter, card.frame, card.radius, palette.cardSurface, palette.borderSoft, 1);
        for (size_t i = 0; i < card.blocks.size(); ++i) {
            // The third block is the rule under the header, in the border colour.
            if (i == 2)
                painter.fillRect(card.blocks[i].rect, palette.borderSoft);
            else
                shimmer::block(painter, card.blocks[i].rect, card.blocks[i].radius, phase);
        }
    }
    for (const SkeletonCard& control : all.controls)
        shimmer::framedCard(painter, control, palette.cardSurface, palette.borderSoft, 1, phase);
    const SkeletonCard& table = all.table;
    painter.save();
    // One clip for the header band, the row bands and the footer, so that the table's corners stay
    // round. It is lifted before the bars, which have corners of their own.
    painter.setClipPath(shimmer::rounded(table.frame, table.radius));
    painter.fillRect(table.blocks[0].rect, ReportTheme::tableHeaderBg());
    // The rows alternate from the odd colour, as rows 1 to 5 of a report table do.
    for (int r = 0; r < all.tableRows; ++r)
        painter.fillRect(table.blocks[size_t(r) + 1].rect, ReportTheme::tableRowColor(r + 1));
    QColor bone = palette.shimmerBase;
    bone.setAlphaF(0.30);
    painter.fillRect(all.footer, bone);
    painter.fillRect(QRectF(all.footer.left(), all.footer.top(), all.footer.width(), 1), palette.borderSoft);
    painter.restore();
    // Skips the header band and the row bands, which were filled with flat colours above; what
    // remains are the bars.
    for (size_t i = size_t(all.tableRows) + 1; i < table.blocks.size(); ++i)
        shimmer::block(painter, table.blocks[i].rect, table.blocks[i].radius, phase);
    shimmer::block(painter, QRectF(all.footer.left() + s(16), all.footer.center().y() - s(7), s(60), s(14)), s(4), phase);
    shimmer::block(painter, QRectF(all.footer.right() - s(16) - s(100), all.footer.center().y() - s(16), s(100), s(32)), s(6),
                   phase);
    // The border comes last, with a transparent fill, because the bands run to the table's edge
    // and would cover a border painted before them.
    shimmer::frame(painter, table.frame, table.radius, Qt::transparent, palette.borderStrong, 1.5);
}

ReportStatCardsSkeleton::ReportStatCardsSkeleton(int cards, QWidget* parent)
    : ShimmerCanvas(QStringLiteral("reportStatCardsSkeleton"), parent),
      m_cards(std::max(0, cards))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(leastHeightAt(350));
}

// At a scale of 1 and 350 wide each card is 170 by 70. The text starts 65 in, which leaves 170 -
// 15 - 65 = 90: the upper bar keeps its 80, the lower one is cut from 100 to 90. The clamps to 0
// keep the widths from turning negative on a very narrow widget.
std::vector<SkeletonCard> ReportStatCardsSkeleton::layout(qreal width) const
{
    using report_skeleton::s;
    const qreal gap = s(10);
    const qreal pad = s(15);
    const qreal square = s(40);
    const qreal height = 2 * pad + square;
    const qreal cardWidth = std::max<qreal>(0, (width - gap) / 2);
    std::vector<SkeletonCard> out;
    for (int i = 0; i < m_cards; ++i) {
        const QRectF frame((i % 2) * (cardWidth + gap), (i / 2) * (height + gap), cardWidth, height);
        SkeletonCard card{frame, s(10), {}};
        const qreal x = frame.left() + pad;
        card.blocks.push_back({QRectF(x, frame.top() + pad, square, square), s(5)});
        const qreal textX = x + square + s(10);
        // The two bars sit in the middle of the square's height, as a title over its value.
        const qreal barsTop = frame.top() + pad + (square - s(12 + 4 + 16)) / 2;
        const qreal room = std::max<qreal>(0, frame.right() - pad - textX);
        card.blocks.push_back({QRectF(textX, barsTop, std::min(s(80), room), s(12)), s(2)});
        card.blocks.push_back({QRectF(textX, barsTop + s(12 + 4), std::min(s(100), room), s(16)), s(2)});
        out.push_back(std::move(card));
    }
    return out;
}

QSize ReportStatCardsSkeleton::sizeHint() const
{
    return QSize(350, leastHeightAt(350));
}

int ReportStatCardsSkeleton::leastHeightAt(int width) const
{
    const std::vector<SkeletonCard> all = layout(width);
    // Cards are added row by row, so the last one is in the lowest row and its bottom is the
    // height: 3 cards make two rows, 70 + 10 + 70 = 150 at a scale of 1. No cards give 0, since
    // back() needs a card to exist.
    return all.empty() ? 0 : qRound(all.back().frame.bottom());
}

void ReportStatCardsSkeleton::paintSkeleton(QPainter& painter, double phase, const QRectF&)
{
    const AppColors& palette = AppColors::instance();
    for (const SkeletonCard& card : layout(width()))
        shimmer::framedCard(painter, card, palette.cardSurface, palette.borderSoft, 1.2, phase);
}
