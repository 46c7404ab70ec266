// The skeletons of a detail page's tab section, of its statistics reloading and of a phone
// staff-role report: how many loading rows a tab section's height holds (the desktop's worked
// cases), that its parts stay inside it, the statistics alone without the page's header, and the
// staff-role page's one- and two-chart forms.
#include "app/custom_widgets/visuals/entity_detail_skeleton.h"
#include "app/custom_widgets/visuals/report_skeletons.h"
#include "app/theme/custom_font_style.h"
#include "support/registered.h"

#include <gtest/gtest.h>

#include <limits>

namespace report_section_skeletons_test {

// The desktop build: lengths are 0.86 of the design.
struct DesktopWidth final : RootWindowWidth {
    std::optional<qreal> rootWidth() const override { return 1280; }
};

TEST(ReportEntityTabsShimmer, ItsHeightDecidesHowManyLoadingRowsItDraws)
{
    testsupport::Registered<RootWindowWidth, DesktopWidth> desktop;
    using Options = ReportEntityTabsShimmer::Options;
    struct Case {
        const char* name;
        Options options;
        qreal offered; // 0: not bounded
        int rows;
        size_t drawnRows; // a short section has room under its header for fewer than it counts
    };
    const Case cases[] = {
        // The entity page's table: a box 480 high with its tab strip and search field.
        {"480 box, chips and search", {420, 2, true, true, true, 6, true}, 480 * 0.86, 3, 3},
        {"480 box, search only", {420, 2, true, false, true, 6, true}, 480 * 0.86, 4, 4},
        {"unbounded, fallback 200, plain", {200, 2, false, false, false, 6, false}, 0, 2, 1},
        {"unbounded, fallback 420 with search", {420, 2, false, false, true, 6, false}, 0, 4, 4},
        {"unbounded, fallback 480, plain", {480, 2, false, false, false, 6, false}, 0, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportEntityTabsShimmer section(c.options);
        const qreal width = 900;
        const ReportEntityTabsShimmer::Layout layout = section.layout(width, c.offered);
        EXPECT_EQ(layout.rows, c.rows);
        // Six bars to a row, the rows that fit above the pagination bar, nothing past the edges.
        EXPECT_EQ(layout.cells.size(), 6 * c.drawnRows);
        EXPECT_EQ(layout.tabs.size(), c.options.showTabStrip ? 2u : 0u);
        EXPECT_EQ(layout.chips.size(), c.options.showFilterChips ? 3u : 0u);
        EXPECT_EQ(layout.search.size(), c.options.showSearch ? 1u : 0u);
        const QRectF box(0, 0, width, layout.height);
        for (const SkeletonBlock& b : layout.cells) {
            EXPECT_TRUE(box.contains(b.rect));
            EXPECT_LE(b.rect.bottom(), layout.pagination.frame.top()) << "a row under the pagination bar";
        }
        EXPECT_TRUE(box.contains(layout.pagination.frame));
        EXPECT_EQ(layout.pagination.blocks.size(), 4u);
        for (const SkeletonBlock& b : layout.pagination.blocks)
            EXPECT_TRUE(layout.pagination.frame.contains(b.rect));
    }
}

TEST(ReportEntityTabsShimmer, AHeightItCannotMeasureDrawsTheMostRowsAndALowOneTwo)
{
    ReportEntityTabsShimmer section({420, 2, false, false, false, 6, false});
    for (const qreal height : {std::numeric_limits<qreal>::infinity(), std::numeric_limits<qreal>::quiet_NaN(), 0.0, -5.0})
        EXPECT_EQ(section.loadingRows(height), 6) << height;
    // The fixed parts (24 + 58) and the header (44) leave 42 or less: two rows all the same.
    EXPECT_EQ(section.loadingRows(24 + 58 + 44 + 42), 2);
    EXPECT_EQ(section.loadingRows(24 + 58 + 44 + 3 * 42 + 1), 3);
}

TEST(ReportEntityStatsShimmer, TheStatisticsAloneLeaveOutTheHeaderAndThePeriods)
{
    struct Case {
        ShimmerReportEntityDetail::Parts parts;
        bool header;
        size_t chips;
    };
    for (const Case& c : {Case{ShimmerReportEntityDetail::Parts::page, true, 4}, Case{ShimmerReportEntityDetail::Parts::statistics, false, 0}}) {
        ShimmerReportEntityDetail skeleton(10, 2, nullptr, c.parts);
        const ShimmerReportEntityDetail::Layout layout = skeleton.layout(1400);
        EXPECT_EQ(!layout.header.frame.isEmpty(), c.header);
        EXPECT_EQ(layout.chips.size(), c.chips);
        ASSERT_EQ(layout.kpis.size(), 10u);
        ASSERT_EQ(layout.charts.size(), 2u);
        if (!c.header) {
            EXPECT_EQ(layout.kpis.front().frame.top(), 0) << "the figures start at the top";
        }
        // Two charts side by side on a wide page.
        EXPECT_EQ(layout.charts[0].frame.top(), layout.charts[1].frame.top());
    }
}

TEST(ReportMobileFullShimmer, TheTwoChartFormAddsATitleAndASecondChart)
{
    struct Case {
        bool two;
        size_t charts;
        size_t titleBars;
    };
    for (const Case& c : {Case{true, 2, 4}, Case{false, 1, 2}}) {
        SCOPED_TRACE(c.two ? "two charts" : "one chart");
        ReportMobileFullShimmer page(c.two);
        const qreal width = 390;
        const ReportMobileFullShimmer::Layout layout = page.layout(width);
        ASSERT_EQ(layout.stats.size(), 4u);
        EXPECT_EQ(layout.charts.size(), c.charts);
        EXPECT_EQ(layout.titles.size(), c.titleBars);
        ASSERT_EQ(layout.controls.size(), 2u);
        // The four cards share the width.
        EXPECT_NEAR(layout.stats.back().frame.right(), width, 1e-6);
        // Search bar and drop-down side by side, then the table under everything else.
        EXPECT_EQ(layout.controls[0].frame.top(), layout.controls[1].frame.top());
        EXPECT_LT(layout.controls[0].frame.right(), layout.controls[1].frame.left());
        EXPECT_GE(layout.table.frame.top(), layout.controls[0].frame.bottom());
        // The table keeps its 320 whatever the scale: a 48 header, five 44 rows and a 52 footer.
        EXPECT_EQ(layout.table.frame.height(), 320);
        EXPECT_EQ(layout.tableRows, 5);
        EXPECT_EQ(layout.footer.bottom(), layout.table.frame.bottom());
        EXPECT_EQ(layout.footer.height(), 52);
        const QRectF box(0, 0, width, layout.height);
        for (const SkeletonCard& card : layout.charts) {
            EXPECT_TRUE(box.contains(card.frame));
            for (const SkeletonBlock& b : card.blocks)
                EXPECT_TRUE(card.frame.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(b.rect));
        }
        for (const SkeletonBlock& b : layout.table.blocks)
            EXPECT_TRUE(layout.table.frame.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(b.rect));
        for (size_t i = 1; i < layout.charts.size(); ++i)
            EXPECT_GE(layout.charts[i].frame.top(), layout.charts[i - 1].frame.bottom());
    }
}

} // namespace report_section_skeletons_test
