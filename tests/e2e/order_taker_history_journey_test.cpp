// The owner reads an order taker's sales history in the whole program over the local back end:
// two sales the order taker took are delivered at the counter (one in cash, one by card) and a
// third sale nobody took is delivered too; from the team screen, the order taker's row's "View
// Details" opens their sales history, whose cards, payment split and orders must equal what the
// back end adds up for that order taker and that window, for Today and for This Month.
#include "app/core/constants/routes.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/tables/grid_cell_delegate.h"
#include "app/modules/sales_history/shared/sales_history_controller.h"
#include "data/remote/remote_env.h"
#include "e2e/journey_sales.h"
#include "e2e/program_journey.h"
#include "e2e/second_till.h"
#include "framework/async.h"
#include "support/async.h"
#include "support/local_backend.h"
#include "support/table_rows.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/tables/data_table_view.h"

#include <QtCore/QUrl>
#include <QtCore/QUuid>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <optional>
#include <variant>

namespace order_taker_history_journey {

using namespace std::chrono_literals;

// This text is a lookup key as well as a label: the desktop journey finds the team row by
// comparing column 0 with it, and both journeys expect the history's title to start with it. The
// member created in the back end must carry exactly this name.
const QString kTakerName = QStringLiteral("Hina Taker");

class OrderTakerHistoryJourney : public journey::ProgramJourney {
protected:
    // The placeholder stands in for a label that is not on screen, so a comparison fails with
    // readable text instead of dereferencing null.
    QString shownText(const QString& objectName)
    {
        auto* label = shown<QLabel>(objectName);
        return label ? label->text() : QStringLiteral("<none>");
    }
};

// A sale of `qty` burgers placed at the owner's till, given to the order taker `takerId` when
// one is named, then delivered; its order number, or -1 when the back end refused a step.
int64_t deliveredSale(e2e::SecondTill& till, int qty, const char* method, const QString& takerId)
{
    // One fresh key per sale goes both into the body as clientOrderId and into the call itself, so
    // two sales with equal contents still have distinct identities.
    const std::string key = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    // 650 is also the line's sellingPrice below, and the two must change together. Two burgers
    // give 1300. The tax then depends on the payment method: 16 % of 1300 is 208 in cash, while
    // one burger by card gives 5 % of 650, 32.5, counted as 33.
    const int64_t items = 650 * qty;
    const int64_t tax = journey::demoTax(items, QString::fromLatin1(method));
    // The amounts have to agree with each other: lineTotal equals items, and total and paid are
    // both items plus tax, so change is 0. For two burgers in cash that is 1300, 208 and 1508.
    boost::json::object body = {
        {"businessId", "biz-demo-001"},
        {"channel", "pos"},
        {"status", "confirmed"},
        {"lines",
         {{{"productId", "prd-001"},
           {"variantKey", ""},
           {"name", "Classic Beef Burger"},
           {"qty", qty},
           {"sellingPrice", 650},
           {"lineTotal", items},
           {"meta", boost::json::object{}}}}},
        {"totals",
         {{"items", items},
          {"discount", 0},
          {"tax", tax},
          {"serviceCharge", 0},
          {"total", items + tax},
          {"paid", items + tax},
          {"change", 0}}},
        {"payment", {{"method", method}, {"status", "paid"}, {"txnRef", ""}}},
        {"customer", {{"id", "walk-in-biz-demo-001"}, {"name", "Walk-in"}, {"phone", ""}}},
        {"source", {{"device", "linux"}, {"terminalId", "till-2"}, {"cashierId", ""}, {"appVersion", "0.1.0"}}},
        {"notes", ""},
        {"workflowState", takerId.isEmpty() ? "ACCEPTED" : "ASSIGNED_TO_ORDER_TAKER"},
        {"placedAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()},
        {"clientOrderId", key}};
    // The person is added in step with workflowState above: a named taker goes with
    // ASSIGNED_TO_ORDER_TAKER, and an empty takerId leaves the field out of an ACCEPTED sale
    // altogether.
    if (!takerId.isEmpty())
        body["orderTakerPersonInfo"] = {{"id", takerId.toStdString()}};
    // This copies the object into a value, which is what the call takes by pointer. Fields added
    // to body after this line would not be sent.
    const boost::json::value sent = body;
    const auto [status, reply] = till.call("POST", QStringLiteral("pos/orders"), &sent, QByteArray::fromStdString(key));
    // Passing an error code makes find_pointer return null for an absent path instead of throwing.
    // The code itself is not read, because the null pointers carry the outcome.
    boost::system::error_code missing;
    const auto* id = status == 200 ? reply.find_pointer("/data/id", missing) : nullptr;
    const auto* number = status == 200 ? reply.find_pointer("/data/orderNo", missing) : nullptr;
    // The kinds are checked here because get_string and get_int64 further down do not check them;
    // both rely on this early return.
    if (!id || !id->is_string() || !number || !number->is_int64()) {
        ADD_FAILURE() << "sale refused: " << status << " " << boost::json::serialize(reply);
        return -1;
    }
    const boost::json::value step{{"businessId", "biz-demo-001"}, {"newStatus", "DELIVERED"}};
    // The order is addressed by its id, whereas the function returns its order number, since that
    // is what the history's table shows and what the tests search for.
    const auto [moved, answer] =
        till.call("PATCH", QStringLiteral("pos/orders/") + QString::fromStdString(std::string(id->get_string())), &step);
    if (moved != 200) {
        ADD_FAILURE() << "delivery refused: " << moved << " " << boost::json::serialize(answer);
        return -1;
    }
    return number->get_int64();
}

TEST_F(OrderTakerHistoryJourney, TheOwnerOpensAnOrderTakersHistoryFromTheTeamAndReadsTheBackEndsFigures)
{
    // ---- the order taker joins the team and takes two sales; a third sale nobody took ----
    e2e::SecondTill till(m_backend.apiRoot());
    // Signing in comes first because the later calls on this till, from opening the day to reading
    // the summary, are made as the owner.
    ASSERT_TRUE(till.signIn(QStringLiteral("owner")));
    ASSERT_TRUE(till.openDay());
    // The userId and PIN given here are typed again when the taker signs in below, so each pair
    // has to be changed together.
    const boost::json::value member{
        {"businessId", "biz-demo-001"}, {"name", kTakerName.toStdString()}, {"phoneNo", "+923005550142"}, {"role", "ORDER_TAKER"},
        {"userId", "hina.taker"},       {"password", "hina-secret-1"},      {"pinCode", "604219"},        {"status", "01"}};
    const auto [made, created] = till.call("POST", QStringLiteral("roles"), &member);
    ASSERT_EQ(made, 200) << boost::json::serialize(created);
    // This id ties the journey together: it checks the taker in, marks their two sales and filters
    // the back end's summary.
    const QString takerId = QString::fromStdString(std::string(created.at("data").at("role").at("id").as_string()));
    // An order taker is handed sales only while signed in and checked in.
    e2e::SecondTill takerTill(m_backend.apiRoot());
    ASSERT_TRUE(takerTill.signInWithPin(QStringLiteral("hina.taker"), QStringLiteral("604219")));
    ASSERT_TRUE(takerTill.checkIn(takerId));
    // The three sales have different sizes so that a mix-up shows in the sums: 1508 in cash, 683
    // by card, and 1950 + 312 = 2262 for the sale without a taker. Counting the last one would
    // turn 2191 into 4453.
    const int64_t cashSale = deliveredSale(till, 2, "CASH", takerId);
    const int64_t cardSale = deliveredSale(till, 1, "CREDIT_CARD", takerId);
    const int64_t otherSale = deliveredSale(till, 3, "CASH", QString());
    // deliveredSale reports a refusal without ending the test and returns -1, so these assertions
    // are what stops the journey before it looks for an order that does not exist.
    ASSERT_GT(cashSale, 0);
    ASSERT_GT(cardSale, 0);
    ASSERT_GT(otherSale, 0);

    // ---- the owner signs in and opens the team as the side menu's team entry does ----
    signIn(QStringLiteral("owner"), testsupport::LocalBackend::demoPin(QStringLiteral("owner")), true);
    // The history needs the day open, as the gate knows it.
    testsupport::await(remote::businessDayGate()->refreshActiveDay(true, true));
    // The navigation is started without being awaited here; the polling below waits for its route
    // and its table.
    fw::spawn(NavHandlingUtils::goToTeamManagement(), QStringLiteral("journey.team"));

    // ---- the order taker's row: its actions, then "View Details" ----
    QTableView* table = nullptr;
    QModelIndex row;
    ASSERT_TRUE(settleUntil([&] {
        if (route() != Routes::MANAGE_TEAM_DESKTOP)
            return false;
        // The index is cleared on every pass because a plain QModelIndex is not kept valid when
        // the model changes. A row found before a reload must not be carried over.
        row = {};
        for (auto* t : m_window->findChildren<QTableView*>())
            if (t->isVisible())
                for (int r = 0; r < t->model()->rowCount() && !row.isValid(); ++r)
                    if (t->model()->index(r, 0).data().toString() == kTakerName) {
                        table = t;
                        row = t->model()->index(r, 0);
                    }
        return row.isValid();
    })) << "the order taker is listed on "
        << route().toStdString();
    // The name was matched in column 0, but the actions sit in the last column of the same row,
    // counted from the model so that added columns do not matter.
    const QModelIndex actions = table->model()->index(row.row(), table->model()->columnCount() - 1);
    const std::optional<grid::GridCell> cell = grid::gridCellAt(actions);
    // The kind of content is settled before std::get is used on it below, as std::get throws when
    // the variant holds something else.
    ASSERT_TRUE(cell && std::holds_alternative<grid::ActionsCell>(cell->content));
    auto* delegate = qobject_cast<grid::GridCellDelegate*>(table->itemDelegateForIndex(actions));
    ASSERT_NE(delegate, nullptr);
    // Scrolling has to come before the rectangle is measured: visualRect answers for the current
    // scroll position, and the click needs a point that is in view.
    table->scrollTo(actions);
    settle();
    // The actions are painted by the delegate and are not child widgets, so there is no button to
    // find by name. The delegate works out their rectangles from the cell's area and content, in
    // the viewport's coordinates, which is why the click goes to the viewport and not to the
    // table.
    const auto rects = delegate->actionRects(table->visualRect(actions), std::get<grid::ActionsCell>(cell->content));
    ASSERT_FALSE(rects.empty());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rects.front().center());
    QMenu* menu = nullptr;
    // The predicate assigns as it tests, so the menu found by the successful pass is the one used
    // afterwards.
    ASSERT_TRUE(settleUntil([&] { return (menu = shown<QMenu>(QStringLiteral("gridCellActionsMenu"))) != nullptr; }));
    QAction* view = menu->findChild<QAction*>(QStringLiteral("gridCellAction_view_detail"));
    ASSERT_NE(view, nullptr);
    // Triggering the action from code does not dismiss the popup the way a click on it would,
    // hence the explicit close on the next line.
    view->trigger();
    menu->close();

    // Whether the order of that number is a row of the history's orders table.
    const auto listed = [](int serial) {
        // The table is looked up again on each call, so the answer follows whatever is on screen
        // at that moment. A negative row means the order is not listed.
        return testsupport::tableRowOf(testsupport::shownTable(QStringLiteral("salesOrders")),
                                       AppUtils::formatOrderNumberWithHash(serial)) >= 0;
    };

    // ---- the order taker's history: today's figures are the back end's ----
    std::shared_ptr<SalesHistoryController> history;
    // The route, the controller, the end of loading and a drawn row are all required, because any
    // one of them can come true before the figures are ready to compare. Holding the controller in
    // a shared pointer keeps it alive for the later checks.
    ASSERT_TRUE(settleUntil([&] {
        if (route() != Routes::ORDER_TAKER_REPORTS_WEB)
            return false;
        history = navigator().registry().find<SalesHistoryController>();
        return history && !history->orders.loading.value() && listed(cardSale);
    })) << route().toStdString();
    EXPECT_EQ(shownText(QStringLiteral("salesTitle")), kTakerName + QStringLiteral(" (ORDER_TAKER) — Sales History"));
    screenshot(QStringLiteral("journey_order_taker_history_today"));

    const auto backEndTotals = [&](const std::pair<QDateTime, QDateTime>& window) {
        // All three values go into a single arg call on purpose. Percent-encoding turns the colons
        // of the times into "%3A", and a chained arg would take that "%3" for a placeholder. The
        // single call replaces the markers in one pass and leaves inserted text alone.
        const QString path =
            QStringLiteral("reports/sales-history/summary?businessId=biz-demo-001&orderTakerPersonId=%1"
                           "&createdFrom=%2&createdTo=%3")
                .arg(takerId, QString::fromUtf8(QUrl::toPercentEncoding(window.first.toUTC().toString(Qt::ISODateWithMs))),
                     QString::fromUtf8(QUrl::toPercentEncoding(window.second.toUTC().toString(Qt::ISODateWithMs))));
        const auto [status, reply] = till.call("GET", path);
        // A fatal assertion needs a function returning void, and this lambda returns an object. A
        // refusal is therefore recorded here and handed on as an empty object, which the caller
        // asserts against.
        EXPECT_EQ(status, 200) << boost::json::serialize(reply);
        return status == 200 ? reply.at("data").as_object() : boost::json::object{};
    };
    // This runs once per period and reads the window afresh each time, so the back end is asked
    // about the same span the screen shows. The trace names the period in a failure. A fatal
    // assertion inside leaves this lambda, not the whole test.
    const auto checkAgainstBackEnd = [&](const char* period) {
        SCOPED_TRACE(period);
        const boost::json::object totals = backEndTotals(history->window());
        ASSERT_FALSE(totals.empty());
        const SalesHistoryTotals figures = history->totals();
        // The count is pinned to 2 as well as compared, so the screen and the back end cannot pass
        // by agreeing on a wrong number.
        EXPECT_EQ(totals.at("orders").to_number<int64_t>(), 2) << "the sale nobody took is not theirs";
        EXPECT_EQ(history->orders.total.value(), 2);
        EXPECT_EQ(figures.totalSales, totals.at("totalSales").to_number<int64_t>());
        EXPECT_EQ(figures.totalAmountCash, totals.at("cash").to_number<int64_t>());
        EXPECT_EQ(figures.totalAmountCreditCard, totals.at("creditCard").to_number<int64_t>());
        EXPECT_EQ(figures.totalRefunds, totals.at("refunds").to_number<int64_t>());
        EXPECT_EQ(figures.netSales, totals.at("netSales").to_number<int64_t>());
        // Two burgers in cash with 16 % and one by card with 5 %: 1300 + 208 and 650 + 33.
        EXPECT_EQ(figures.totalSales, 1508 + 683);
        // The label is searched for the digits instead of being compared whole, so text around the
        // amount is allowed, but a thousands separator within 2191 would fail.
        EXPECT_TRUE(shownText(QStringLiteral("salesKpiValue_totalSales")).contains(QStringLiteral("2191")))
            << shownText(QStringLiteral("salesKpiValue_totalSales")).toStdString();
        EXPECT_TRUE(shownText(QStringLiteral("salesKpiValue_totalSalesCreditCard")).contains(QStringLiteral("683")));
        // Comparing vectors checks the order too: Cash has to come before Credit Card, with no
        // further entry. The amounts are whole numbers, so comparing them as doubles is exact.
        const std::vector<std::pair<QString, double>> split = {{QStringLiteral("Cash"), 1508.0},
                                                               {QStringLiteral("Credit Card"), 683.0}};
        EXPECT_EQ(history->paymentBreakdown.value(), split);
        EXPECT_NE(shown(QStringLiteral("salesPaymentChart")), nullptr);
        EXPECT_FALSE(listed(otherSale));
        EXPECT_TRUE(listed(cashSale));
    };
    checkAgainstBackEnd("Today");

    // ---- This Month: from the first of the month, the same two sales ----
    // The desktop's periods are the drop-down beside the search, as the phone's.
    EXPECT_EQ(shown(QStringLiteral("salesTabStrip")), nullptr);
    {
        // The cast gives null both when nothing of that name is shown and when it is another kind
        // of widget, so the one assertion covers both.
        auto* periods = dynamic_cast<kit::ProfessionalFilterDropdown*>(shown(QStringLiteral("salesPeriodDropdown")));
        ASSERT_NE(periods, nullptr);
        click(periods);
        settle();
        // The menu is asked for after the click has settled, since it is the drop-down's open menu
        // that is wanted.
        QMenu* menu = periods->openMenu();
        ASSERT_NE(menu, nullptr);
        // The entries are looked up as widgets, so this one is clicked with the mouse where the
        // team's menu action was triggered. Its suffix, 1M, is the value the controller's period
        // must take next.
        QWidget* item = menu->findChild<QWidget*>(QStringLiteral("filterDropdownItem_1M"));
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(item, Qt::LeftButton);
    }
    // The period alone is not enough, because it can change while the orders of the new window are
    // still loading.
    ASSERT_TRUE(settleUntil([&] { return history->period.value() == QLatin1String("1M") && !history->orders.loading.value(); }));
    // The month is taken from the window's own end and not from a second reading of the clock. A
    // window ending on 17 May must start on 1 May.
    const QDate today = history->window().second.date();
    EXPECT_EQ(history->window().first.date(), QDate(today.year(), today.month(), 1));
    // Both sales were placed moments ago, so the longer window must give the same figures as Today
    // did.
    checkAgainstBackEnd("This Month");
    screenshot(QStringLiteral("journey_order_taker_history_month"));

    // ---- a row opens the order read-only beside the list ----
    ASSERT_TRUE(testsupport::pressTableAction(testsupport::shownTable(QStringLiteral("salesOrders")),
                                              testsupport::tableRowOf(testsupport::shownTable(QStringLiteral("salesOrders")),
                                                                      AppUtils::formatOrderNumberWithHash(cashSale)),
                                              QStringLiteral("view")));
    // The detail pane is awaited first, and the optional is asserted to hold a value before the
    // lines below dereference it.
    ASSERT_TRUE(settleUntil([&] { return shown(QStringLiteral("salesOrderDetail")) != nullptr; }));
    ASSERT_TRUE(history->selected.value().has_value());
    EXPECT_EQ(history->selected.value()->serialNo, cashSale);
    EXPECT_EQ(history->selected.value()->orderTakerPersonInfo.id, takerId);
}

class OrderTakerHistoryPhoneJourney : public OrderTakerHistoryJourney {
protected:
    // The flag is set in the constructor because gtest constructs the fixture before it runs SetUp
    // or the test body, so both see the phone layout.
    OrderTakerHistoryPhoneJourney() { m_phoneLayout = true; }
};

// On the phone the same history reads from its figures down to a table of the order taker's
// orders, under the period drop-down, with the back end's figures.
TEST_F(OrderTakerHistoryPhoneJourney, ThePhonesHistoryListsTheOrderTakersOrdersInItsTableWithTheBackEndsFigures)
{
    e2e::SecondTill till(m_backend.apiRoot());
    ASSERT_TRUE(till.signIn(QStringLiteral("owner")));
    ASSERT_TRUE(till.openDay());
    // As on the desktop, the userId and PIN must match those used at the taker's sign-in below.
    const boost::json::value member{
        {"businessId", "biz-demo-001"}, {"name", kTakerName.toStdString()}, {"phoneNo", "+923005550143"}, {"role", "ORDER_TAKER"},
        {"userId", "hina.phone"},       {"password", "hina-secret-2"},      {"pinCode", "604220"},        {"status", "01"}};
    const auto [made, created] = till.call("POST", QStringLiteral("roles"), &member);
    ASSERT_EQ(made, 200) << boost::json::serialize(created);
    const QString takerId = QString::fromStdString(std::string(created.at("data").at("role").at("id").as_string()));
    // An order taker is handed sales only while signed in and checked in.
    e2e::SecondTill takerTill(m_backend.apiRoot());
    ASSERT_TRUE(takerTill.signInWithPin(QStringLiteral("hina.phone"), QStringLiteral("604220")));
    ASSERT_TRUE(takerTill.checkIn(takerId));
    const int64_t cashSale = deliveredSale(till, 2, "CASH", takerId);
    const int64_t cardSale = deliveredSale(till, 1, "CREDIT_CARD", takerId);
    const int64_t otherSale = deliveredSale(till, 3, "CASH", QString());
    ASSERT_GT(cashSale, 0);
    ASSERT_GT(cardSale, 0);
    ASSERT_GT(otherSale, 0);

    // A fatal assertion inside a helper returns from that helper alone; this wrapper makes the
    // test stop there too.
    ASSERT_NO_FATAL_FAILURE(signInAsDemo(QStringLiteral("owner")));
    testsupport::await(remote::businessDayGate()->refreshActiveDay(true, true));
    // This journey opens the history directly instead of through the team's row, so it builds the
    // user by hand. The id has to be the one the back end issued, and the name and role are the
    // two parts the title is checked for.
    User taker;
    taker.id = takerId;
    taker.name = kTakerName;
    taker.role = QStringLiteral("ORDER_TAKER");
    fw::ArgMap arguments;
    // The page receives its user under this key, in a map wrapped in std::any. The map is moved
    // into the call, so it must not be used after that.
    arguments[QStringLiteral("user")] = taker;
    fw::spawn(NavHandlingUtils::goToOrderTakerSalesReport(std::any(std::move(arguments))), QStringLiteral("journey.takerHistory"));

    // The result serves twice: its sign tells whether an order is listed, and its value is the row
    // from which cells are read.
    const auto rowOf = [](int64_t serial) {
        return testsupport::tableRowOf(testsupport::shownTable(QStringLiteral("salesOrders")),
                                       AppUtils::formatOrderNumberWithHash(serial));
    };
    std::shared_ptr<SalesHistoryController> history;
    ASSERT_TRUE(settleUntil([&] {
        if (route() != Routes::ORDER_TAKER_SALES_HISTORY_MOB)
            return false;
        history = navigator().registry().find<SalesHistoryController>();
        return history && !history->orders.loading.value() && rowOf(cardSale) >= 0;
    })) << route().toStdString();
    EXPECT_EQ(shownText(QStringLiteral("salesTitle")), kTakerName + QStringLiteral(" (ORDER_TAKER) — Sales History"));
    EXPECT_EQ(shown(QStringLiteral("salesTabStrip")), nullptr) << "the phone's periods are a drop-down";
    EXPECT_NE(shown(QStringLiteral("salesPeriodDropdown")), nullptr);

    // The figures and the rows are the back end's for this order taker and window.
    const std::pair<QDateTime, QDateTime> window = history->window();
    const QString path = QStringLiteral("reports/sales-history/summary?businessId=biz-demo-001&orderTakerPersonId=%1"
                                        "&createdFrom=%2&createdTo=%3")
                             .arg(takerId, QString::fromUtf8(QUrl::toPercentEncoding(window.first.toUTC().toString(Qt::ISODateWithMs))),
                                  QString::fromUtf8(QUrl::toPercentEncoding(window.second.toUTC().toString(Qt::ISODateWithMs))));
    const auto [status, reply] = till.call("GET", path);
    ASSERT_EQ(status, 200) << boost::json::serialize(reply);
    // This is a reference into reply, which must stay in place as long as the totals are read.
    const boost::json::object& totals = reply.at("data").as_object();
    EXPECT_EQ(totals.at("orders").to_number<int64_t>(), 2);
    // The whole text is compared here, so the card must show the amount plain, as in "Rs. 2191",
    // unlike the table's cells, which have a thousands separator and two decimals.
    EXPECT_EQ(shownText(QStringLiteral("salesKpiValue_totalSales")),
              QStringLiteral("Rs. ") + QString::number(totals.at("totalSales").to_number<int64_t>()));
    EXPECT_EQ(shownText(QStringLiteral("salesKpiValue_totalSalesCash")),
              QStringLiteral("Rs. ") + QString::number(totals.at("cash").to_number<int64_t>()));
    grid::DataTableView* table = testsupport::shownTable(QStringLiteral("salesOrders"));
    ASSERT_NE(table, nullptr);
    // The exact count rules out any extra row, not just the sale without a taker that is looked
    // for by number next.
    EXPECT_EQ(table->model()->rowCount(), 2);
    EXPECT_LT(rowOf(otherSale), 0) << "the sale nobody took is not theirs";
    // The row is found by order number, so the check does not depend on how the table is sorted.
    const int cashRow = rowOf(cashSale);
    ASSERT_GE(cashRow, 0);
    // Two burgers in cash with 16 %: 1300 + 208, the whole amount in the Total column.
    EXPECT_EQ(testsupport::tableCellAt(table, cashRow, 4), QStringLiteral("Rs. 1,508.00"));
    // The name comes from the customer block that deliveredSale sends with each sale.
    EXPECT_EQ(testsupport::tableCellAt(table, cashRow, 2), QStringLiteral("Walk-in"));
    screenshot(QStringLiteral("journey_order_taker_history_phone"));
    // Scrolling brings the table into view for the last screenshot. No check depends on it, so a
    // page without that scroll area skips the step.
    if (auto* column = qobject_cast<QScrollArea*>(shown(QStringLiteral("salesPageScroll")))) {
        column->ensureWidgetVisible(table, 0, 0);
        settle();
    }
    screenshot(QStringLiteral("journey_order_taker_history_phone_orders"));
}

} // namespace order_taker_history_journey
