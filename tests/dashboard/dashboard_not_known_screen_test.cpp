// The owner's desktop dashboard when the back end could not work out the profit (a product sold
// without a known cost): the Profit card reads "Not known" with no growth beside it, never a
// figure, and the other cards keep theirs; with a screenshot to look at.
#include "app/modules/dashboard/shared/controllers/business_dashboard_desktop_controller.h"
#include "app/modules/dashboard/shared/widgets/dashboard_cards_widgets.h"
#include "app/modules/dashboard/web/views/business_dashboard_desktop_view.h"
#include "dashboard/owner_dashboard_fixture.h"
#include "support/async.h"
#include "support/screen_fixture.h"

#include <gtest/gtest.h>

namespace dashboard_not_known_screen_test {

using testsupport::ScriptedReply;

class DashboardNotKnownScreen : public dashboard_fixture::OwnerDashboardFixture<BusinessDashboardDesktopController>,
                                public testsupport::ScreenFixture {
protected:
    void TearDown() override
    {
        // The switch is static, shared by the cards and alive after the test, so it is turned off
        // again here for the tests that follow.
        DashboardTopCard::valuesVisible().set(false);
        OwnerDashboardFixture::TearDown();
    }
    // Returns the first visible card whose object name starts with `prefix`, or null when there is
    // none. Hidden cards are passed over, so one that is still in the widget tree but not shown is
    // not picked.
    DashboardTopCard* card(const QString& prefix)
    {
        for (auto* w : window()->findChildren<QWidget*>())
            if (auto* c = dynamic_cast<DashboardTopCard*>(w); c && c->isVisible() && c->objectName().startsWith(prefix))
                return c;
        return nullptr;
    }
};

TEST_F(DashboardNotKnownScreen, TheProfitCardSaysNotKnown)
{
    // The reply is scripted before start(), so the controller's request finds it. The null profit
    // and null difference are the values under test, and the other cards carry plain figures,
    // zeros among them.
    RemoteFixture::backend.on("GET", "/api/v1/admin-dashboard/summary", ScriptedReply::json(200, R"({"success":true,"data":{
      "Revenue":{"totalRevenue":3408,"percentageDifference":12.5},"Expense":{"totalExpense":250,"percentageDifference":0},
      "Profit":{"currentProfit":null,"percentageDifference":null,"uncostedProducts":1},
      "NewUsers":{"totalNewUsers":1,"percentageDifference":0},"Waste":{"totalWaste":380,"percentageDifference":0},"graphs":{}}})"));
    DashboardTopCard::valuesVisible().set(true);
    controller = std::make_shared<BusinessDashboardDesktopController>([](const QString&) { return true; },
                                                                      []() -> QCoro::Task<bool> { co_return true; });
    controller->start();
    showPage([&] { return new BusinessDashboardDesktopView(controller); });
    // The card is looked up afresh on each poll, so no pointer is held while the page is rebuilt
    // around the arriving figures.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle(std::chrono::milliseconds(50));
        const DashboardTopCard* profit = card(QStringLiteral("dash_tc_profit_"));
        return profit && profit->shownValue() == QLatin1String("Not known");
    }));
    struct Row {
        const char* prefix;
        const char* shown;
    };
    // The shown text is the formatted one: 3408 from the reply reads "3,408". The three plain
    // figures show that one unknown value does not spread to its neighbours.
    const Row rows[] = {{"dash_tc_sales_", "3,408"}, {"dash_tc_waste_", "380"}, {"dash_tc_expense_", "250"}, {"dash_tc_profit_", "Not known"}};
    for (const Row& r : rows) {
        const DashboardTopCard* c = card(QString::fromLatin1(r.prefix));
        ASSERT_NE(c, nullptr) << r.prefix;
        EXPECT_EQ(c->shownValue(), QString::fromLatin1(r.shown)) << r.prefix;
    }
    // The growth text must be empty, not "0": a null difference is no growth figure at all.
    EXPECT_TRUE(card(QStringLiteral("dash_tc_profit_"))->data().growthPercent.isEmpty());
    screenshot(QStringLiteral("dashboard_profit_not_known"));
}

} // namespace dashboard_not_known_screen_test
