// The order board's client-side listing as plain functions: which loaded orders a channel, a date
// range, a delivery tab, a status tab and a search text keep; the newest-first sort; the search
// over precomputed texts; the local pages; the date range of a date filter; and the person filters
// a role's listing request carries. Nothing here touches a controller, an observable or the
// session, so the filter, sort and search may run on a worker thread.
//
// The board holds its orders as shared, immutable records: a worker reads the same records the
// board lists, and a filter or a sort hands back pointers, never copies of orders.
#pragma once

#include "app/models/order.h"

#include <QtCore/QDateTime>
#include <QtCore/QTimeZone>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

// One loaded order. Never changed once shared: a changed order is a new record.
using SharedOrder = std::shared_ptr<const Order>;

// Both ends included.
struct OrderWorkflowDateRange {
    QDateTime start;
    QDateTime end;
};

struct OrderWorkflowListingFilterData {
    std::vector<SharedOrder> orders;
    QString searchText;
    QString channel; // "ONLINE" or "OFFLINE"
    int64_t startMs = 0;
    int64_t endMs = 0;
    std::optional<QString> deliveryTab;
    std::optional<QString> statusTab;
};

struct OrderWorkflowSortData {
    std::vector<SharedOrder> orders;
};

struct OrderSearchFilterData {
    QStringList texts;
    std::vector<int> indices; // parallel to texts
    QString query;
};

struct OrderSearchFilterResult {
    std::vector<int> indices;
};

namespace order_workflow_listing {

inline const QString kOptionAll = QStringLiteral("OPTION_ALL");
inline const QString kToday = QStringLiteral("TODAY");
inline const QString kTodayAndYesterday = QStringLiteral("TODAY_AND_YESTERDAY");
inline const QString kOneWeek = QStringLiteral("ONE_WEEK");
inline constexpr int kDefaultRowsPerPage = 10;

// Every blank-separated word of the query (lower case) occurs in the text once its blanks are
// removed; a query without words matches everything.
bool matchesSearchWords(const QString& query, const QString& text);
// The order's number in its searchable spellings, a blank, and its reference.
QString orderSearchText(const Order& order);

bool isWithinDateRange(const QDateTime& time, const QDateTime& end, const QDateTime& start);
// Channel, date, delivery tab, status tab, in that order; an absent tab or "OPTION_ALL" keeps all.
bool matchesWorkflowTab(const QDateTime& created, const std::optional<QString>& deliveryTab, const QString& state,
                        const QString& deliveryType, const QString& channel, const QDateTime& end, const QDateTime& start,
                        const QString& activeChannel, const std::optional<QString>& statusTab);

// The orders kept, in their given order.
std::vector<SharedOrder> filterOrderWorkflowListing(OrderWorkflowListingFilterData data);
// Highest number first; equal numbers keep their order.
std::vector<SharedOrder> sortOrdersBySerialDesc(OrderWorkflowSortData data);
OrderSearchFilterResult filterOrderSearchIndices(OrderSearchFilterData data);

QCoro::Task<std::vector<SharedOrder>> runOrderWorkflowListingFilterCompute(OrderWorkflowListingFilterData data);
QCoro::Task<std::vector<SharedOrder>> runOrderWorkflowSortCompute(OrderWorkflowSortData data);
QCoro::Task<OrderSearchFilterResult> runOrderSearchFilterCompute(OrderSearchFilterData data);

// ---- pages ----
bool isRowsPerPageChoice(int rows);
int effectiveRowsPerPage(int rows);            // 5, 10, 20 or 50; anything else is 10
int totalPages(int rowCount, int rowsPerPage); // at least 1
int clampPageIndex(int pageIndex, int pages);
// Positions [first, first + count) of the page.
std::pair<int, int> pageSlice(int rowCount, int pageIndex, int rowsPerPage);

// ---- date filter ----
bool isDateFilterKey(const QString& key);
// Today from 00:00 to 23:59:59.999 on the clocks of `zone` (the business's), reaching back one
// calendar day for "TODAY_AND_YESTERDAY" and six for "ONE_WEEK". Calendar days, so a clock change
// inside the range neither cuts an hour off its first day nor adds one.
OrderWorkflowDateRange dateRangeFor(const QString& filterKey, const QDateTime& now, const QTimeZone& zone);

// ---- what a role's listing asks the back end for ----
// Person filters by role ("salesPersonId" and "cashierId" for a cashier, ...); empty for the
// roles that see every order, for unknown roles and for a blank user id.
std::map<QString, QString> buildRoleScopedApiFilters(const QString& role, const QString& userId);

} // namespace order_workflow_listing
