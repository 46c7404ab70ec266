// The phone's order board chooses its period through the kit's filter drop-down, by taps on the
// real window: the face reads "Today"; a tap opens the menu with every period and "Today"
// checked; "1 Week" tapped closes the menu, the board takes the week and reads its orders again
// from the back end, and the face then reads "1 Week".
#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/modules/online_order/mobile/controllers/order_workflow_listing_mob_controller.h"
#include "e2e/phone_till_journey.h"

#include <QtWidgets/QMenu>

namespace {

using namespace std::chrono_literals;

class OrderBoardPeriodPhoneJourney : public phone_till::PhoneTillJourney {};

TEST_F(OrderBoardPeriodPhoneJourney, TheOwnerChoosesTheWeekInTheBoardsPeriodDropDown)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    ASSERT_NO_FATAL_FAILURE(signInOnThePhone(QStringLiteral("owner")));
    ASSERT_NO_FATAL_FAILURE(
        openFromPhoneMenu(QStringLiteral("ID_BD_PARENT_ORDERS_AND_FULFILMENT"), QStringLiteral("ID_BD_ORDERS")));
    kit::ProfessionalFilterDropdown* period = nullptr;
    ASSERT_TRUE(settleUntil([&] {
        period = dynamic_cast<kit::ProfessionalFilterDropdown*>(shown(QStringLiteral("periodDropdown")));
        return period != nullptr;
    })) << route().toStdString()
        << " " << toastText().toStdString();
    EXPECT_EQ(period->shownLabel(), QStringLiteral("Today"));
    const auto reads = [&] { return m_backend.lines().filter(QStringLiteral("REQ GET /api/v1/pos/orders")).size(); };
    ASSERT_TRUE(settleUntil([&] { return reads() >= 1; })) << m_backend.lines().filter(QStringLiteral("REQ ")).join(u'\n').toStdString();
    settle(500ms);
    const qsizetype before = reads();

    clickThroughWindow(period);
    ASSERT_TRUE(settleUntil([&] { return period->openMenu() && period->openMenu()->isVisible(); }));
    QStringList entries;
    QString checked;
    for (QAction* a : period->openMenu()->actions()) {
        entries << a->objectName();
        if (auto* row = period->openMenu()->findChild<QWidget*>(QStringLiteral("filterDropdownItem_") + a->objectName());
            row && row->property("filterSelected").toBool())
            checked = a->objectName();
    }
    EXPECT_EQ(entries, (QStringList{QStringLiteral("TODAY"), QStringLiteral("TODAY_AND_YESTERDAY"), QStringLiteral("ONE_WEEK")}));
    EXPECT_EQ(checked, QStringLiteral("TODAY"));
    screenshot(QStringLiteral("phone_board_period_menu"));
    QWidget* week = period->openMenu()->findChild<QWidget*>(QStringLiteral("filterDropdownItem_ONE_WEEK"));
    ASSERT_NE(week, nullptr);
    QTest::mouseClick(week, Qt::LeftButton, {}, week->rect().center());
    settle();

    ASSERT_TRUE(settleUntil([&] { return period->shownLabel() == QLatin1String("1 Week"); }));
    EXPECT_EQ(period->openMenu(), nullptr);
    auto board = navigator().registry().find<OrderWorkflowListingMobController>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->selectedDateFilter.value(), QStringLiteral("ONE_WEEK"));
    ASSERT_TRUE(settleUntil([&] { return reads() > before; })) << "the week is read from the back end";
    screenshot(QStringLiteral("phone_board_period_week"));
}

} // namespace
