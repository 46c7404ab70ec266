/*
 * Narrows, sorts, searches and pages the orders already loaded, and builds the date range and
 * person filters for a listing. The filter puts each order through the channel, date and tab tests
 * first and the text search last, so the search text is built only for orders that passed the
 * rest. The run... functions hand the plain ones to the compute helper together with an item
 * count. Paging works on row counts alone, and its functions share one rule for the page size.
 */
#include "app/core/compute/order_workflow_listing_compute.h"
#include "app/core/utils/report_period.h"

#include "app/base/order_work_status_utils.h"
#include "app/core/compute/background_compute.h"
#include "app/core/utils/app_utils.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

namespace order_workflow_listing {

namespace {

// A false result also means the tab holds a value, so callers may dereference it after this test.
bool keepsEverything(const std::optional<QString>& tab)
{
    return !tab || *tab == kOptionAll;
}

} // namespace

// Words may match in any order. Blanks leave the text but split the query: "ab12" finds "AB 12",
// and "12 ab" finds it too.
bool matchesSearchWords(const QString& query, const QString& text)
{
    // Static, so the pattern is built once and not again for every order.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = query.toLower().trimmed().split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return true;
    const QString compact = text.toLower().remove(blanks);
    for (const QString& word : words)
        if (!compact.contains(word))
            return false;
    return true;
}

// matchesSearchWords removes the blank again, so a word may run from the end of the number's
// spellings into the reference.
QString orderSearchText(const Order& order)
{
    return AppUtils::orderNumberSearchText(order.serialNo) + u' ' + order.reference;
}

// The end comes before the start in the parameters; both have the same type, so a swapped call
// compiles and keeps nothing but a range of one instant.
bool isWithinDateRange(const QDateTime& time, const QDateTime& end, const QDateTime& start)
{
    return time >= start && time <= end;
}

bool matchesWorkflowTab(const QDateTime& created, const std::optional<QString>& deliveryTab, const QString& state,
                        const QString& deliveryType, const QString& channel, const QDateTime& end, const QDateTime& start,
                        const QString& activeChannel, const std::optional<QString>& statusTab)
{
    if (channel != activeChannel)
        return false;
    if (!isWithinDateRange(created, end, start))
        return false;
    if (!keepsEverything(deliveryTab) && deliveryType != *deliveryTab)
        return false;
    if (!keepsEverything(statusTab) && !OrderWorkStatusUtils::matchesStatusTab(state, *statusTab))
        return false;
    return true;
}

std::vector<SharedOrder> filterOrderWorkflowListing(OrderWorkflowListingFilterData data)
{
    // In UTC: comparing with a local time converts it for every order, which reads the time zone
    // each time.
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(data.startMs, Qt::UTC);
    const QDateTime end = QDateTime::fromMSecsSinceEpoch(data.endMs, Qt::UTC);
    // A search of blanks only becomes empty here, which skips building a search text for each
    // order.
    const QString search = data.searchText.trimmed();
    std::vector<SharedOrder> kept;
    kept.reserve(data.orders.size());
    for (SharedOrder& order : data.orders) {
        if (!order)
            continue;
        if (!matchesWorkflowTab(order->createdDate, data.deliveryTab, order->currentState, order->deliveryType, order->orderType,
                                end, start, data.channel, data.statusTab))
            continue;
        if (!search.isEmpty() && !matchesSearchWords(search, orderSearchText(*order)))
            continue;
        // `data` is this function's own, so the pointer can be moved out without touching the
        // reference count.
        kept.push_back(std::move(order));
    }
    return kept;
}

std::vector<SharedOrder> sortOrdersBySerialDesc(OrderWorkflowSortData data)
{
    // A missing record sorts last.
    std::stable_sort(data.orders.begin(), data.orders.end(), [](const SharedOrder& a, const SharedOrder& b) {
        // Two missing records must compare as equal (false both ways), or the sort's ordering rule
        // breaks. Serials 7, missing, 9 come out as 9, 7, missing.
        if (!a || !b)
            return a && !b;
        return a->serialNo > b->serialNo;
    });
    // A member of a parameter is not moved on return by itself; without std::move the vector would
    // be copied.
    return std::move(data.orders);
}

// Returns the values stored in `indices`, not positions in `texts`: a match at texts[2] yields
// indices[2]. A blank query returns all of them.
OrderSearchFilterResult filterOrderSearchIndices(OrderSearchFilterData data)
{
    if (data.query.trimmed().isEmpty())
        return {std::move(data.indices)};
    OrderSearchFilterResult result;
    // The shorter list sets the bound, so lists of unequal length are not read past their end.
    const qsizetype count = std::min<qsizetype>(data.texts.size(), qsizetype(data.indices.size()));
    for (qsizetype i = 0; i < count; ++i)
        if (matchesSearchWords(data.query, data.texts[i]))
            result.indices.push_back(data.indices[size_t(i)]);
    return result;
}

QCoro::Task<std::vector<SharedOrder>> runOrderWorkflowListingFilterCompute(OrderWorkflowListingFilterData data)
{
    // Taken before `data` is moved, since the order in which a call's arguments are evaluated is
    // not fixed.
    const int count = int(data.orders.size());
    co_return co_await compute::runInBackgroundCompute(&filterOrderWorkflowListing, std::move(data), count);
}

QCoro::Task<std::vector<SharedOrder>> runOrderWorkflowSortCompute(OrderWorkflowSortData data)
{
    const int count = int(data.orders.size());
    co_return co_await compute::runInBackgroundCompute(&sortOrdersBySerialDesc, std::move(data), count);
}

QCoro::Task<OrderSearchFilterResult> runOrderSearchFilterCompute(OrderSearchFilterData data)
{
    const int count = int(data.texts.size());
    co_return co_await compute::runInBackgroundCompute(&filterOrderSearchIndices, std::move(data), count);
}

bool isRowsPerPageChoice(int rows)
{
    return rows == 5 || rows == 10 || rows == 20 || rows == 50;
}

int effectiveRowsPerPage(int rows)
{
    return isRowsPerPageChoice(rows) ? rows : kDefaultRowsPerPage;
}

// 20 rows at 10 a page give (20 - 1) / 10 + 1 = 2 pages, and 21 rows give 3.
int totalPages(int rowCount, int rowsPerPage)
{
    const int r = effectiveRowsPerPage(rowsPerPage);
    return rowCount <= 0 ? 1 : (rowCount - 1) / r + 1;
}

int clampPageIndex(int pageIndex, int pages)
{
    // std::clamp needs its upper bound not below the lower one, hence the inner max when there are
    // no pages.
    return std::clamp(pageIndex, 0, std::max(pages - 1, 0));
}

// With 23 rows at 10 a page, page 2 is {20, 3} and page 3 is {23, 0}; a negative page index gives
// the first page.
std::pair<int, int> pageSlice(int rowCount, int pageIndex, int rowsPerPage)
{
    const int r = effectiveRowsPerPage(rowsPerPage);
    const int first = std::clamp(pageIndex * r, 0, std::max(rowCount, 0));
    return {first, std::min(r, std::max(rowCount, 0) - first)};
}

bool isDateFilterKey(const QString& key)
{
    return key == kToday || key == kTodayAndYesterday || key == kOneWeek;
}

// A key other than the two tested here gives today alone. On 10 March "ONE_WEEK" starts on 4
// March, seven days with today.
OrderWorkflowDateRange dateRangeFor(const QString& filterKey, const QDateTime& now, const QTimeZone& zone)
{
    const QDate today = report_period::dateIn(now, zone);
    int daysBack = 0;
    if (filterKey == kTodayAndYesterday)
        daysBack = 1;
    else if (filterKey == kOneWeek)
        daysBack = 6;
    return {report_period::startOfDay(today.addDays(-daysBack), zone), report_period::endOfDay(today, zone)};
}

// Roles match by exact spelling, and the id is sent trimmed. The cashier stands apart from the
// table because that role fills two keys with the same id.
std::map<QString, QString> buildRoleScopedApiFilters(const QString& role, const QString& userId)
{
    const QString id = userId.trimmed();
    if (id.isEmpty())
        return {};
    if (role == QLatin1String("CASHIER"))
        return {{QStringLiteral("salesPersonId"), id}, {QStringLiteral("cashierId"), id}};
    static const std::map<QString, QString> personKeyByRole{
        {QStringLiteral("ORDER_TAKER"), QStringLiteral("orderTakerPersonId")},
        {QStringLiteral("ORDER_PREPARATION"), QStringLiteral("preparingPersonId")},
        {QStringLiteral("ORDER_PACKAGING"), QStringLiteral("packagingPersonId")},
        {QStringLiteral("DELIVERY_PERSON"), QStringLiteral("deliveryPersonId")},
    };
    const auto found = personKeyByRole.find(role);
    if (found == personKeyByRole.end())
        return {};
    return {{found->second, id}};
}

} // namespace order_workflow_listing
