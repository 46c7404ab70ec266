// The figures of the staff dashboards, worked out from the orders a dashboard loaded: the day
// windows, the merge of the board's and the till's lists, each role's counters and short lists,
// and the cashier's cards and charts. Pure functions of their arguments (the clock and the
// business's hour offset come in), so they are tested without a window or a back end.
#pragma once

#include "app/core/money/day_money.h"
#include "app/models/order.h"
#include "app/modules/dashboard/shared/services/dashboard_cards.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <vector>

namespace role_dash {

// Today's, this week's (from Monday) and this month's first day on the calendar of `nowLocal`'s
// zone (the business's clock), their midnights, and the windows a day's money is counted in:
// today's business day (from `openedAt` when a business day opened before midnight is still
// running), the week and the month to date.
struct DayWindows {
    QDate today, week, month;
    QDateTime todayStart, weekStart, monthStart;
    day_money::Window todayMoney, weekMoney, monthMoney;
};
DayWindows windowsAt(const QDateTime& nowLocal, const std::optional<QDateTime>& openedAt = std::nullopt);

// The calendar date of `created` on the business's wall clock (UTC plus `offsetHours`).
QDate businessDay(const QDateTime& created, int offsetHours);

// "DELIVERED" (trimmed), or "COMPLETED" in any case.
bool isDelivered(const QString& state);
// Trimmed, upper case; the card and bank spellings folded into "CREDIT_CARD" and "BANK_TRANSFER".
QString normalizePaymentMethod(const QString& method);

// The board's list, without its copies of till sales (an "OFFLINE" order naming a source order),
// then every till order not already there by number, source order id or id.
std::vector<Order> mergeOrders(const std::vector<Order>& workflow, const std::vector<Order>& pos);

// Newest first by creation; equal times keep the larger order number first.
void sortNewestFirst(std::vector<Order>& orders);

enum class Person { preparing, cashier, orderTaker };
// The orders of `orders` that are the user's: their cook, their sales person, or their order
// taker (else their sales person).
std::vector<Order> ownedBy(const std::vector<Order>& orders, Person person, const QString& userId);

struct PreparingFigures {
    int preparedToday = 0, inQueueToday = 0, preparedWeek = 0, preparedMonth = 0, preparedAllTime = 0;
    int newToday = 0, cookingToday = 0, rejectedToday = 0;
    std::vector<Order> recentlyPrepared; // today's, newest first, at most 5
    std::vector<Order> needsAttention;   // today's assigned, newest first, at most 3
};
PreparingFigures classifyPreparing(const std::vector<Order>& orders, const DayWindows& w);

// Revenue is the money of sales (a till order once paid in full, whether or not it was handed
// over yet; an online order once delivered), counted by the one count of a day's money.
struct SalesFigures {
    int todayOrderCount = 0;
    int64_t todayRevenue = 0, weekRevenue = 0, monthRevenue = 0, allTimeRevenue = 0;
    int64_t cashAmount = 0, cardAmount = 0, bankTransferAmount = 0, otherAmount = 0;
    int pendingCount = 0, activeCount = 0, doneCount = 0, rejectedCount = 0;
    std::vector<Order> recentTransactions; // delivered, newest first, at most 5
    std::vector<Order> todayPending;       // today's pending or accepted, newest first
};
SalesFigures classifySales(const std::vector<Order>& orders, const DayWindows& w);

// Packing and delivering are one kind of stage: orders wait for it, are in it, or have passed
// it (counted by creation today, this week, this month and in all); packing also counts its refusals.
struct StageFigures {
    int waiting = 0, inProgress = 0, doneToday = 0, doneWeek = 0, doneMonth = 0, doneTotal = 0;
    int rejected = 0;
    std::vector<Order> recentlyDone; // newest first, at most 15
};
using PackagingFigures = StageFigures;
using DeliveryFigures = StageFigures;
PackagingFigures classifyPackaging(const std::vector<Order>& orders, const DayWindows& w);
DeliveryFigures classifyDelivery(const std::vector<Order>& orders, const DayWindows& w);

// ---- the cashier's cards and charts ------------------------------------------------------------

struct CashierChartSlice {
    dashboard::TopCard todayOrdersCard, revenueCard, thisWeekCard, thisMonthCard;
    dashboard::Chart salesBarGraph, ordersBarGraph, pipelinePieGraph, paymentPieGraph;
};
// The growth of `current` over `previous` in hundredths of a percent, rounded half away from
// zero; no previous amount: 10000 (100 %) for a positive current, else 0.
int64_t growthHundredths(int64_t current, int64_t previous);
// "12.50%" of the size of a growth in hundredths.
QString growthText(int64_t hundredths);
// The four cards and four charts from the loaded orders and this load's figures. Days are
// calendar dates (business days for the orders, the device's for today), never 24-hour steps.
CashierChartSlice computeCashierCharts(const std::vector<Order>& orders, const SalesFigures& figures, const QDateTime& nowLocal,
                                       int offsetHours);

} // namespace role_dash
