#include "app/modules/dashboard/shared/services/dashboard_aggregation.h"

#include "app/base/json/json_read.h"
#include "app/core/compute/background_compute.h"
#include "app/models/customer_info.h"
#include "app/models/expense.h"
#include "app/models/order.h"
#include "app/models/period_charts.h"
#include "app/models/waste.h"

#include <boost/json.hpp>

namespace dashboard {

namespace {

const QString kUserIcon = QStringLiteral("assets/common/images/ic_new_user_top_card.png");
const QString kSaleIcon = QStringLiteral("assets/common/images/ic_sale_top_card.png");
const QString kExpenseIcon = QStringLiteral("assets/common/images/ic_expense_top_card.png");
const QString kCreditIcon = QStringLiteral("assets/common/images/ic_credit_top_card.png");

bool inside(const QDateTime& at, const Range& r)
{
    return at.isValid() && at >= r.from && at <= r.to;
}

bool before(const QDateTime& at, const Range& r)
{
    return at.isValid() && at >= r.from && at < r.to;
}

// Reads every map with `read`; a map it refuses is counted in `skipped` and left out.
template <typename T, typename Read>
std::vector<T> readAll(const QList<boost::json::object>& maps, Read read, int& skipped)
{
    std::vector<T> out;
    out.reserve(static_cast<size_t>(maps.size()));
    for (const boost::json::object& map : maps) {
        jsonio::ReadStatus status;
        T record = read(map, status);
        if (!status.ok()) {
            ++skipped;
            continue;
        }
        out.push_back(std::move(record));
    }
    return out;
}

struct Totals {
    Decimal current;
    Decimal previous;
};

template <typename T, typename At, typename Amount>
Totals totalsOf(const std::vector<T>& records, const AggregationInput& in, At at, Amount amount)
{
    Totals t;
    for (const T& r : records) {
        const QDateTime when = at(r);
        if (inside(when, in.current))
            t.current += amount(r);
        else if (before(when, in.previous))
            t.previous += amount(r);
    }
    return t;
}

template <typename T, typename At>
std::vector<T> ofCurrent(const std::vector<T>& records, const Range& current, At at)
{
    std::vector<T> out;
    for (const T& r : records)
        if (inside(at(r), current))
            out.push_back(r);
    return out;
}

} // namespace

AggregationResult aggregateDashboard(const AggregationInput& in)
{
    AggregationResult out;
    const auto customers = readAll<CustomerInfo>(in.customers, CustomerInfo::fromMap, out.skipped);
    const auto expenses = readAll<Expense>(in.expenses, Expense::fromMap, out.skipped);
    const auto wastes = readAll<Waste>(in.wastes, Waste::fromMap, out.skipped);
    const auto orders = readAll<Order>(in.orders, Order::fromMap, out.skipped);
    const int days = wholeDays(in.current);

    const auto customerAt = [](const CustomerInfo& c) { return jsonio::parseIsoDateTime(c.createdDate).value_or(QDateTime()); };
    const auto expenseAt = [](const Expense& e) { return e.createdDate; };
    const auto wasteAt = [](const Waste& w) { return w.createdDate; };
    const auto orderAt = [](const Order& o) { return o.createdDate; };
    const auto one = [](const CustomerInfo&) { return Decimal::fromInt(1); };
    const auto expenseAmount = [](const Expense& e) { return Decimal::fromInt(e.hasAmount() ? e.amount : 0); };
    const auto wasteAmount = [](const Waste& w) { return Decimal::fromInt(w.value()); };
    const auto deliveredSale = [](const Order& o) {
        return Decimal::fromInt(
            o.currentState.compare(QLatin1String("DELIVERED"), Qt::CaseInsensitive) == 0 ? o.cart.cartGrandTotalAmount : 0);
    };

    const Totals users = totalsOf(customers, in, customerAt, one);
    const Totals sales = totalsOf(orders, in, orderAt, deliveredSale);
    const Totals spent = totalsOf(expenses, in, expenseAt, expenseAmount);
    const Totals wasted = totalsOf(wastes, in, wasteAt, wasteAmount);
    out.newUsers = localTopCard(QStringLiteral("New Users"), kUserIcon, users.current, users.previous, days);
    out.sales = localTopCard(QStringLiteral("Total Sales"), kSaleIcon, sales.current, sales.previous, days);
    out.expense = localTopCard(QStringLiteral("Total Expense"), kExpenseIcon, spent.current, spent.previous, days);
    out.profit =
        localTopCard(QStringLiteral("Profit"), kCreditIcon, sales.current - spent.current, sales.previous - spent.previous, days);
    out.waste = localTopCard(QStringLiteral("Total Waste"), kCreditIcon, wasted.current, wasted.previous, days);

    // The charts show the chosen period only; the previous one was fetched for the growth.
    const auto shownCustomers = ofCurrent(customers, in.current, customerAt);
    std::vector<period_charts::Entry> joined;
    for (const CustomerInfo& c : shownCustomers)
        joined.push_back({customerAt(c), 1});
    const auto shownOrders = ofCurrent(orders, in.current, orderAt);
    const QTimeZone zone = QTimeZone::systemTimeZone();
    out.newCustomers = chartFromMap(period_charts::barChart(joined, QStringLiteral("Users"), zone));
    out.expenseChart = chartFromMap(Expense::prepareGraphDataForExpense(ofCurrent(expenses, in.current, expenseAt), zone));
    out.wasteChart = chartFromMap(Waste::prepareGraphDataForWaste(ofCurrent(wastes, in.current, wasteAt), zone));
    out.orders = chartFromMap(Order::generateFiltersListFromOrders(shownOrders, in.primaryHex));
    out.newAndRepeatOrders = chartFromMap(Order::generateFiltersListFromNewAndRepeatOrders(shownOrders, in.primaryHex));
    out.cashNonCash = chartFromMap(Order::generateSalesFiltersDataForCashNonCash(shownOrders));
    out.topProducts = chartFromMap(Order::generateTopLevelProductsFromOrder(shownOrders));
    return out;
}

QCoro::Task<AggregationResult> runAggregateDashboardCompute(AggregationInput input)
{
    const int count =
        static_cast<int>(input.customers.size() + input.expenses.size() + input.wastes.size() + input.orders.size());
    auto work = [](AggregationInput message) { return aggregateDashboard(message); };
    AggregationResult result = co_await compute::runInBackgroundCompute(std::move(work), std::move(input), count);
    co_return result;
}

} // namespace dashboard
