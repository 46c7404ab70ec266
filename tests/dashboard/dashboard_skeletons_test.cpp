// The owner's desktop dashboard while it loads: five KPI card skeletons, and the four rows of chart
// skeletons (each with its title bar, four filter pills, the switch square and its body; the left
// card of three rows also with its two legend placeholders), each block inside its card and none
// over another.
#include "app/modules/dashboard/shared/controllers/business_dashboard_desktop_controller.h"
#include "app/modules/dashboard/web/views/business_dashboard_desktop_view.h"
#include "app/modules/dashboard/web/views/dashboard_view_parts.h"
#include "dashboard/owner_dashboard_fixture.h"
#include "support/screen_fixture.h"

#include <gtest/gtest.h>

namespace dashboard_skeletons_test {

// Block coordinates are taken relative to the card's own top-left corner. Sharing an edge with the
// card or with a neighbour passes, since QRectF's contains allows it and intersects doesn't count
// it. The width check stands apart because both of those calls normalise a negative width and
// would let it through.
void expectInsideAndApart(const std::vector<QRectF>& blocks, const QSizeF& size)
{
    const QRectF card(QPointF(0, 0), size);
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_TRUE(card.contains(blocks[i])) << "block " << i;
        EXPECT_GT(blocks[i].width(), 0) << "block " << i;
        for (size_t j = i + 1; j < blocks.size(); ++j)
            EXPECT_FALSE(blocks[i].intersects(blocks[j])) << "blocks " << i << " and " << j;
    }
}

TEST(DashboardSkeletonBlocks, StandInsideTheirCardWhereTheCardDrawsItsParts)
{
    for (const QSizeF size : {QSizeF(170, 152), QSizeF(320, 152)}) {
        SCOPED_TRACE(size.width());
        const auto kpi = dashboard_ui::kpiSkeletonBlocks(size);
        // An assertion that stops the test, since the lines below index up to kpi[4] and would
        // read past the end of a shorter list.
        ASSERT_EQ(kpi.size(), 5u); // icon, title, value, footer, growth pill
        expectInsideAndApart(kpi, size);
        EXPECT_EQ(kpi[0].size(), QSizeF(40, 40)) << "the icon's box";
        EXPECT_LT(kpi[0].right(), kpi[1].left()) << "the title beside the icon";
        EXPECT_LT(kpi[1].bottom(), kpi[2].top()) << "the value under the title";
        EXPECT_LT(kpi[3].right(), kpi[4].left()) << "the pill at the footer's end";
        EXPECT_GT(kpi[3].top(), kpi[0].bottom()) << "the footer at the bottom";
    }
    struct Row {
        QSizeF size;
        bool footer;
        size_t blocks;
    };
    // The expected count follows from the order of the list: title bar at 0, pills at 1 to 4,
    // switch square at 5, body at 6, which makes 7. A footer adds the legend placeholders at 7 and
    // 8, which makes 9.
    for (const Row& r : {Row{{700, 330}, true, 9u}, Row{{300, 330}, false, 7u}, Row{{460, 320}, true, 9u}}) {
        SCOPED_TRACE(r.size.width());
        const auto chart = dashboard_ui::chartSkeletonBlocks(r.size, r.footer);
        ASSERT_EQ(chart.size(), r.blocks);
        expectInsideAndApart(chart, r.size);
        const QRectF& body = chart[6];
        // The header's parts above the body, the pills before the switch square.
        for (int i = 0; i < 6; ++i)
            EXPECT_LT(chart[size_t(i)].bottom(), body.top()) << "header block " << i;
        // The last turn, i = 4, compares the fourth pill with chart[5], the switch square, so one
        // loop covers the whole run from left to right.
        for (int i = 1; i < 5; ++i)
            EXPECT_LT(chart[size_t(i)].right(), chart[size_t(i + 1)].left()) << "pill " << i;
        EXPECT_EQ(chart[5].size(), QSizeF(30, 30)) << "the switch square";
        if (r.footer) {
            EXPECT_GT(chart[7].top(), body.bottom());
            // Equal tops alone would also hold for two placeholders on the same spot; the overlap
            // check above rules that out.
            EXPECT_EQ(chart[7].top(), chart[8].top()) << "the two legend placeholders side by side";
        }
    }
}

class DashboardSkeletons : public dashboard_fixture::OwnerDashboardFixture<BusinessDashboardDesktopController>,
                           public testsupport::ScreenFixture {};

TEST_F(DashboardSkeletons, ALoadingDashboardShowsCardShapedSkeletons)
{
    controller = std::make_shared<BusinessDashboardDesktopController>([](const QString&) { return true; },
                                                                      []() -> QCoro::Task<bool> { co_return true; });
    // Both flags must be set from construction, before anything is loaded; otherwise the counts
    // below would describe some other state of the page.
    ASSERT_TRUE(controller->isTopCardsLoading());
    ASSERT_TRUE(controller->isGraphsLoading());
    showPage([&] { return new BusinessDashboardDesktopView(controller); });
    settle();
    // The search goes through all descendants and matches the whole object name, so
    // "dashboardChartSkeleton" doesn't also count the ones named with "WithFooter". Hidden widgets
    // are left out.
    const auto count = [&](const char* name) {
        int n = 0;
        for (QWidget* w : window()->findChildren<QWidget*>(QString::fromLatin1(name)))
            n += w->isVisible() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count("dashboardKpiSkeleton"), 5);
    // Three cards with a footer and five without make the eight chart cards of the four rows.
    EXPECT_EQ(count("dashboardChartSkeletonWithFooter"), 3);
    EXPECT_EQ(count("dashboardChartSkeleton"), 5);
    // The same height that the block test passes to kpiSkeletonBlocks, so the layout checked there
    // is the one for this card.
    for (QWidget* w : window()->findChildren<QWidget*>(QStringLiteral("dashboardKpiSkeleton")))
        EXPECT_EQ(w->height(), 152);
    screenshot(QStringLiteral("dashboard_owner_loading"));
}

} // namespace dashboard_skeletons_test
