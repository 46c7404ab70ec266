#include "app/modules/dashboard/shared/services/dashboard_aggregation.h"

#include "app/base/json/json_read.h"
#include "app/core/compute/background_compute.h"
#include "app/models/customer_info.h"
#include "app/models/expense.h"
#include "app/models/order.h"
#include "app/models/period_charts.h"
#include "app/models/waste.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>

#include <boost/json.hpp>

#include <functional>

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

// The count's own threads: its parts wait for each other, which must never hold up the shared
// pool that the rest of the program's background work runs on.
QThreadPool& countPool()
{
    static QThreadPool pool;
    return pool;
}

// Runs the jobs side by side on the count's threads and waits for all of them.
void runSideBySide(const std::vector<std::function<void()>>& jobs)
{
    std::vector<QFuture<void>> running;
    running.reserve(jobs.size());
    for (const auto& job : jobs)
        running.push_back(QtConcurrent::run(&countPool(), job));
    for (QFuture<void>& f : running)
        f.waitForFinished();
}

// Large lists are read in slices side by side; the records keep their order.
template <typename T, typename Read>
std::vector<T> readAllSliced(const QList<boost::json::object>& maps, Read read, int& skipped)
{
    const qsizetype n = maps.size();
    const int slices = n >= 4000 ? std::max(1, QThread::idealThreadCount()) : 1;
    if (slices == 1)
        return readAll<T>(maps, read, skipped);
    std::vector<std::vector<T>> parts(static_cast<size_t>(slices));
    std::vector<int> bad(static_cast<size_t>(slices), 0);
    std::vector<std::function<void()>> jobs;
    for (int s = 0; s < slices; ++s)
        jobs.push_back([&, s] {
            const qsizetype from = n * s / slices;
            const qsizetype to = n * (s + 1) / slices;
            auto& part = parts[static_cast<size_t>(s)];
            part.reserve(static_cast<size_t>(to - from));
            for (qsizetype i = from; i < to; ++i) {
                jsonio::ReadStatus status;
                T record = read(maps[i], status);
                if (status.ok())
                    part.push_back(std::move(record));
                else
                    ++bad[static_cast<size_t>(s)];
            }
        });
    runSideBySide(jobs);
    std::vector<T> out;
    out.reserve(static_cast<size_t>(n));
    for (size_t s = 0; s < parts.size(); ++s) {
        skipped += bad[s];
        for (T& r : parts[s])
            out.push_back(std::move(r));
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
    auto orders = readAllSliced<Order>(in.orders, Order::fromMap, out.skipped);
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
    // Moved, not copied: an order is a large record and a long period holds many.
    std::vector<Order> shownOrders;
    for (Order& o : orders)
        if (inside(o.createdDate, in.current))
            shownOrders.push_back(std::move(o));
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const auto shownExpenses = ofCurrent(expenses, in.current, expenseAt);
    const auto shownWastes = ofCurrent(wastes, in.current, wasteAt);
    // The charts do not depend on each other: each is built on a thread of its own.
    runSideBySide({
        [&] { out.newCustomers = chartFromMap(period_charts::barChart(joined, QStringLiteral("Users"), zone)); },
        [&] { out.expenseChart = chartFromMap(Expense::prepareGraphDataForExpense(shownExpenses, zone)); },
        [&] { out.wasteChart = chartFromMap(Waste::prepareGraphDataForWaste(shownWastes, zone)); },
        [&] { out.orders = chartFromMap(Order::generateFiltersListFromOrders(shownOrders, in.primaryHex)); },
        [&] {
            out.newAndRepeatOrders = chartFromMap(Order::generateFiltersListFromNewAndRepeatOrders(shownOrders, in.primaryHex));
        },
        [&] { out.cashNonCash = chartFromMap(Order::generateSalesFiltersDataForCashNonCash(shownOrders)); },
        [&] { out.topProducts = chartFromMap(Order::generateTopLevelProductsFromOrder(shownOrders)); },
    });
    // Freeing a long period's records is work of its own: it is left to another thread.
    compute::releaseInBackground(std::move(orders));
    compute::releaseInBackground(std::move(shownOrders));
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
