// A staff member's own sales history (an order taker's, a cashier's): the windows of This Week,
// This Month and a custom range, what one load asks for and shows (the person's filter, the
// payment split, the orders per day, the title), and the custom range's calendar on screen.
#include "app/modules/sales_history/shared/sales_history_controller.h"
#include "app/modules/sales_history/shared/sales_history_logic.h"
#include "app/modules/sales_history/shared/sales_history_source.h"
#include "app/modules/sales_history/views/sales_history_view.h"
#include "app/custom_widgets/controls/filter_dropdown.h"
#include "app/custom_widgets/pickers/date_picker_dialogs.h"
#include "app/core/session/shared_pref_query.h"
#include "app/core/utils/business_date_time.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "l10n/english.h"
#include "order_history/hive_box.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/table_rows.h"
#include "support/virtual_clock.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace order_taker_history_test {

// Only the fields these tests look at are filled in; the rest keep their defaults. The total is in
// whole rupees, not hundredths: 1250 here is shown as "Rs. 1,250.00" in the orders table. Each
// sale gets the same customer, so a test that needs to tell customers apart overwrites the name
// afterwards.
Order takenSale(int64_t serial, const char* state, int64_t total, const char* method, QDateTime created)
{
    Order o;
    o.serialNo = serial;
    o.currentState = QString::fromUtf8(state);
    o.paymentMethod = QString::fromUtf8(method);
    o.cart.cartGrandTotalAmount = total;
    o.createdDate = std::move(created);
    o.receiverInfo.name = QStringLiteral("Walk-in");
    return o;
}

// The clock reading is passed in as an argument, so no virtual clock is needed here. Each row
// gives a UTC moment and the two business days its window must run between, both included.
TEST(StaffHistoryWindows, WeekFromMondayMonthFromTheFirstCustomWholeDaysInTheBusinessZone)
{
    // A fixed offset of five hours, given in seconds. It has no daylight saving, so each day in
    // the table is exactly 24 hours long.
    const QTimeZone zone(5 * 3600);
    // The two dates are calendar days in the business zone, while the moment is UTC, so the two
    // can name different days.
    struct Row {
        const char* name;
        const char* key;
        QDateTime now; // UTC
        QDate first;
        QDate last;
    };
    // The Sunday row tells a Monday-first week from a Sunday-first one: counted from Sunday, the
    // window would start on 8 March instead of 2 March. The last row is 05:00:30 at +5, still the
    // same date, so its window opens at that day's local midnight, which is 19:00 UTC on 10 March.
    const Row rows[] = {
        // 2026-03-08 is a Sunday, 03-09 a Monday, 03-11 a Wednesday.
        {"a Sunday's week began the Monday before", "1W", QDateTime(QDate(2026, 3, 8), QTime(10, 0), Qt::UTC), QDate(2026, 3, 2),
         QDate(2026, 3, 8)},
        {"a Monday's week begins that day", "1W", QDateTime(QDate(2026, 3, 9), QTime(10, 0), Qt::UTC), QDate(2026, 3, 9),
         QDate(2026, 3, 9)},
        {"a Wednesday's week", "1W", QDateTime(QDate(2026, 3, 11), QTime(10, 0), Qt::UTC), QDate(2026, 3, 9), QDate(2026, 3, 11)},
        // 21:00 UTC on the last of February is already the first of March at +5.
        {"the business's first of the month", "1M", QDateTime(QDate(2026, 2, 28), QTime(21, 0), Qt::UTC), QDate(2026, 3, 1),
         QDate(2026, 3, 1)},
        {"mid-month", "1M", QDateTime(QDate(2026, 3, 11), QTime(10, 0), Qt::UTC), QDate(2026, 3, 1), QDate(2026, 3, 11)},
        {"today from midnight", "TODAY", QDateTime(QDate(2026, 3, 11), QTime(0, 0, 30), Qt::UTC), QDate(2026, 3, 11),
         QDate(2026, 3, 11)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto [start, end] = SalesHistoryLogic::dateRangeForHistoryPeriod(QString::fromUtf8(row.key), row.now, zone);
        // QDateTime compares moments, so this holds whichever zone the returned value is expressed
        // in.
        EXPECT_EQ(start, QDateTime(row.first, QTime(0, 0), zone));
        // The window closes at the last millisecond of the current day, not at the current time:
        // for 10:00 UTC on 11 March, which is 15:00 at +5, the end is still 23:59:59.999 that day.
        EXPECT_EQ(end, QDateTime(row.last, QTime(23, 59, 59, 999), zone));
    }
    // The days are handed over in reverse, 5 March before 3 March, and must come back in order
    // with both days whole.
    const auto [start, end] = SalesHistoryLogic::customRange(QDate(2026, 3, 5), QDate(2026, 3, 3), zone);
    EXPECT_EQ(start, QDateTime(QDate(2026, 3, 3), QTime(0, 0), zone)) << "the earlier day starts the range";
    EXPECT_EQ(end, QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59, 999), zone));
}

// Every load's request, answered at once with the orders it was given.
class AskedSales final : public SalesHistorySource {
public:
    // One request as the source received it. The tests check the window and the person here,
    // because the reply is not filtered by either.
    struct Asked {
        QDateTime from, to;
        SalesStaffFilter staff;
    };
    // Grows by one per request and is not cleared, so its size is the number of loads that reached
    // the source, across all controllers sharing it.
    std::vector<Asked> asked;
    // Copied into each load, so it serves repeated loads until a test changes it.
    std::vector<Order> reply;
    // The body awaits nothing, so it runs from the record to the reply without suspending. The
    // first argument is ignored, and so are the dates and the person when the reply is made:
    // orders outside the asked window would still be returned.
    QCoro::Task<Load> delivered(QString, QDateTime from, QDateTime to, SalesStaffFilter staff) override
    {
        asked.push_back({from, to, staff});
        Load out;
        out.orders = reply;
        co_return out;
    }
};

// Pins the time and collects toasts before a test builds its controller. The source is held here
// and shared with the controllers, so a test can change the reply or count requests between two
// loads.
class StaffHistory : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambda captures this fixture, so the sink must be taken out again before the fixture
        // is destroyed. Only the message text is kept; the kind and the other string are dropped.
        m_previous = fw::setFeedbackSink({.toast = [this](fw::ToastKind, const QString&, const QString& m) { toasts << m; }});
        // A Wednesday, so a week window has to start two days earlier, on Monday 9 March.
        m_clock = std::make_shared<fw::VirtualClock>(QDateTime(QDate(2026, 3, 11), QTime(10, 0), Qt::UTC));
        fw::Clock::install(m_clock);
        source = std::make_shared<AskedSales>();
    }
    // GoogleTest builds a new fixture for each test, so the clock and the sink set for this one
    // must not outlast it.
    void TearDown() override
    {
        fw::Clock::install(nullptr);
        fw::setFeedbackSink(m_previous);
    }
    // The id and the name are taken exactly as given, so a test can pass a padded id or an empty
    // name and see how the controller deals with it.
    static User taker(const char* id, const char* name)
    {
        User u;
        u.id = QString::fromUtf8(id);
        u.name = QString::fromUtf8(name);
        u.role = QStringLiteral("ORDER_TAKER");
        return u;
    }
    // Built from the business's own offset, hours turned into seconds, so the expected windows
    // follow the configured zone rather than a fixed +5.
    QTimeZone zone() const { return QTimeZone(BusinessDateTime::offsetHoursForBusiness() * 3600); }
    orderhistorytest::HiveBox box;
    std::shared_ptr<AskedSales> source;
    QStringList toasts;

private:
    std::shared_ptr<fw::VirtualClock> m_clock;
    fw::FeedbackSink m_previous;
};

TEST_F(StaffHistory, AnOrderTakersLoadAsksForTheirOrdersAndShowsTheSplitAndTheDays)
{
    // The split names the methods in the program's words, whichever test ran before.
    l10n::installTranslations();
    const QDateTime monday(QDate(2026, 3, 9), QTime(8, 0), Qt::UTC);
    // Two sales on Monday and one on Wednesday at 08:00 UTC, two hours before the fixture's clock.
    // The three methods differ so that each gets its own line in the split.
    source->reply = {takenSale(7, "DELIVERED", 1000, "CASH", monday), takenSale(8, "DELIVERED", 500, "CREDIT_CARD", monday),
                     takenSale(9, "REFUNDED", 250, "BANK_TRANSFER", monday.addDays(2))};
    // Refunded whole the day it was sold, as its refund summary says.
    source->reply.back().refundSummary = jsonio::JsonMap(boost::json::object{
        {"netRefund", 250}, {"refundedAt", monday.addDays(2).addSecs(3600).toString(Qt::ISODateWithMs).toStdString()}});
    // The id is padded with spaces on purpose; the request below must carry it trimmed.
    SalesHistoryController c(source, Business{}, SalesHistoryScope::orderTaker, taker(" usr-ot-1 ", "Hina"));
    c.handleTopLevelFilterSelection(QStringLiteral("1W"));
    // Choosing the period starts the load by itself, so there is no task to await. Not loading is
    // also true before the load begins, hence the second condition that a request has been
    // recorded.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c.orders.loading.value() && !source->asked.empty(); }));
    ASSERT_EQ(source->asked.size(), 1u);
    EXPECT_EQ(source->asked[0].staff.orderTakerPersonId, QStringLiteral("usr-ot-1"));
    EXPECT_TRUE(source->asked[0].staff.salesPersonId.isEmpty()) << "an order taker's history is not a cashier's";
    EXPECT_EQ(source->asked[0].from, QDateTime(QDate(2026, 3, 9), QTime(0, 0), zone()));
    // 1000 + 500 + 250: the refunded sale still counts in the total sales, and its 250 is reported
    // separately as refunds.
    EXPECT_EQ(c.totals().totalSales, 1750);
    EXPECT_EQ(c.totals().totalRefunds, 250);
    // The comparison covers the order of the entries as well as their labels and amounts. The
    // refunded bank transfer keeps its full 250 here too.
    const std::vector<std::pair<QString, double>> split = {{"Cash", 1000.0}, {"Credit Card", 500.0}, {"Bank Transfer", 250.0}};
    EXPECT_EQ(c.paymentBreakdown.value(), split);
    // Monday and Wednesday give two entries; Tuesday had no sale and gets none. The first entry is
    // Monday, with its two orders.
    ASSERT_EQ(c.ordersByDay.value().size(), 2u);
    EXPECT_EQ(c.ordersByDay.value()[0].second, 2);
    EXPECT_EQ(c.screenTitle(), QStringLiteral("Hina (ORDER_TAKER) — Sales History"));
}

TEST_F(StaffHistory, CustomIsOnlyMarkedUntilARangeIsAppliedAndNoPersonAsksForNothing)
{
    // The person has an empty name and the last argument is blank, so neither can supply a name
    // and the title falls back to "Order Taker".
    SalesHistoryController c(source, Business{}, SalesHistoryScope::orderTaker, taker("usr-ot-1", ""), QStringLiteral(" "));
    EXPECT_EQ(c.screenTitle(), QStringLiteral("Order Taker (ORDER_TAKER) — Sales History"));
    c.handleTopLevelFilterSelection(SalesHistoryLogic::kCustomPeriod);
    EXPECT_EQ(c.period.value(), SalesHistoryLogic::kCustomPeriod);
    EXPECT_TRUE(source->asked.empty()) << "choosing Custom asks nothing before its days are chosen";
    c.applyCustomDateRange(QDate(2026, 3, 3), QDate(2026, 3, 5));
    // The range is applied first and the load awaited after it; the single request below shows
    // that the two steps together ask only once.
    ASSERT_TRUE(testsupport::await(c.fetchAllOrders()));
    ASSERT_EQ(source->asked.size(), 1u);
    EXPECT_EQ(source->asked[0].from, QDateTime(QDate(2026, 3, 3), QTime(0, 0), zone()));
    EXPECT_EQ(source->asked[0].to, QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59, 999), zone()));
    EXPECT_EQ(c.windowText.value(), QStringLiteral("03-03-2026 – 05-03-2026"));

    // A default User has an empty id. This controller shares the source with the one above, so the
    // count must stay at the 1 that the custom range left.
    SalesHistoryController nobody(source, Business{}, SalesHistoryScope::orderTaker, User{});
    ASSERT_TRUE(testsupport::await(nobody.fetchAllOrders()));
    EXPECT_EQ(source->asked.size(), 1u) << "a person's history without the person would be the whole business's";
    EXPECT_TRUE(nobody.orders.isEmpty());
    // Having no person is passed over silently, unlike the personal profile in the next test,
    // which raises a toast.
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(StaffHistory, APersonalProfileAsksNothingAndLeavesWhatIsShown)
{
    const QDateTime today(QDate(2026, 3, 11), QTime(8, 0), Qt::UTC);
    source->reply = {takenSale(7, "DELIVERED", 1000, "CASH", today), takenSale(8, "DELIVERED", 500, "CASH", today)};
    SalesHistoryController c(source, Business{}, SalesHistoryScope::orderTaker, taker("usr-ot-1", "Hina"));
    // A first load in the business profile puts two rows on screen, so there is something for the
    // refused load to leave alone.
    ASSERT_TRUE(testsupport::await(c.fetchAllOrders()));
    ASSERT_EQ(c.orders.rows.value().size(), 2u);
    SharedPrefQuery::setDefaultState(QStringLiteral("user"));
    // With the reply emptied, a load that did go through would clear the rows, so two rows
    // remaining proves that the list was not replaced.
    source->reply.clear();
    ASSERT_TRUE(testsupport::await(c.fetchAllOrders()));
    // Put back before the checks, because the setting lives outside the fixture and would carry
    // over to later tests.
    SharedPrefQuery::setDefaultState(SharedPrefQuery::kBusiness);
    EXPECT_EQ(source->asked.size(), 1u) << "no request from a personal profile";
    EXPECT_EQ(toasts, QStringList{QStringLiteral("Please switch to business profile first")});
    EXPECT_EQ(c.orders.rows.value().size(), 2u) << "the rows shown stay";
    EXPECT_TRUE(c.orders.error.value().isEmpty()) << "the refusal is the toast's, not the list's";
    EXPECT_FALSE(c.orders.loading.value());
    // The figures stay with the rows: 1000 + 500 from the first load.
    EXPECT_EQ(c.totals().totalSales, 1500);
}

class StaffHistoryScreen : public testsupport::ScreenTest {
protected:
    // A period chosen in the phone's drop-down, as a user picks it from its menu.
    void choosePeriod(const QString& key)
    {
        click(QStringLiteral("salesPeriodDropdown"));
        settle();
        // The menu is taken from the drop-down itself after the click has opened it, and its items
        // are named by a prefix and the period's key, as in filterDropdownItem_CUSTOM.
        QMenu* menu = dynamic_cast<kit::ProfessionalFilterDropdown*>(find<QWidget>(QStringLiteral("salesPeriodDropdown")))->openMenu();
        // A failed ASSERT returns from this helper only; the calling test carries on. It also
        // requires the helper to return void.
        ASSERT_NE(menu, nullptr);
        QWidget* item = menu->findChild<QWidget*>(QStringLiteral("filterDropdownItem_") + key);
        ASSERT_NE(item, nullptr) << key.toStdString();
        QTest::mouseClick(item, Qt::LeftButton);
        settle();
    }
};

TEST_F(StaffHistoryScreen, CustomOpensTheCalendarCancelKeepsThePeriodAndSaveLoadsTheDays)
{
    orderhistorytest::HiveBox box;
    l10n::installTranslations();
    auto source = std::make_shared<AskedSales>();
    const QDateTime now = clock().now(); // the calendar's today
    // Both sales are made at the clock's present moment, so they belong to Today, the period the
    // screen opens with.
    source->reply = {takenSale(21, "DELIVERED", 1300, "CASH", now), takenSale(22, "DELIVERED", 650, "CREDIT_CARD", now)};
    User person;
    person.id = QStringLiteral("usr-ot-1");
    person.name = QStringLiteral("Hina Taker");
    person.role = QStringLiteral("ORDER_TAKER");
    auto c = std::make_shared<SalesHistoryController>(source, Business{}, SalesHistoryScope::orderTaker, person);
    QWidget* page = showPage([&] { return new SalesHistoryView(nullptr, c); });
    ASSERT_TRUE(page);
    // Narrow enough for the phone layout, which has the drop-down instead of the tab strip. The
    // usual size is put back at the end of the test.
    window()->setFixedSize(420, 900);
    ASSERT_TRUE(testsupport::await(c->fetchAllOrders()));
    settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("salesTitle"))->text(), QStringLiteral("Hina Taker (ORDER_TAKER) — Sales History"));
    EXPECT_NE(find<QWidget>(QStringLiteral("salesPaymentChart")), nullptr);
    EXPECT_NE(find<QWidget>(QStringLiteral("salesOrdersByDayChart")), nullptr);
    // No line of dates under the figures; the overview is titled "Sales overview" alone.
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("salesWindow")), nullptr);
    // Hidden labels are left out, so a text that exists but is not shown does not count.
    QStringList shownTexts;
    for (const QLabel* label : page->findChildren<QLabel*>())
        if (label->isVisible())
            shownTexts << label->text();
    EXPECT_TRUE(shownTexts.contains(QStringLiteral("Sales overview"))) << shownTexts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(shownTexts.contains(QStringLiteral("Breakdown by payment method and daily trend")));
    screenshot(QStringLiteral("order_taker_history_phone"));
    // The count so far is the baseline, so the later checks do not depend on how many loads
    // showing the page and the explicit fetch made.
    const size_t asked = source->asked.size();

    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("salesTabStrip")), nullptr) << "the phone's periods are a drop-down";
    auto* periods = dynamic_cast<kit::ProfessionalFilterDropdown*>(find<QWidget>(QStringLiteral("salesPeriodDropdown")));
    ASSERT_NE(periods, nullptr);
    EXPECT_EQ(periods->shownLabel(), QStringLiteral("Today"));
    choosePeriod(QStringLiteral("CUSTOM"));
    // Searches the widgets of the whole application rather than the page's children. Visibility
    // matters because a closed dialog may still exist for a while under the same name.
    const auto pickerShown = [] {
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("dateRangePicker") && w->isVisible())
                return true;
        return false;
    };
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return pickerShown();
    }));
    screenshot(QStringLiteral("order_taker_history_custom_range"));
    click(QStringLiteral("dateRangeCancel"));
    settle();
    EXPECT_EQ(c->period.value(), QStringLiteral("TODAY")) << "a dismissed calendar keeps the period";
    // Neither opening the calendar nor dismissing it may send a request.
    EXPECT_EQ(source->asked.size(), asked);
    EXPECT_EQ(periods->shownLabel(), QStringLiteral("Today")) << "the drop-down shows the period in force";

    choosePeriod(QStringLiteral("CUSTOM"));
    // Filled in by the wait below once the calendar opened the second time is visible, and used
    // only while it is open.
    kit::DateRangePickerDialog* dialog = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("dateRangePicker") && w->isVisible())
                dialog = dynamic_cast<kit::DateRangePickerDialog*>(w);
        return dialog != nullptr;
    }));
    // Today as the business counts it: at +5, for example, 21:00 UTC already belongs to the next
    // day.
    const QDate today = now.toOffsetFromUtc(BusinessDateTime::offsetHoursForBusiness() * 3600).date();
    // The first tap sets the start of the range and the second its end, giving three days with
    // both ends included.
    dialog->tapDay(today.addDays(-2));
    dialog->tapDay(today);
    click(QStringLiteral("dateRangeSave"));
    // Waits for the one new request and for its load to finish, as the request is recorded before
    // the rows arrive.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return source->asked.size() == asked + 1 && !c->orders.loading.value();
    }));
    EXPECT_EQ(c->period.value(), SalesHistoryLogic::kCustomPeriod);
    EXPECT_EQ(source->asked.back().from.date(), today.addDays(-2));
    EXPECT_EQ(source->asked.back().to.date(), today);
    EXPECT_EQ(periods->shownLabel(), QStringLiteral("Custom"));
    window()->setFixedSize(kWindowSize);
}

// The phone's orders: a table of the order's number, date, customer, status and total with a view
// button, a page at a time under the rows-per-page bar; every figure reads whole at a phone's width.
TEST_F(StaffHistoryScreen, ThePhoneListsTheOrdersInAPagedTableAndEveryFigureReadsWhole)
{
    orderhistorytest::HiveBox box;
    l10n::installTranslations();
    auto source = std::make_shared<AskedSales>();
    const QDateTime now = clock().now();
    // Order 101 is one minute old and 125 is twenty-five minutes old, with totals from 1250 to
    // 25250. Odd ones are paid in cash, even ones by card.
    for (int i = 1; i <= 25; ++i)
        source->reply.push_back(takenSale(100 + i, "DELIVERED", 1000 * i + 250, i % 2 ? "CASH" : "CREDIT_CARD", now.addSecs(-60 * i)));
    // Gives order 101 a customer of its own, so the customer column is proved to follow its row.
    source->reply.front().receiverInfo.name = QStringLiteral("Sana Malik");
    User person;
    person.id = QStringLiteral("usr-ca-1");
    person.name = QStringLiteral("Omar Cashier");
    person.role = QStringLiteral("CASHIER");
    auto c = std::make_shared<SalesHistoryController>(source, Business{}, SalesHistoryScope::cashier, person);
    QWidget* page = showPage([&] { return new SalesHistoryView(nullptr, c); });
    ASSERT_TRUE(page);
    window()->setFixedSize(400, 860);
    ASSERT_TRUE(testsupport::await(c->fetchAllOrders()));
    settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("salesTitle"))->text(), QStringLiteral("Omar Cashier (CASHIER) — Sales History"));

    // Every summary figure is read whole: no card is narrower than its amount.
    int figures = 0;
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        if (!label->objectName().startsWith(QStringLiteral("salesKpiValue_")) || !label->isVisible())
            continue;
        ++figures;
        // Compares the room inside the label with the drawn width of its text; a smaller room
        // would cut the figure off.
        EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->objectName().toStdString() << " " << label->text().toStdString();
    }
    // Keeps the loop above from passing merely because it found no visible figures.
    EXPECT_GE(figures, 6);
    // 1000 × (1 + 2 + … + 25) is 325000, and 25 × 250 adds 6250, making 331250. The figure covers
    // all the orders, not just the ten on the page, and is written without the separators and
    // decimals used in the table.
    EXPECT_EQ(find<QLabel>(QStringLiteral("salesKpiValue_totalSales"))->text(), QStringLiteral("Rs. 331250"));

    grid::DataTableView* table = testsupport::shownTable(QStringLiteral("salesOrders"));
    ASSERT_NE(table, nullptr);
    QStringList headers;
    for (int col = 0; col < table->model()->columnCount(); ++col)
        headers << table->model()->headerData(col, Qt::Horizontal).toString();
    EXPECT_EQ(headers.mid(0, 5), (QStringList{"Order ID", "Date", "Customer", "Status", "Total"}));
    EXPECT_EQ(headers.size(), 6) << "the view button's column";
    EXPECT_LE(table->height(), 256) << "the orders stand in a table of a fixed height";
    struct Expect {
        int row;
        const char* number;
        QString date;
        const char* customer;
        const char* total;
    };
    // The table shows business-local time, so the expected text is converted the same way from the
    // creation moment of order 101.
    const QDateTime first = BusinessDateTime::toBusinessLocal(now.addSecs(-60));
    const Expect expected[] = {
        {0, "#000101", first.toString(QStringLiteral("dd MMM yyyy, hh:mm AP")), "Sana Malik", "Rs. 1,250.00"},
        {1, "#000102", BusinessDateTime::toBusinessLocal(now.addSecs(-120)).toString(QStringLiteral("dd MMM yyyy, hh:mm AP")),
         "Walk-in", "Rs. 2,250.00"},
    };
    ASSERT_EQ(table->model()->rowCount(), 10) << "ten orders a page";
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.number);
        // The row is looked up by the shown number, the serial padded to six digits, so the other
        // cells are read from the order they belong to.
        const int row = testsupport::tableRowOf(table, QString::fromUtf8(e.number));
        ASSERT_GE(row, 0);
        EXPECT_EQ(testsupport::tableCellAt(table, row, 1), e.date);
        EXPECT_EQ(testsupport::tableCellAt(table, row, 2), QString::fromUtf8(e.customer));
        EXPECT_EQ(testsupport::tableCellAt(table, row, 4), QString::fromUtf8(e.total));
    }
    screenshot(QStringLiteral("cashier_history_phone_figures"));
    // Further down the one scrolling column: the search with the periods, the heading and the table.
    auto* column = dynamic_cast<QScrollArea*>(find<QWidget>(QStringLiteral("salesPageScroll")));
    ASSERT_NE(column, nullptr);
    // The table lies below the figures in the scrolling column and must be brought into view
    // before the screenshot.
    column->ensureWidgetVisible(table, 0, 0);
    settle();
    screenshot(QStringLiteral("cashier_history_phone_table"));
    // The number, the date and the total keep their whole width; the table scrolls sideways to them.
    for (const int col : {0, 1, 4}) {
        // The widest text on the current page for this column. A date such as "11 Mar 2026, 03:00
        // PM" is split at the comma and its two parts measured separately.
        int widest = 0;
        // A date may take two lines, its day and its time; the others one.
        for (int r = 0; r < table->model()->rowCount(); ++r)
            for (const QString& part : col == 1 ? testsupport::tableCellAt(table, r, col).split(QStringLiteral(", "))
                                                : QStringList{testsupport::tableCellAt(table, r, col)})
                widest = std::max(widest, table->fontMetrics().horizontalAdvance(part));
        EXPECT_GE(table->columnWidth(col), widest) << headers.value(col).toStdString();
    }
    column->ensureWidgetVisible(find<QWidget>(QStringLiteral("paginationRowsPerPage")), 0, 0);
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    settle();
    screenshot(QStringLiteral("cashier_history_phone_table_end"));

    // 25 orders at ten a page: the third page holds five; twenty a page starts over on the first.
    click(QStringLiteral("paginationPage_3"));
    // The page change may finish later than the click, so the test waits for the five rows left
    // after two pages of ten.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !c->orders.loading.value() && c->orders.rows.value().size() == 5;
    }));
    // Pages are counted from zero, so the button named 3 leads to page 2.
    EXPECT_EQ(c->orders.page.value(), 2);
    EXPECT_EQ(testsupport::shownTable(QStringLiteral("salesOrders"))->model()->rowCount(), 5);
    click(QStringLiteral("paginationRowsPerPage"));
    auto* sizes = find<QMenu>(QStringLiteral("paginationRowsMenu"));
    ASSERT_NE(sizes, nullptr);
    sizes->findChild<QAction*>(QStringLiteral("paginationRows_20"))->trigger();
    // With twenty a page the old page 2 would begin after forty orders, past the 25 there are, so
    // the list must go back to page 0 and show the first twenty.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return !c->orders.loading.value() && c->orders.rows.value().size() == 20;
    }));
    EXPECT_EQ(c->orders.page.value(), 0);
    // The table is looked up again by name instead of through the earlier pointer, so the check
    // reads the one now on screen.
    EXPECT_EQ(testsupport::shownTable(QStringLiteral("salesOrders"))->model()->rowCount(), 20);

    // A search that finds nothing: the empty view in the orders' room.
    c->orders.setSearch(QStringLiteral("nothing-like-this"));
    settle();
    // An empty result takes the table off the screen rather than leaving it with no rows.
    EXPECT_EQ(testsupport::shownTable(QStringLiteral("salesOrders")), nullptr);
    auto* empty = page->findChild<QWidget*>(QStringLiteral("salesEmpty"));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible()) << "No Record Found in the table's place";
    // The empty view has a fixed height of its own, so the column keeps room for the orders when
    // there are none.
    EXPECT_EQ(empty->height(), 320);
    window()->setFixedSize(kWindowSize);
}

} // namespace order_taker_history_test
