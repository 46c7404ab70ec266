// A staff member's own sales history (an order taker's, a cashier's): the windows of This Week,
// This Month and a custom range, what one load asks for and shows (the person's filter, the
// payment split, the orders per day, the title), and the custom range's calendar on screen.
#include "app/modules/sales_history/shared/sales_history_controller.h"
#include "app/modules/sales_history/shared/sales_history_logic.h"
#include "app/modules/sales_history/shared/sales_history_source.h"
#include "app/modules/sales_history/views/sales_history_view.h"
#include "app/custom_widgets/pickers/date_picker_dialogs.h"
#include "app/core/utils/business_date_time.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "l10n/english.h"
#include "order_history/hive_box.h"
#include "support/async.h"
#include "support/screen_fixture.h"
#include "support/virtual_clock.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace order_taker_history_test {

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

TEST(StaffHistoryWindows, WeekFromMondayMonthFromTheFirstCustomWholeDaysInTheBusinessZone)
{
    const QTimeZone zone(5 * 3600);
    struct Row {
        const char* name;
        const char* key;
        QDateTime now; // UTC
        QDate first;
        QDate last;
    };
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
        EXPECT_EQ(start, QDateTime(row.first, QTime(0, 0), zone));
        EXPECT_EQ(end, QDateTime(row.last, QTime(23, 59, 59, 999), zone));
    }
    const auto [start, end] = SalesHistoryLogic::customRange(QDate(2026, 3, 5), QDate(2026, 3, 3), zone);
    EXPECT_EQ(start, QDateTime(QDate(2026, 3, 3), QTime(0, 0), zone)) << "the earlier day starts the range";
    EXPECT_EQ(end, QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59, 999), zone));
}

// Every load's request, answered at once with the orders it was given.
class AskedSales final : public SalesHistorySource {
public:
    struct Asked {
        QDateTime from, to;
        SalesStaffFilter staff;
    };
    std::vector<Asked> asked;
    std::vector<Order> reply;
    QCoro::Task<Load> delivered(QString, QDateTime from, QDateTime to, SalesStaffFilter staff) override
    {
        asked.push_back({from, to, staff});
        Load out;
        out.orders = reply;
        co_return out;
    }
};

class StaffHistory : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = fw::setFeedbackSink({.toast = [this](fw::ToastKind, const QString&, const QString& m) { toasts << m; }});
        m_clock = std::make_shared<fw::VirtualClock>(QDateTime(QDate(2026, 3, 11), QTime(10, 0), Qt::UTC));
        fw::Clock::install(m_clock);
        source = std::make_shared<AskedSales>();
    }
    void TearDown() override
    {
        fw::Clock::install(nullptr);
        fw::setFeedbackSink(m_previous);
    }
    static User taker(const char* id, const char* name)
    {
        User u;
        u.id = QString::fromUtf8(id);
        u.name = QString::fromUtf8(name);
        u.role = QStringLiteral("ORDER_TAKER");
        return u;
    }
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
    source->reply = {takenSale(7, "DELIVERED", 1000, "CASH", monday), takenSale(8, "DELIVERED", 500, "CREDIT_CARD", monday),
                     takenSale(9, "REFUNDED", 250, "BANK_TRANSFER", monday.addDays(2))};
    // Refunded whole the day it was sold, as its refund summary says.
    source->reply.back().refundSummary = jsonio::JsonMap(boost::json::object{
        {"netRefund", 250}, {"refundedAt", monday.addDays(2).addSecs(3600).toString(Qt::ISODateWithMs).toStdString()}});
    SalesHistoryController c(source, Business{}, SalesHistoryScope::orderTaker, taker(" usr-ot-1 ", "Hina"));
    c.handleTopLevelFilterSelection(QStringLiteral("1W"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !c.orders.loading.value() && !source->asked.empty(); }));
    ASSERT_EQ(source->asked.size(), 1u);
    EXPECT_EQ(source->asked[0].staff.orderTakerPersonId, QStringLiteral("usr-ot-1"));
    EXPECT_TRUE(source->asked[0].staff.salesPersonId.isEmpty()) << "an order taker's history is not a cashier's";
    EXPECT_EQ(source->asked[0].from, QDateTime(QDate(2026, 3, 9), QTime(0, 0), zone()));
    EXPECT_EQ(c.totals().totalSales, 1750);
    EXPECT_EQ(c.totals().totalRefunds, 250);
    const std::vector<std::pair<QString, double>> split = {{"Cash", 1000.0}, {"Credit Card", 500.0}, {"Bank Transfer", 250.0}};
    EXPECT_EQ(c.paymentBreakdown.value(), split);
    ASSERT_EQ(c.ordersByDay.value().size(), 2u);
    EXPECT_EQ(c.ordersByDay.value()[0].second, 2);
    EXPECT_EQ(c.screenTitle(), QStringLiteral("Hina (ORDER_TAKER) — Sales History"));
}

TEST_F(StaffHistory, CustomIsOnlyMarkedUntilARangeIsAppliedAndNoPersonAsksForNothing)
{
    SalesHistoryController c(source, Business{}, SalesHistoryScope::orderTaker, taker("usr-ot-1", ""), QStringLiteral(" "));
    EXPECT_EQ(c.screenTitle(), QStringLiteral("Order Taker (ORDER_TAKER) — Sales History"));
    c.handleTopLevelFilterSelection(SalesHistoryLogic::kCustomPeriod);
    EXPECT_EQ(c.period.value(), SalesHistoryLogic::kCustomPeriod);
    EXPECT_TRUE(source->asked.empty()) << "choosing Custom asks nothing before its days are chosen";
    c.applyCustomDateRange(QDate(2026, 3, 3), QDate(2026, 3, 5));
    ASSERT_TRUE(testsupport::await(c.fetchAllOrders()));
    ASSERT_EQ(source->asked.size(), 1u);
    EXPECT_EQ(source->asked[0].from, QDateTime(QDate(2026, 3, 3), QTime(0, 0), zone()));
    EXPECT_EQ(source->asked[0].to, QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59, 999), zone()));
    EXPECT_EQ(c.windowText.value(), QStringLiteral("03-03-2026 – 05-03-2026"));

    SalesHistoryController nobody(source, Business{}, SalesHistoryScope::orderTaker, User{});
    ASSERT_TRUE(testsupport::await(nobody.fetchAllOrders()));
    EXPECT_EQ(source->asked.size(), 1u) << "a person's history without the person would be the whole business's";
    EXPECT_TRUE(nobody.orders.isEmpty());
    EXPECT_TRUE(toasts.isEmpty());
}

class StaffHistoryScreen : public testsupport::ScreenTest {};

TEST_F(StaffHistoryScreen, CustomOpensTheCalendarCancelKeepsThePeriodAndSaveLoadsTheDays)
{
    orderhistorytest::HiveBox box;
    l10n::installTranslations();
    auto source = std::make_shared<AskedSales>();
    const QDateTime now = clock().now(); // the calendar's today
    source->reply = {takenSale(21, "DELIVERED", 1300, "CASH", now), takenSale(22, "DELIVERED", 650, "CREDIT_CARD", now)};
    User person;
    person.id = QStringLiteral("usr-ot-1");
    person.name = QStringLiteral("Hina Taker");
    person.role = QStringLiteral("ORDER_TAKER");
    auto c = std::make_shared<SalesHistoryController>(source, Business{}, SalesHistoryScope::orderTaker, person);
    QWidget* page = showPage([&] { return new SalesHistoryView(nullptr, c); });
    ASSERT_TRUE(page);
    window()->setFixedSize(420, 900);
    ASSERT_TRUE(testsupport::await(c->fetchAllOrders()));
    settle();
    EXPECT_EQ(find<QLabel>(QStringLiteral("salesTitle"))->text(), QStringLiteral("Hina Taker (ORDER_TAKER) — Sales History"));
    EXPECT_NE(find<QWidget>(QStringLiteral("salesPaymentChart")), nullptr);
    EXPECT_NE(find<QWidget>(QStringLiteral("salesOrdersByDayChart")), nullptr);
    // No line of dates under the figures; the overview is titled "Sales overview" alone.
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("salesWindow")), nullptr);
    QStringList shownTexts;
    for (const QLabel* label : page->findChildren<QLabel*>())
        if (label->isVisible())
            shownTexts << label->text();
    EXPECT_TRUE(shownTexts.contains(QStringLiteral("Sales overview"))) << shownTexts.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(shownTexts.contains(QStringLiteral("Breakdown by payment method and daily trend")));
    screenshot(QStringLiteral("order_taker_history_phone"));
    const size_t asked = source->asked.size();

    click(QStringLiteral("salesTab_CUSTOM"));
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
    EXPECT_EQ(source->asked.size(), asked);
    EXPECT_TRUE(find<QAbstractButton>(QStringLiteral("salesTab_TODAY"))->isChecked());
    EXPECT_FALSE(find<QAbstractButton>(QStringLiteral("salesTab_CUSTOM"))->isChecked()) << "the strip shows the period in force";

    click(QStringLiteral("salesTab_CUSTOM"));
    kit::DateRangePickerDialog* dialog = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("dateRangePicker") && w->isVisible())
                dialog = dynamic_cast<kit::DateRangePickerDialog*>(w);
        return dialog != nullptr;
    }));
    const QDate today = now.toOffsetFromUtc(BusinessDateTime::offsetHoursForBusiness() * 3600).date();
    dialog->tapDay(today.addDays(-2));
    dialog->tapDay(today);
    click(QStringLiteral("dateRangeSave"));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        settle();
        return source->asked.size() == asked + 1 && !c->orders.loading.value();
    }));
    EXPECT_EQ(c->period.value(), SalesHistoryLogic::kCustomPeriod);
    EXPECT_EQ(source->asked.back().from.date(), today.addDays(-2));
    EXPECT_EQ(source->asked.back().to.date(), today);
    window()->setFixedSize(kWindowSize);
}

} // namespace order_taker_history_test
