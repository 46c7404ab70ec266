// The desktop board's options, by clicks on the program's window against the local back end. The
// owner opens the board from the side menu with two sales of the day, one to take away and one
// for dine-in; "Options" opens a card under the button, its right edge on the button's, listing
// the delivery types with the day's counts. The period opens as a list, and "1 Week" reads the
// week while the card stays open and the list closes. A tap outside closes the card, pressing
// nothing beneath; opened again, "Take Away" picks that type and closes it.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/modules/online_order/web/controllers/order_workflow_web_controller.h"
#include "app/modules/online_order/web/views/order_workflow_web_view.h"
#include "e2e/program_journey.h"

#include <QtWidgets/QLabel>

namespace board_options_journey {

using namespace std::chrono_literals;

class BoardOptionsJourney : public journey::ProgramJourney {
protected:
    QRect boxOf(QWidget* w) { return {w->mapTo(m_window.get(), QPoint(0, 0)), w->size()}; }
    QString titleOf(const QString& value)
    {
        auto* title = shown<QLabel>(QStringLiteral("deliveryOption_") + value + QStringLiteral("Title"));
        return title ? title->text() : QString();
    }
};

TEST_F(BoardOptionsJourney, TheCardUnderTheButtonChangesThePeriodInPlaceAndPicksADeliveryType)
{
    e2e::SecondTill till(m_backend.apiRoot());
    ASSERT_TRUE(till.signIn(QStringLiteral("owner")));
    ASSERT_TRUE(till.openDay());
    e2e::TillSale takeAway;
    takeAway.deliveryType = "TAKE_AWAY";
    ASSERT_GT(till.sell(takeAway), 0);
    e2e::TillSale dineIn;
    dineIn.deliveryType = "IN_STORE";
    ASSERT_GT(till.sell(dineIn), 0);

    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner")), true);
    openFromSideMenu(QStringLiteral("ID_BD_PARENT_ORDERS_AND_FULFILMENT"), QStringLiteral("ID_BD_ORDERS"),
                     [&] { return route() == Routes::ORDER_WORKFLOW_WEB; });
    auto board = navigator().registry().find<OrderWorkflowWebController>();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(settleUntil([&] { return !board->isLoading.value() && board->loadedOrders.size() == 2; }))
        << board->loadedOrders.size();

    QWidget* button = shown(QStringLiteral("orderWorkflowOptions"));
    ASSERT_NE(button, nullptr);
    clickThroughWindow(button);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("orderWorkflowOptionsDialog")) != nullptr; }));
    QWidget* card = shown(QStringLiteral("orderWorkflowOptionsDialog"));
    const QRect under = boxOf(button);
    const QRect box = boxOf(card);
    EXPECT_NEAR(box.left() + box.width(), under.left() + under.width(), 1);
    EXPECT_GT(box.top(), under.top() + under.height());
    EXPECT_LT(box.top(), under.top() + under.height() + 12);
    // The day's sales by type; a type without any reads its label alone.
    const auto labelOf = [&](const char* value) {
        for (const TabStatus& tab : board->topTabs())
            if (tab.value == QLatin1String(value))
                return tab.resId;
        return QString();
    };
    EXPECT_EQ(titleOf(QStringLiteral("OPTION_ALL")), labelOf("OPTION_ALL") + QStringLiteral(" (2)"));
    EXPECT_EQ(titleOf(QStringLiteral("TAKE_AWAY")), labelOf("TAKE_AWAY") + QStringLiteral(" (1)"));
    EXPECT_EQ(titleOf(QStringLiteral("IN_STORE")), labelOf("IN_STORE") + QStringLiteral(" (1)"));
    EXPECT_FALSE(labelOf("HOME_DELIVERY").isEmpty());
    EXPECT_EQ(titleOf(QStringLiteral("HOME_DELIVERY")), labelOf("HOME_DELIVERY"));
    EXPECT_NE(shown(QStringLiteral("tabsSettingRow")), nullptr);
    screenshot(QStringLiteral("board_options_card"));

    EXPECT_EQ(shown(QStringLiteral("period_ONE_WEEK")), nullptr);
    clickThroughWindow(shown(QStringLiteral("periodSelector")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("period_ONE_WEEK")) != nullptr; }));
    screenshot(QStringLiteral("board_options_period_list"));
    clickThroughWindow(shown(QStringLiteral("period_ONE_WEEK")));
    ASSERT_TRUE(
        settleUntil([&] { return board->selectedDateFilter.value() == QLatin1String("ONE_WEEK") && !board->isLoading.value(); }));
    ASSERT_TRUE(settleUntil([&] {
        auto* value = shown<QLabel>(QStringLiteral("periodSelectorValue"));
        return value && value->text() == QLatin1String("1 Week");
    }));
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(shown(QStringLiteral("period_ONE_WEEK")), nullptr);
    EXPECT_EQ(titleOf(QStringLiteral("OPTION_ALL")),
              labelOf("OPTION_ALL") + QStringLiteral(" (2)")); // the week holds the day's two

    // A tap beside the card closes it and presses nothing beneath: the listing keeps its page.
    QWidget* table = shown(QStringLiteral("orderWorkflowTable"));
    ASSERT_NE(table, nullptr);
    const QString routeBefore = route();
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      table->mapTo(m_window.get(), QPoint(10, table->height() - 10)));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("orderWorkflowOptionsDialog")) == nullptr; }));
    EXPECT_EQ(route(), routeBefore);
    EXPECT_TRUE(board->selectedOrderTitle.value().isEmpty());

    clickThroughWindow(shown(QStringLiteral("orderWorkflowOptions")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("deliveryOption_TAKE_AWAY")) != nullptr; }));
    clickThroughWindow(shown(QStringLiteral("deliveryOption_TAKE_AWAY")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("orderWorkflowOptionsDialog")) == nullptr; }));
    ASSERT_TRUE(board->selectedOfflineTopTab.has_value());
    EXPECT_EQ(board->selectedOfflineTopTab->value, QStringLiteral("TAKE_AWAY"));
    ASSERT_TRUE(settleUntil([&] { return board->workflowFilteredViewItems.size() == 1; }))
        << board->workflowFilteredViewItems.size();
    screenshot(QStringLiteral("board_options_take_away"));
}

} // namespace board_options_journey
