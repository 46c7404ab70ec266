/*
 * Turns loaded orders into each role's figures: mergeOrders joins two lists without duplicates,
 * ownedBy keeps one user's orders, and the classify functions count them against a DayWindows
 * built by windowsAt. Revenue is counted through day_money, while order counts rest on createdDate
 * and the trimmed currentState. computeCashierCharts comes last, because it takes the current
 * totals from a SalesFigures and recounts just the seven days and the previous periods. No state
 * is kept between calls, so orders, windows and figures must belong to the same load.
 */
#include "app/modules/dashboard/shared/role/role_dashboard_logic.h"

#include "app/core/utils/app_utils.h"
#include "app/theme/role_dashboard_colors.h"

#include <QtCore/QLocale>
#include <QtCore/QTimeZone>

#include <algorithm>
#include <set>

namespace role_dash {

namespace {

QString stateOf(const Order& o)
{
    return o.currentState.trimmed();
}

bool isOneOf(const QString& s, std::initializer_list<const char*> words)
{
    for (const char* w : words)
        if (s == QLatin1String(w))
            return true;
    return false;
}

template <typename T>
std::vector<T> firstOf(std::vector<T> list, size_t n)
{
    if (list.size() > n)
        list.resize(n);
    return list;
}

} // namespace

// openedAt reaches the money windows alone; the dates and midnights come from nowLocal's calendar,
// so after midnight todayMoney can begin before todayStart.
DayWindows windowsAt(const QDateTime& nowLocal, const std::optional<QDateTime>& openedAt)
{
    DayWindows w;
    w.todayMoney = day_money::today(nowLocal, nowLocal.timeZone(), openedAt);
    w.weekMoney = day_money::weekToDate(nowLocal, nowLocal.timeZone(), openedAt);
    w.monthMoney = day_money::monthToDate(nowLocal, nowLocal.timeZone(), openedAt);
    w.today = nowLocal.date();
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so Wednesday goes back 2 days, Sunday 6
    // and Monday none.
    w.week = w.today.addDays(-(w.today.dayOfWeek() - 1));
    w.month = QDate(w.today.year(), w.today.month(), 1);
    const QTimeZone zone = nowLocal.timeZone();
    w.todayStart = w.today.startOfDay(zone);
    w.weekStart = w.week.startOfDay(zone);
    w.monthStart = w.month.startOfDay(zone);
    return w;
}

QDate businessDay(const QDateTime& created, int offsetHours)
{
    if (!created.isValid())
        return {};
    // Going to UTC first makes date() read the shifted UTC clock instead of the zone created was
    // given in: 20:30 UTC with offset 5 becomes 01:30, the next day.
    return created.toUTC().addSecs(qint64(offsetHours) * 3600).date();
}

bool isDelivered(const QString& state)
{
    const QString s = state.trimmed();
    return s == QLatin1String("DELIVERED") || s.toUpper() == QLatin1String("COMPLETED");
}

QString normalizePaymentMethod(const QString& method)
{
    const QString m = method.trimmed().toUpper();
    if (m == QLatin1String("CARD") || m == QLatin1String("CREDIT CARD") || m == QLatin1String("CREDITCARD"))
        return QStringLiteral("CREDIT_CARD");
    if (m == QLatin1String("BANK") || m == QLatin1String("BANK TRANSFER") || m == QLatin1String("BANKTRANSFER"))
        return QStringLiteral("BANK_TRANSFER");
    return m;
}

// Two orders are the same when they share a positive serialNo or any text among their ids and
// source order ids. The first one met is kept, so a board order wins over the till's unless it is
// an erased copy.
std::vector<Order> mergeOrders(const std::vector<Order>& workflow, const std::vector<Order>& pos)
{
    std::set<int64_t> numbers;
    // Ids and source order ids share one set, so a board order with source "A1" matches a till
    // order whose own id is "A1".
    std::set<QString> texts;
    const auto track = [&](const Order& o) {
        if (o.serialNo > 0)
            numbers.insert(o.serialNo);
        if (const QString s = o.sourceOrderId.trimmed(); !s.isEmpty())
            texts.insert(s);
        if (const QString id = o.id.trimmed(); !id.isEmpty())
            texts.insert(id);
    };
    // One matching key is enough. An order with no positive number and no ids has no key and is
    // therefore kept each time.
    const auto seen = [&](const Order& o) {
        if (o.serialNo > 0 && numbers.count(o.serialNo))
            return true;
        if (const QString s = o.sourceOrderId.trimmed(); !s.isEmpty() && texts.count(s))
            return true;
        const QString id = o.id.trimmed();
        return !id.isEmpty() && texts.count(id) > 0;
    };
    std::vector<Order> merged;
    for (const Order& o : workflow)
        if (!seen(o)) {
            merged.push_back(o);
            track(o);
        }
    // The board's copies of till sales: the till's own list carries those orders.
    std::erase_if(merged, [](const Order& o) {
        return o.orderType.trimmed() == QLatin1String("OFFLINE") && !o.sourceOrderId.trimmed().isEmpty();
    });
    // The sets still hold the keys of the copies just erased. Unless they are rebuilt from what is
    // left, the till's order "A1" would look like a duplicate of its erased copy and the sale
    // would be missing from the result.
    numbers.clear();
    texts.clear();
    for (const Order& o : merged)
        track(o);
    for (const Order& o : pos)
        if (!seen(o)) {
            merged.push_back(o);
            track(o);
        }
    return merged;
}

void sortNewestFirst(std::vector<Order>& orders)
{
    std::stable_sort(orders.begin(), orders.end(), [](const Order& a, const Order& b) {
        if (a.createdDate != b.createdDate)
            return a.createdDate > b.createdDate;
        return a.serialNo > b.serialNo;
    });
}

std::vector<Order> ownedBy(const std::vector<Order>& orders, Person person, const QString& userId)
{
    const QString me = userId.trimmed();
    std::vector<Order> out;
    // Orders without an assigned person have an empty id, so an empty user id would otherwise
    // match all of them.
    if (me.isEmpty())
        return out;
    for (const Order& o : orders) {
        const QString cook = o.preparingPersonInfo.id.trimmed();
        const QString seller = o.salesPersonInfo.id.trimmed();
        const QString taker = o.orderTakerPersonInfo.id.trimmed();
        bool mine = false;
        switch (person) {
        case Person::preparing: mine = cook == me; break;
        case Person::cashier: mine = seller == me; break;
        // The sales person counts even when another order taker is named, so either id makes the
        // order theirs.
        case Person::orderTaker: mine = taker == me || seller == me; break;
        }
        if (mine)
            out.push_back(o);
    }
    return out;
}

PreparingFigures classifyPreparing(const std::vector<Order>& orders, const DayWindows& w)
{
    PreparingFigures f;
    std::vector<Order> completedToday, assignedToday;
    for (const Order& o : orders) {
        const QString s = stateOf(o);
        // The day tested is that of creation, not of the change of status: an order created before
        // today's window and cooked today does not raise preparedToday.
        const bool today = w.todayMoney.contains(o.createdDate);
        if (s == QLatin1String("PREPARING_COMPLETED")) {
            // Completed orders are counted here whatever their day, while the other statuses need
            // today, so one still ASSIGNED_TO_PREPARING from an earlier day is in no counter.
            ++f.preparedAllTime;
            f.preparedWeek += w.weekMoney.contains(o.createdDate) ? 1 : 0;
            f.preparedMonth += w.monthMoney.contains(o.createdDate) ? 1 : 0;
            if (today) {
                ++f.preparedToday;
                completedToday.push_back(o);
            }
        } else if (today && s == QLatin1String("REJECTED_BY_PREPARING")) {
            ++f.rejectedToday;
        } else if (today && s == QLatin1String("ASSIGNED_TO_PREPARING")) {
            ++f.newToday;
            assignedToday.push_back(o);
        } else if (today && s == QLatin1String("PREPARING")) {
            ++f.cookingToday;
        }
    }
    f.inQueueToday = f.newToday + f.cookingToday;
    // Sorting must come before firstOf cuts the lists, or the cut would keep whichever orders came
    // first in the input.
    sortNewestFirst(completedToday);
    sortNewestFirst(assignedToday);
    f.recentlyPrepared = firstOf(std::move(completedToday), 5);
    f.needsAttention = firstOf(std::move(assignedToday), 3);
    return f;
}

SalesFigures classifySales(const std::vector<Order>& orders, const DayWindows& w)
{
    SalesFigures f;
    // The loop below reads money.orders[i] beside orders[i], so it relies on recordsOf keeping one
    // record per order in the same sequence.
    const day_money::Records money = day_money::recordsOf(orders);
    f.todayRevenue = day_money::count(money, w.todayMoney).sales;
    f.weekRevenue = day_money::count(money, w.weekMoney).sales;
    f.monthRevenue = day_money::count(money, w.monthMoney).sales;
    // Every loaded order's day: the list holds the year the dashboard loads.
    const day_money::Window always{QDateTime::fromMSecsSinceEpoch(0, QTimeZone::utc()), QDateTime(QDate(9999, 12, 31), QTime(23, 59), QTimeZone::utc())};
    f.allTimeRevenue = day_money::count(money, always).sales;
    std::vector<Order> delivered;
    for (size_t i = 0; i < orders.size(); ++i) {
        const Order& o = orders[i];
        const QString s = stateOf(o);
        const bool today = w.todayMoney.contains(o.createdDate);
        const bool done = isDelivered(s);
        const bool sale = day_money::standingOf(money.orders[i]) == day_money::Standing::sale;
        if (today)
            ++f.todayOrderCount;
        if (sale) {
            const int64_t amount = money.orders[i].total;
            if (w.todayMoney.contains(money.orders[i].placedAt)) {
                const QString method = normalizePaymentMethod(o.paymentMethod);
                if (method == QLatin1String("CASH"))
                    f.cashAmount += amount;
                else if (method == QLatin1String("CREDIT_CARD"))
                    f.cardAmount += amount;
                else if (method == QLatin1String("BANK_TRANSFER"))
                    f.bankTransferAmount += amount;
                else
                    f.otherAmount += amount;
            }
        }
        // This stands before the test for today, so recentTransactions can reach back to earlier
        // days.
        if (done)
            delivered.push_back(o);
        if (!today)
            continue;
        // These groups do not cover every status: PREPARING_COMPLETED today raises todayOrderCount
        // but none of the four counters, so their sum can be smaller.
        if (isOneOf(s, {"PENDING", "ACCEPTED"})) {
            ++f.pendingCount;
            f.todayPending.push_back(o);
        } else if (isOneOf(s, {"PREPARING", "PACKAGING", "ASSIGNED_TO_PREPARING", "ASSIGNED_TO_PACKAGING"})) {
            ++f.activeCount;
        } else if (done) {
            ++f.doneCount;
        } else if (isOneOf(s, {"REJECTED_BY_ADMIN", "REJECTED_BY_PREPARING"})) {
            ++f.rejectedCount;
        }
    }
    sortNewestFirst(delivered);
    sortNewestFirst(f.todayPending);
    f.recentTransactions = firstOf(std::move(delivered), 5);
    return f;
}

namespace {

// The statuses that place an order at a stage; a stage without refusals has none.
struct StageStatuses {
    const char* waiting;
    const char* inProgress;
    // An initializer_list does not own its words; they last for the call in which classifyStage
    // gets them, so a StageStatuses must not be stored for later.
    std::initializer_list<const char*> done;
    // Null switches the refusal branch off. The null test matters because QLatin1String(nullptr)
    // is empty and would equal an empty status.
    const char* rejected;
};

StageFigures classifyStage(const std::vector<Order>& orders, const DayWindows& w, const StageStatuses& at)
{
    StageFigures f;
    std::vector<Order> done;
    for (const Order& o : orders) {
        const QString s = stateOf(o);
        if (s == QLatin1String(at.waiting)) {
            ++f.waiting;
        } else if (s == QLatin1String(at.inProgress)) {
            ++f.inProgress;
        } else if (isOneOf(s, at.done)) {
            ++f.doneTotal;
            f.doneToday += w.todayMoney.contains(o.createdDate) ? 1 : 0;
            f.doneWeek += w.weekMoney.contains(o.createdDate) ? 1 : 0;
            f.doneMonth += w.monthMoney.contains(o.createdDate) ? 1 : 0;
            done.push_back(o);
        } else if (at.rejected && s == QLatin1String(at.rejected)) {
            ++f.rejected;
        }
    }
    sortNewestFirst(done);
    f.recentlyDone = firstOf(std::move(done), 15);
    return f;
}

} // namespace

PackagingFigures classifyPackaging(const std::vector<Order>& orders, const DayWindows& w)
{
    // An order assigned for delivery, delivered or refunded has left packing, so those statuses
    // count as done too; with PACKAGING_COMPLETED alone doneTotal would shrink as orders move on.
    return classifyStage(orders, w,
                         {"ASSIGNED_TO_PACKAGING",
                          "PACKAGING",
                          {"PACKAGING_COMPLETED", "ASSIGNED_TO_DELIVERY_PERSON", "DELIVERED", "REFUNDED"},
                          "REJECTED_BY_PACKAGING"});
}

DeliveryFigures classifyDelivery(const std::vector<Order>& orders, const DayWindows& w)
{
    return classifyStage(orders, w, {"ASSIGNED_TO_DELIVERY_PERSON", "HOME_DELIVERY", {"DELIVERED"}, nullptr});
}

// ---- cashier charts ------------------------------------------------------------------------------

int64_t growthHundredths(int64_t current, int64_t previous)
{
    if (previous == 0)
        return current > 0 ? 10000 : 0;
    // (current − previous) / previous × 100, in hundredths, halves away from zero.
    const __int128 num = static_cast<__int128>(current - previous) * 10000;
    // The divisor is made positive so that the rounding works on sizes alone; the sign returns at
    // the end. Going through __int128 keeps the factor of 10000 from overflowing.
    const __int128 den = previous < 0 ? -static_cast<__int128>(previous) : previous;
    const __int128 size = num < 0 ? -num : num;
    // Doubling both sides adds half a divisor before the integer division: from 3 to 2 gives
    // (20000 + 3) / 6 = 3333, and from 20000 to 20001 the exact half 0.5 becomes 1.
    const __int128 rounded = (size * 2 + den) / (den * 2);
    const int64_t out = static_cast<int64_t>(rounded);
    // The result is negative when the change and the previous amount differ in sign: 3 to 2 gives
    // -3333, and -100 to -50 gives -5000.
    return (num < 0) != (previous < 0) ? -out : out;
}

QString growthText(int64_t hundredths)
{
    const int64_t size = hundredths < 0 ? -hundredths : hundredths;
    // The sign is gone by now, as cashierCard shows the direction in trend. The remainder is
    // padded to two digits, or 1205 would read 12.5% instead of 12.05%.
    return QStringLiteral("%1.%2%").arg(size / 100).arg(size % 100, 2, 10, QLatin1Char('0'));
}

namespace {

dashboard::TopCard cashierCard(const QString& title, const QString& value, int64_t current, int64_t previous, int days,
                               std::vector<double> spark)
{
    const int64_t g = growthHundredths(current, previous);
    dashboard::TopCard card;
    card.present = true;
    card.title = title;
    card.value = value;
    card.growthPercent = growthText(g);
    // The trend follows the rounded growth, so it agrees with the text: 1000000 to 1000001 rounds
    // to 0 and reads no_change beside 0.00%.
    card.trend = g > 0 ? QStringLiteral("increase") : g < 0 ? QStringLiteral("decrease") : QStringLiteral("no_change");
    card.duration = QString::number(days);
    card.growthColor = role_colors::growthText;
    card.sparkline = std::move(spark);
    return card;
}

dashboard::Chart barChart(const std::vector<QDate>& days, const std::vector<int64_t>& values, const QString& tag,
                          const QString& color)
{
    dashboard::Chart c;
    c.present = true;
    c.kind = QStringLiteral("barChart");
    int64_t largest = 0;
    const QLocale locale;
    for (size_t i = 0; i < days.size(); ++i) {
        dashboard::ChartGroup g;
        g.title = locale.toString(days[i], QStringLiteral("ddd"));
        g.bars.push_back({.tag = tag, .value = static_cast<double>(values[i]), .color = color});
        largest = std::max(largest, values[i]);
        c.groups.push_back(std::move(g));
    }
    // Leaves a tenth of room above the tallest bar, so 200 gives about 220; without a positive
    // value the axis still gets a height of 1.
    c.maxValue = largest > 0 ? static_cast<double>(largest) * 1.1 : 1.0;
    return c;
}

dashboard::Chart pieChart(const std::vector<std::pair<QString, std::pair<int64_t, QString>>>& slices)
{
    dashboard::Chart c;
    c.present = true;
    c.kind = QStringLiteral("pieChart");
    dashboard::ChartGroup g;
    for (const auto& [label, valueColor] : slices)
        if (valueColor.first > 0)
            g.bars.push_back({.tag = label, .value = static_cast<double>(valueColor.first), .color = valueColor.second});
    // With no positive slice the chart is present but has no group, rather than a group without
    // bars.
    if (!g.bars.empty())
        c.groups.push_back(std::move(g));
    return c;
}

std::vector<double> asReals(const std::vector<int64_t>& values)
{
    return {values.begin(), values.end()};
}

} // namespace

CashierChartSlice computeCashierCharts(const std::vector<Order>& orders, const SalesFigures& figures, const QDateTime& nowLocal,
                                       int offsetHours)
{
    // The date comes from nowLocal's own zone while order days come from offsetHours, so the two
    // must describe the same clock for bars and orders to meet around midnight.
    const QDate today = nowLocal.date();
    const QDate yesterday = today.addDays(-1);
    const QDate monday = today.addDays(-(today.dayOfWeek() - 1));
    // The whole previous week is compared with a week to date: for Wednesday the 15th, monday is
    // the 13th and this runs from the 6th to the 12th.
    const QDate prevWeekStart = monday.addDays(-7), prevWeekEnd = monday.addDays(-1);
    const QDate monthStart(today.year(), today.month(), 1);
    // Stepping from the first of the month avoids unequal lengths: from 1 March these are 1
    // February and its last day, 28 or 29; from 1 January, 1 and 31 December.
    const QDate prevMonthStart = monthStart.addMonths(-1), prevMonthEnd = monthStart.addDays(-1);

    std::vector<QDate> days;
    // Oldest first: index 0 is six days ago and index 6 is today, the layout revenueByDay and
    // countByDay share.
    for (int n = 6; n >= 0; --n)
        days.push_back(today.addDays(-n));
    // The money of each day, by the one count of a day's money on the business's clock.
    const QTimeZone zone(offsetHours * 3600);
    const day_money::Records money = day_money::recordsOf(orders);
    const auto salesOn = [&](const QDate& first, const QDate& last) {
        return day_money::count(money, day_money::daysOn(first, last, zone)).sales;
    };
    std::vector<int64_t> revenueByDay(7, 0), countByDay(7, 0);
    for (size_t at = 0; at < days.size(); ++at)
        revenueByDay[at] = salesOn(days[at], days[at]);
    const int64_t yesterdayRevenue = salesOn(yesterday, yesterday);
    const int64_t prevWeekRevenue = salesOn(prevWeekStart, prevWeekEnd);
    const int64_t prevMonthRevenue = salesOn(prevMonthStart, prevMonthEnd);
    int64_t yesterdayCount = 0;
    for (const Order& o : orders) {
        const QDate day = businessDay(o.createdDate, offsetHours);
        if (!day.isValid())
            continue;
        if (day == yesterday)
            ++yesterdayCount;
        const qint64 back = day.daysTo(today);
        // Today (back 0) lands at 6 and yesterday at 5; the bounds also keep later dates and older
        // orders from indexing outside the seven places.
        if (back >= 0 && back <= 6)
            ++countByDay[static_cast<size_t>(6 - back)];
    }
    const std::vector<double> revenueSpark = dashboard::normalizeSpark(asReals(revenueByDay));
    const std::vector<double> countSpark = dashboard::normalizeSpark(asReals(countByDay));

    CashierChartSlice s;
    s.todayOrdersCard = cashierCard(QStringLiteral("Today's Orders"), QString::number(figures.todayOrderCount),
                                    figures.todayOrderCount, yesterdayCount, 1, countSpark);
    s.revenueCard = cashierCard(QStringLiteral("Revenue"), AppUtils::formatIndianNumber(figures.todayRevenue),
                                figures.todayRevenue, yesterdayRevenue, 1, revenueSpark);
    s.thisWeekCard = cashierCard(QStringLiteral("This Week"), AppUtils::formatIndianNumber(figures.weekRevenue),
                                 figures.weekRevenue, prevWeekRevenue, 7, revenueSpark);
    // 30 is just the card's label; the growth is against the previous calendar month, whatever its
    // length.
    s.thisMonthCard = cashierCard(QStringLiteral("This Month"), AppUtils::formatIndianNumber(figures.monthRevenue),
                                  figures.monthRevenue, prevMonthRevenue, 30, revenueSpark);
    s.salesBarGraph = barChart(days, revenueByDay, QStringLiteral("Sales"), role_colors::salesSeries);
    s.ordersBarGraph = barChart(days, countByDay, QStringLiteral("Orders"), role_colors::ordersSeries);
    s.pipelinePieGraph = pieChart({{QStringLiteral("Pending"), {figures.pendingCount, role_colors::pendingSlice}},
                                   {QStringLiteral("Active"), {figures.activeCount, role_colors::activeSlice}},
                                   {QStringLiteral("Done"), {figures.doneCount, role_colors::doneSlice}},
                                   {QStringLiteral("Rejected"), {figures.rejectedCount, role_colors::rejectedSlice}}});
    s.paymentPieGraph = pieChart({{QStringLiteral("Cash"), {figures.cashAmount, role_colors::cashSlice}},
                                  {QStringLiteral("Card"), {figures.cardAmount, role_colors::cardSlice}},
                                  {QStringLiteral("Bank transfer"), {figures.bankTransferAmount, role_colors::bankSlice}},
                                  {QStringLiteral("Other"), {figures.otherAmount, role_colors::otherSlice}}});
    return s;
}

} // namespace role_dash
