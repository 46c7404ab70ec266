// The owner's desktop dashboard at 1280 x 800 with the side menu open (the menu 300 wide, the
// page 980): five figure cards in a row, each about 180 wide, their figures revealed with growths as wide
// as "-100.00%"; every card's "vs last …" wording reads whole beside its growth, with a
// screenshot to look at.
#include "app/modules/dashboard/shared/controllers/business_dashboard_desktop_controller.h"
#include "app/modules/dashboard/shared/widgets/dashboard_cards_widgets.h"
#include "app/modules/dashboard/web/views/business_dashboard_desktop_view.h"
#include "dashboard/owner_dashboard_fixture.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <gtest/gtest.h>

namespace dashboard_cards_beside_side_menu_test {

using testsupport::ScriptedReply;

// The controller and its fake back end come from the first base, the window and page handling from
// the second. A test scripts its replies, builds and starts the controller, shows the view on it,
// then reads the laid-out cards through cards(), whose masked or revealed state is one switch for
// all of them.
class DashboardCardsBesideSideMenu : public dashboard_fixture::OwnerDashboardFixture<BusinessDashboardDesktopController>,
                                     public testsupport::ScreenFixture {
protected:
    void TearDown() override
    {
        // The switch is static, so a value left at true would carry over to the next test in this
        // process.
        DashboardTopCard::valuesVisible().set(false);
        OwnerDashboardFixture::TearDown();
    }
    std::vector<DashboardTopCard*> cards()
    {
        std::vector<DashboardTopCard*> shown;
        // Each widget under the window is tried by its C++ type. Hidden cards are dropped, so the
        // count is of what is on screen.
        for (auto* w : window()->findChildren<QWidget*>())
            if (auto* c = dynamic_cast<DashboardTopCard*>(w); c && c->isVisible())
                shown.push_back(c);
        return shown;
    }
};

TEST_F(DashboardCardsBesideSideMenu, EveryCardsPeriodWordingReadsWholeBesideItsGrowth)
{
    // The growths differ in sign and length on purpose: the wording has to fit beside the longest
    // of them.
    RemoteFixture::backend.on("GET", "/api/v1/admin-dashboard/summary", ScriptedReply::json(200, R"({"success":true,"data":{
      "Revenue":{"totalRevenue":5568,"percentageDifference":100},"Expense":{"totalExpense":250,"percentageDifference":-100},
      "Profit":{"currentProfit":-548,"percentageDifference":-12.5},
      "NewUsers":{"totalNewUsers":0,"percentageDifference":0},"Waste":{"totalWaste":2280,"percentageDifference":1234.56},
      "graphs":{}}})"));
    // 1280 x 800 with the side menu open leaves the page 980 pixels.
    window()->setFixedSize(980, 800);
    controller = std::make_shared<BusinessDashboardDesktopController>([](const QString&) { return true; },
                                                                      []() -> QCoro::Task<bool> { co_return true; });
    controller->start();
    showPage([&] { return new BusinessDashboardDesktopView(controller); });
    // Cards may stand before the reply has filled them, so the first card's growth is waited for
    // too. The size test comes first, so front() is never called on an empty list.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle(std::chrono::milliseconds(50));
        const auto shown = cards();
        return shown.size() == 5 && !shown.front()->data().growthPercent.isEmpty();
    }));
    for (const bool revealed : {false, true}) {
        // Masked and revealed figures are both measured, and settle() lets the change take effect
        // before any geometry is read.
        DashboardTopCard::valuesVisible().set(revealed);
        settle();
        for (const DashboardTopCard* card : cards()) {
            const std::string label = card->data().title.toStdString() + " " + card->data().growthPercent.toStdString()
                + (revealed ? " shown" : " masked") + ", " + std::to_string(card->width()) + " wide";
            // 980 over five cards is at most 196 each before gaps; four to a row could be up to
            // 245 wide.
            EXPECT_LT(card->width(), 190) << label << ": five to a row";
            EXPECT_EQ(card->footerText(), QStringLiteral("vs last 1 month")) << label;
            // The first text is the full wording and the second what the card shows, so a
            // shortened one would differ.
            EXPECT_EQ(card->shownFooterText(), card->footerText()) << label;
            EXPECT_FALSE(card->growthPillRect().intersects(card->sparklineRect())) << label;
        }
    }
    screenshot(QStringLiteral("dashboard_cards_beside_side_menu"));
}

} // namespace dashboard_cards_beside_side_menu_test
