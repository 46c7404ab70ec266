// The owner gives an order to an order taker on the real program against the local back end, by
// clicks on the window. The demo order taker rang up a take-away sale on another till and is on
// shift; a cashier rang up another. On the owner's order board the taker's sale offers "Assign
// to Taker" in its status dialog, whose picker ("Select Order Taker") hands the order to the
// taker: the back end holds the order assigned to the order taker, with the taker named. The
// cashier's sale does not offer it: "Assign to Taker" is only for orders an order taker sold.
#include "app/core/constants/routes.h"
#include "app/custom_widgets/tables/data_table_area.h"
#include "app/custom_widgets/tables/data_table_view.h"
#include "app/modules/online_order/shared/controllers/workflow_view_order.h"
#include "app/modules/online_order/web/views/order_workflow_web_view.h"
#include "app/modules/online_order/web/widgets/order_workflow_orders_table.h"
#include "e2e/kit_picker_clicks.h"
#include "e2e/board_rows.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"
#include "framework/region.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimeZone>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

#include <gtest/gtest.h>

namespace assign_to_taker_journey {

const QString kTaker = QStringLiteral("usr-taker-008");
const QString kRider = QStringLiteral("usr-rider-005");

class AssignToTakerJourney : public journey::ProgramJourney {
protected:
    struct Hands {
        std::function<void()> step;
        void settle() { step(); }
    } hands{[this] { settle(); }};

    // The sale numbered `number` opened beside the board's list, its status action shown.
    void openOnTheBoard(int64_t number) { openOnTheBoard(number, QStringLiteral("changeStatusButton")); }
    // The same, waiting for the control `action` of the order's detail.
    void openOnTheBoard(int64_t number, const QString& action)
    {
        OrderWorkflowWebView* view = nullptr;
        int row = -1;
        const auto findRow = [&] {
            view = dynamic_cast<OrderWorkflowWebView*>(shown(QStringLiteral("orderWorkflowWebView")));
            row = e2e::boardRowOf(view, number);
            return row >= 0;
        };
        if (!settleUntil(findRow, std::chrono::seconds(5))) {
            ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("statusTile_ACCEPTED")) != nullptr; }));
            clickThroughWindow(shown(QStringLiteral("statusTile_ACCEPTED")));
            ASSERT_TRUE(settleUntil(findRow)) << "sale " << number << " is not on the board; " << toastText().toStdString();
        }
        grid::DataTableView* table = view->tableArea()->table();
        const QPoint onRow = table->visualRect(table->model()->index(row, 0)).center();
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          table->viewport()->mapTo(m_window.get(), onRow));
        // Looked for after every event, so a press can follow the control's first showing at once.
        QElapsedTimer waited;
        waited.start();
        while (!shown(action) && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_NE(shown(action), nullptr) << action.toStdString() << " " << toastText().toStdString();
    }
    // The status dialog of the open order.
    void openTheStatusDialog()
    {
        clickThroughWindow(shown(QStringLiteral("changeStatusButton")));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("odDialogSave")) != nullptr; })) << toastText().toStdString();
    }
    std::string posOrder(e2e::SecondTill& reader, const QString& id, const char* pointer)
    {
        const auto [status, reply] = reader.call("GET", QStringLiteral("pos/orders/") + id);
        if (status != 200)
            return "<status " + std::to_string(status) + ">";
        boost::system::error_code ec;
        const auto* found = reply.find_pointer(pointer, ec);
        return found && found->is_string() ? std::string(found->get_string()) : std::string();
    }
};

TEST_F(AssignToTakerJourney, AnOrderTakersSaleIsHandedToTheTakerFromTheBoardAndACashiersSaleIsNotOffered)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    // The order taker, signed in on another till and on shift, sells a take-away.
    e2e::SecondTill taker(m_backend.apiRoot());
    ASSERT_TRUE(taker.signIn(QStringLiteral("ordertaker")));
    const QDateTime checkIn = QDateTime::currentDateTimeUtc();
    const QString day = checkIn.toTimeZone(QTimeZone("Asia/Karachi")).date().toString(QStringLiteral("yyyyMMdd"));
    const boost::json::value attendance{{"businessId", "biz-demo-001"},
                                        {"employeeId", kTaker.toStdString()},
                                        {"attendanceDate", day.toStdString()},
                                        {"checkIn", checkIn.toString(Qt::ISODateWithMs).toStdString()},
                                        {"status", "Checked In"}};
    const auto [checkedIn, checkInReply] = taker.call("POST", QStringLiteral("attendances"), &attendance);
    ASSERT_EQ(checkedIn, 200) << boost::json::serialize(checkInReply);
    e2e::TillSale takeAway;
    takeAway.deliveryType = "TAKE_AWAY";
    const int64_t takersSale = taker.sell(takeAway);
    ASSERT_GT(takersSale, 0);
    e2e::SecondTill cashier(m_backend.apiRoot());
    ASSERT_TRUE(cashier.signIn(QStringLiteral("cashier")));
    const int64_t cashiersSale = cashier.sell(takeAway);
    ASSERT_GT(cashiersSale, 0);

    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    m_window->resize(1280, 800);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_ORDERS_AND_FULFILMENT"), QStringLiteral("ID_BD_ORDERS"),
                                             [&] { return route() == Routes::ORDER_WORKFLOW_WEB; }));

    // The cashier's sale: the kitchen is offered, the taker is not.
    ASSERT_NO_FATAL_FAILURE(openOnTheBoard(cashiersSale));
    ASSERT_NO_FATAL_FAILURE(openTheStatusDialog());
    EXPECT_NE(shown(QStringLiteral("statusChip_ASSIGNED_TO_PREPARING")), nullptr);
    EXPECT_EQ(shown(QStringLiteral("statusChip_ASSIGNED_TO_ORDER_TAKER")), nullptr) << "offered on a cashier's sale";
    QTest::keyClick(shown(QStringLiteral("odDialogSave"))->window()->windowHandle(), Qt::Key_Escape);
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("odDialogSave")) == nullptr; })) << "the dialog stayed open";

    // The taker's sale: "Assign to Taker", the taker picked, Save.
    ASSERT_NO_FATAL_FAILURE(openOnTheBoard(takersSale));
    ASSERT_NO_FATAL_FAILURE(openTheStatusDialog());
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("statusChip_ASSIGNED_TO_ORDER_TAKER")) != nullptr; }))
        << "Assign to Taker is not offered on the order taker's sale";
    clickThroughWindow(shown(QStringLiteral("statusChip_ASSIGNED_TO_ORDER_TAKER")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("odAssigneeRow")) != nullptr; }));
    clickThroughWindow(shown(QStringLiteral("odAssigneeRow")));
    ASSERT_TRUE(e2e::clickPickerRow(hands, QStringLiteral("staffPicker"), kTaker)) << toastText().toStdString();
    screenshot(QStringLiteral("journey_select_order_taker"));
    ASSERT_TRUE(e2e::clickInPicker(hands, QStringLiteral("staffPicker"), QStringLiteral("pickSelect")));
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("staffPicker")) == nullptr; })) << toastText().toStdString();
    clickThroughWindow(shown(QStringLiteral("odDialogSave")));
    settle(std::chrono::milliseconds(500));
    screenshot(QStringLiteral("journey_assigned_to_taker"));

    // What the back end holds for the taker's sale.
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const auto [listed, list] = owner.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001"));
    ASSERT_EQ(listed, 200);
    QString id;
    for (const auto& o : list.at("data").as_array())
        if (o.at("orderNo").as_int64() == takersSale)
            id = QString::fromStdString(std::string(o.at("id").as_string()));
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(settleUntil([&] { return posOrder(owner, id, "/data/workflowState") == "ASSIGNED_TO_ORDER_TAKER"; }))
        << posOrder(owner, id, "/data/workflowState") << " " << toastText().toStdString() << "\n"
        << m_backend.lines().filter(QStringLiteral("orders")).join(u'\n').toStdString();
    EXPECT_EQ(posOrder(owner, id, "/data/orderTakerPersonInfo/id"), kTaker.toStdString());
}

// A rider or an order taker not both signed in and on shift is refused at the picker's own
// Select, opened from the board's status dialog, as at the till: the toast says why, the picker
// stays open with the person still chosen, and nothing reaches the back end. The demo rider never
// signed in; the demo order taker signed in to sell but never checked in.
TEST_F(AssignToTakerJourney, ARiderOrTakerNotSignedInAndOnShiftIsRefusedAtTheBoardsPickerSelect)
{
    ASSERT_NO_FATAL_FAILURE(openDay());
    e2e::SecondTill taker(m_backend.apiRoot());
    ASSERT_TRUE(taker.signIn(QStringLiteral("ordertaker")));
    e2e::TillSale takeAway;
    takeAway.deliveryType = "TAKE_AWAY";
    const int64_t takersSale = taker.sell(takeAway);
    ASSERT_GT(takersSale, 0);
    e2e::SecondTill ownersTill(m_backend.apiRoot());
    ASSERT_TRUE(ownersTill.signIn(QStringLiteral("owner")));
    e2e::TillSale delivery;
    delivery.deliveryType = "HOME_DELIVERY";
    const int64_t deliverySale = ownersTill.sell(delivery);
    ASSERT_GT(deliverySale, 0);

    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    m_window->resize(1280, 800);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_ORDERS_AND_FULFILMENT"), QStringLiteral("ID_BD_ORDERS"),
                                             [&] { return route() == Routes::ORDER_WORKFLOW_WEB; }));
    const auto pickerOpen = [] { return e2e::inPicker<QWidget>(QStringLiteral("staffPicker"), QStringLiteral("pickSelect")) != nullptr; };
    struct Row {
        const char* what;
        int64_t sale;
        const char* chip;
        QString person;
        const char* refusal;
    };
    const Row rows[] = {
        {"the rider who never signed in", deliverySale, "statusChip_ASSIGNED_TO_DELIVERY_PERSON", kRider,
         "Rider must be logged in and checked in to receive orders."},
        {"the order taker signed in but not on shift", takersSale, "statusChip_ASSIGNED_TO_ORDER_TAKER", kTaker,
         "Order taker must be logged in and checked in."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(openOnTheBoard(row.sale));
        ASSERT_NO_FATAL_FAILURE(openTheStatusDialog());
        const QString chip = QString::fromLatin1(row.chip);
        ASSERT_TRUE(settleUntil([&] { return shown(chip) != nullptr; })) << row.chip << " is not offered";
        clickThroughWindow(shown(chip));
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("odAssigneeRow")) != nullptr; }));
        clickThroughWindow(shown(QStringLiteral("odAssigneeRow")));
        ASSERT_TRUE(e2e::clickPickerRow(hands, QStringLiteral("staffPicker"), row.person)) << toastText().toStdString();
        // The statuses follow the list on their own; a person whose status has not arrived is let
        // through, so Select is pressed once the row shows where its person stands.
        ASSERT_TRUE(settleUntil([&] {
            const QStringList pills = e2e::pickerRowBadges(hands, QStringLiteral("staffPicker"), row.person);
            return !pills.isEmpty() && pills.front() != QStringLiteral("\u2014"); // "—" until it arrives
        }))
            << "no status arrived for " << row.person.toStdString();
        ASSERT_TRUE(e2e::clickInPicker(hands, QStringLiteral("staffPicker"), QStringLiteral("pickSelect")));
        ASSERT_TRUE(settleUntil([&] { return toastText().contains(QString::fromLatin1(row.refusal)); })) << toastText().toStdString();
        settle(std::chrono::milliseconds(300));
        EXPECT_TRUE(pickerOpen()) << "Select closed the picker";
        screenshot(QStringLiteral("journey_board_picker_refused_") + QString::fromLatin1(row.chip).toLower());
        ASSERT_TRUE(e2e::clickInPicker(hands, QStringLiteral("staffPicker"), QStringLiteral("pickCancel")));
        ASSERT_TRUE(settleUntil([&] { return !pickerOpen(); }));
        // Nobody was picked: Save asks for one and sends nothing.
        clickThroughWindow(shown(QStringLiteral("odDialogSave")));
        ASSERT_TRUE(settleUntil([&] { return toastText().contains(QStringLiteral("and then proceed")); })) << toastText().toStdString();
        QTest::keyClick(shown(QStringLiteral("odDialogSave"))->window()->windowHandle(), Qt::Key_Escape);
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("odDialogSave")) == nullptr; })) << "the dialog stayed open";
    }

    // The back end holds both sales as they were placed, given to nobody.
    e2e::SecondTill owner(m_backend.apiRoot());
    ASSERT_TRUE(owner.signIn(QStringLiteral("owner")));
    const auto [listed, list] = owner.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001"));
    ASSERT_EQ(listed, 200);
    int checked = 0;
    for (const auto& o : list.at("data").as_array()) {
        const int64_t number = o.at("orderNo").as_int64();
        if (number != takersSale && number != deliverySale)
            continue;
        ++checked;
        const QString id = QString::fromStdString(std::string(o.at("id").as_string()));
        EXPECT_EQ(posOrder(owner, id, "/data/workflowState"), "ACCEPTED") << number;
        EXPECT_EQ(posOrder(owner, id, "/data/deliveryPersonInfo/id"), "") << number;
        EXPECT_EQ(posOrder(owner, id, "/data/orderTakerPersonInfo/id"), "") << number;
    }
    EXPECT_EQ(checked, 2);
}

// "Self Preparing", the one-tap step of an order given to the kitchen, pressed once on the window
// as soon as the detail offers it and held as a hand holds a press, while the detail is drawn
// again (the customer's loyalty figures arrive just after it opens): the step reaches the back
// end, once.
TEST_F(AssignToTakerJourney, SelfPreparingPressedOnceMovesTheOrderOnAtTheBackEnd)
{
    using namespace std::chrono_literals;
    ASSERT_NO_FATAL_FAILURE(openDay());
    e2e::SecondTill ownersTill(m_backend.apiRoot());
    ASSERT_TRUE(ownersTill.signIn(QStringLiteral("owner")));
    e2e::TillSale toKitchen;
    toKitchen.workflowState = "ASSIGNED_TO_PREPARING";
    toKitchen.preparingPersonId = "usr-kitchen-004";
    const int64_t number = ownersTill.sell(toKitchen);
    ASSERT_GT(number, 0);
    QString id;
    {
        const auto [listed, list] = ownersTill.call("GET", QStringLiteral("pos/orders?businessId=biz-demo-001"));
        ASSERT_EQ(listed, 200);
        for (const auto& o : list.at("data").as_array())
            if (o.at("orderNo").as_int64() == number)
                id = QString::fromStdString(std::string(o.at("id").as_string()));
    }
    ASSERT_FALSE(id.isEmpty());

    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    m_window->resize(1280, 800);
    ASSERT_NO_FATAL_FAILURE(openFromSideMenu(QStringLiteral("ID_BD_PARENT_ORDERS_AND_FULFILMENT"), QStringLiteral("ID_BD_ORDERS"),
                                             [&] { return route() == Routes::ORDER_WORKFLOW_WEB; }));
    const QString quick = QStringLiteral("quickAction_PREPARING");
    if (!settleUntil([&] {
            auto* view = dynamic_cast<OrderWorkflowWebView*>(shown(QStringLiteral("orderWorkflowWebView")));
            return e2e::boardRowOf(view, number) >= 0;
        }, 5s)) {
        ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("statusTile_ASSIGNED_TO_PREPARING")) != nullptr; }));
        clickThroughWindow(shown(QStringLiteral("statusTile_ASSIGNED_TO_PREPARING")));
    }
    ASSERT_NO_FATAL_FAILURE(openOnTheBoard(number, quick));
    QWidget* panel = shown(QStringLiteral("orderDetailWebRightPanelView"));
    ASSERT_NE(panel, nullptr);
    auto* detail = panel->findChild<fw::Region*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(detail, nullptr);
    // Where the button stands once the panel is laid out: the same place twice running.
    QAbstractButton* button = nullptr;
    QRect place;
    ASSERT_TRUE(settleUntil([&] {
        button = qobject_cast<QAbstractButton*>(shown(quick));
        if (!button)
            return false;
        const QRect now(button->mapTo(m_window.get(), QPoint(0, 0)), button->size());
        const bool still = now == place;
        place = now;
        return still;
    }));
    EXPECT_EQ(button->text(), QStringLiteral("Self Preparing"));
    const int buildsBefore = detail->builds();

    const QPoint at = place.center();
    const QPointer<QAbstractButton> pressed(button);
    QTest::mousePress(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    // Held until the detail has something new to draw (its loyalty figures come in), and a
    // moment more, as a hand holds a press.
    const bool redrawn = settleUntil([&] { return detail->builds() > buildsBefore || detail->rebuildPending(); }, 5s);
    settle(150ms);
    EXPECT_TRUE(redrawn) << "nothing asked the detail to be drawn again while the press was held";
    EXPECT_TRUE(pressed && pressed->isVisible() && pressed->isDown()) << "the button pressed was taken away under the press";
    QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);

    ASSERT_TRUE(settleUntil([&] { return posOrder(ownersTill, id, "/data/workflowState") == "PREPARING"; }))
        << posOrder(ownersTill, id, "/data/workflowState") << " " << toastText().toStdString();
    const auto [read, stored] = ownersTill.call("GET", QStringLiteral("pos/orders/") + id);
    ASSERT_EQ(read, 200);
    int preparingSteps = 0;
    for (const auto& entry : stored.at("data").at("statusLogs").as_array())
        if (entry.at("orderStatus") == "PREPARING")
            ++preparingSteps;
    EXPECT_EQ(preparingSteps, 1) << boost::json::serialize(stored.at("data").at("statusLogs"));
    // The board's list, read again from the back end, shows the order in preparation.
    screenshot(QStringLiteral("journey_self_preparing_pressed_once"));
}

} // namespace assign_to_taker_journey
