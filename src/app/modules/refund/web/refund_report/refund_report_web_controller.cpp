/*
 * Reads a refund summary and a refund list for one business, tab, reason and period, and turns
 * them into tab labels, paged table rows, chart series, totals and an export payload. Changing the
 * tab, reason, search or period goes back to page 0 and starts fetchData, which publishes
 * `summary` and `details`; page and page-size changes only slice the rows already loaded. Totals
 * and tab counts are read from `summary`, the table from `details`, so either can be present
 * without the other. Loads may overlap, and a ticket lets only the latest one publish its replies.
 */
#include "app/modules/refund/web/refund_report/refund_report_web_controller.h"
#include "app/core/utils/business_date_time.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/export/export_saver.h"
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_pdf.h"
#include "app/core/utils/app_utils.h"
#include "app/core/money/day_money.h"
#include "app/core/utils/report_period.h"
#include "app/modules/base/report_export_run.h"
#include "app/modules/refund/shared/refund_flow_logic.h"
#include "data/remote/v1/pos/pos_order_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <QtCore/QTimeZone>

#include <algorithm>
#include <set>

#include <boost/json.hpp>

namespace {

// Money in the summary may be a number or a numeric text; anything else is nothing.
Decimal rrMoney(const jsonio::Value* v)
{
    return v ? jsonio::readNumberOrParsedDecimal(v) : Decimal();
}

// The result points into `map`, so it holds only while that object lives unchanged; setting
// `summary` again ends every pointer taken from it. A missing key and a value of another kind both
// give null.
const jsonio::Object* rrObject(const jsonio::Object& map, std::string_view key)
{
    const jsonio::Value* v = jsonio::find(map, key);
    return v && v->is_object() ? &v->get_object() : nullptr;
}

// The fraction is cut, not rounded: 1.5 reads "1". rrLineQty is the one that keeps it.
QString rrQty(Decimal q)
{
    return QString::number(q.truncated());
}

// A quantity on a line row: whole without decimals, else with two.
QString rrLineQty(Decimal q)
{
    // A quantity equal to its own rounding has no fraction to lose, so 2.00 reads "2"; 1.5 differs
    // from its rounding and reads "1.50".
    return q == q.roundedTo(0) ? QString::number(q.truncated()) : q.toFixed(2);
}

// The disposition of a line as its row says it: "split 1/1" with the two parts.
QString rrDisposition(const RefundRecordLine& l)
{
    // The inventory part comes first and the waste part second, both without their fractions.
    if (l.disposition == QLatin1String("split"))
        return QStringLiteral("split ") + rrQty(l.inventoryQty) + u'/' + rrQty(l.wasteQty);
    return l.disposition;
}

// A line under a refund borrows the columns of the refund's own row: the label sits in the order
// column, the detail in the reason column and the quantity in the date column. The other fields
// keep their defaults.
RefundTableRow rrLineRow(const QString& label, const QString& detail, Decimal qty)
{
    RefundTableRow row;
    row.order = label;
    row.reason = detail;
    row.date = QStringLiteral("Qty ") + rrLineQty(qty);
    return row;
}

} // namespace

// The filter is taken by value so that it lives in the coroutine's own frame; a reference could
// dangle once the caller has moved on while the reply is awaited.
QCoro::Task<remote::ApiResult<jsonio::JsonMap>> RestRefundReportSource::summary(PosRefundFilter filter)
{
    auto reading = PosRefundApi::reportSummary(std::move(filter));
    co_return co_await std::move(reading);
}

QCoro::Task<remote::ApiResult<std::vector<jsonio::JsonMap>>> RestRefundReportSource::list(PosRefundFilter filter)
{
    auto reading = PosRefundApi::listRefunds(std::move(filter));
    co_return co_await std::move(reading);
}

QCoro::Task<remote::ApiResult<PosOrder>> RestRefundReportSource::order(QString orderId)
{
    auto reading = PosOrderApi::getById(std::move(orderId), false);
    co_return co_await std::move(reading);
}

// The position in this list is what `tabIndex` stores, so reordering the tabs changes what an
// index selects. A tab narrows by type or by disposition, not both, and "All" by neither. The list
// is static, so the references that activeTab hands out stay valid.
const std::vector<RefundReportTab>& RefundReportWebController::tabs()
{
    static const std::vector<RefundReportTab> all{{QStringLiteral("All"), {}, {}},
                                                  {QStringLiteral("Full"), QStringLiteral("full"), {}},
                                                  {QStringLiteral("Partial"), QStringLiteral("partial"), {}},
                                                  {QStringLiteral("Replace"), QStringLiteral("partial_with_replacement"), {}},
                                                  {QStringLiteral("Add items"), QStringLiteral("with_add_items"), {}},
                                                  {QStringLiteral("Inventory"), {}, QStringLiteral("inventory")},
                                                  {QStringLiteral("Waste"), {}, QStringLiteral("waste")},
                                                  {QStringLiteral("Split"), {}, QStringLiteral("split")}};
    return all;
}

RefundReportWebController::RefundReportWebController(std::shared_ptr<RefundReportSource> source, QString businessId,
                                                     QString businessName)
    : m_source(std::move(source)),
      m_businessId(std::move(businessId)),
      m_businessName(std::move(businessName))
{
    // The period is set before the first load, because fetchData takes both its start and its end
    // from `dateRange`.
    dateRange.set(report_period::forPreset(DateRangeKind::monthly, fw::Clock::instance().now(), BusinessDateTime::zone()));
}

RefundReportWebController::~RefundReportWebController() = default;

void RefundReportWebController::onReady()
{
    BaseController::onReady();
    // The load is started and not awaited, so the page must cope with an empty `summary` until the
    // replies arrive.
    fw::spawn(fetchData(), QStringLiteral("refund.report.load"));
}

// Takes the filters as they stand at the start, reads summary and list, then publishes both. A
// failed summary ends the load, while a failed list only empties the rows. Each exit of the
// current load must lower both flags, or the page would go on showing that it is busy.
QCoro::Task<void> RefundReportWebController::fetchData()
{
    if (m_businessId.trimmed().isEmpty()) {
        isLoading.set(false);
        isRefreshing.set(false);
        fw::toastError(QStringLiteral("Please select a business first."));
        co_return;
    }
    // Taken before the first wait, so that a load started during the wait makes this one outdated.
    auto ticket = m_loads.next();
    // `isLoading` is raised only while there is no summary yet; later loads raise `isRefreshing`
    // alone, which lets a view tell a first load from a reload.
    if (!summary.value())
        isLoading.set(true);
    isRefreshing.set(true);
    PosRefundFilter filter;
    filter.businessId = m_businessId;
    filter.type = activeTab().type;
    filter.disposition = activeTab().disposition;
    filter.reason = reasonFilter.value().trimmed();
    // The range is sent in UTC. With a business zone at +05:00, a period starting at midnight goes
    // out as 19:00 of the day before.
    filter.startDate = dateRange.value().start.toUTC();
    filter.endDate = dateRange.value().end.toUTC();
    // Only the summary request carries the search text. The list is read without it and narrowed
    // here by matchesListFilters, so the search rules for the rows live in that method. The copy
    // must be made before `filter` is moved into the list call.
    PosRefundFilter withSearch = filter;
    withSearch.search = searchText.value().trimmed();
    // A QCoro task starts running when it is called, so both reads are begun before the first wait
    // and neither has to wait for the other to finish.
    auto summaryCall = m_source->summary(std::move(withSearch));
    auto listCall = m_source->list(std::move(filter));
    const auto summaryReply = co_await fw::guarded(lifeToken(), std::move(summaryCall));
    const auto listReply = co_await fw::guarded(lifeToken(), std::move(listCall));
    // An outdated load leaves without touching the flags, since they now belong to the newer load,
    // which lowers them itself.
    if (!ticket.isCurrent())
        co_return;
    // On this path the earlier summary and rows stay as they were, and the list reply is dropped
    // even if it succeeded, so the page doesn't mix new rows with old totals.
    if (summaryReply.isFailure()) {
        isLoading.set(false);
        isRefreshing.set(false);
        const QString message = summaryReply.error()->userMessage();
        fw::toastError(message.isEmpty() ? QStringLiteral("Failed to load refund report.") : message);
        co_return;
    }
    // A success without data is stored as an empty object, not as no summary: the getters then
    // read zeros and the next load counts as a refresh.
    summary.set(summaryReply.data() ? std::optional<jsonio::Object>(summaryReply.data()->get()) : jsonio::Object());
    if (listReply.isFailure()) {
        // The old rows may belong to another tab or period, so they are dropped and not left under
        // the new summary. The load still runs on to publish the empty list and lower the flags.
        m_loaded.clear();
        const QString message = listReply.error()->userMessage();
        fw::toastError(message.isEmpty() ? QStringLiteral("Failed to load refund list.") : message);
    } else {
        m_loaded.clear();
        for (const jsonio::JsonMap& m : listReply.data().value_or(std::vector<jsonio::JsonMap>{}))
            m_loaded.push_back(RefundModel::fromMap(m.get()));
    }
    std::vector<RefundModel> shown;
    for (const RefundModel& r : m_loaded)
        if (matchesListFilters(r))
            shown.push_back(r);
    details.set(std::move(shown));
    // Must follow the change of `details`, because the page count is worked out from it. With 15
    // rows a page, going from 40 rows to 10 while on page 2 brings the page back to 0.
    clampDetailPage();
    isLoading.set(false);
    isRefreshing.set(false);
}

// Both conditions must hold, and an empty one lets every refund pass. The reason must be equal
// apart from outer spaces, case included; the search may be found anywhere in the reason or the
// notes, whatever the case, or else match the order number.
bool RefundReportWebController::matchesListFilters(const RefundModel& r) const
{
    const QString reason = reasonFilter.value().trimmed();
    if (!reason.isEmpty() && r.reason.trimmed() != reason)
        return false;
    const QString search = searchText.value().trimmed();
    if (search.isEmpty())
        return true;
    if (r.reason.toLower().contains(search.toLower()) || r.notes.toLower().contains(search.toLower()))
        return true;
    QString digits = search;
    digits.remove(u'#');
    digits = digits.trimmed();
    // Only plain digits go on to the order number, so "#12" is tried as "12" while "12a" ends
    // here. The empty check is needed because all_of is true for an empty text, which a search of
    // just "#" leaves behind.
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    return AppUtils::orderNumberMatchesQuery(r.orderNo, digits);
}

void RefundReportWebController::setTabIndex(int index)
{
    // The negative check must come before the cast, which would turn -1 into a huge number.
    // Choosing the current tab again does not reload.
    if (index < 0 || size_t(index) >= tabs().size() || index == tabIndex.value())
        return;
    tabIndex.set(index);
    detailPage.set(0);
    fw::spawn(fetchData(), QStringLiteral("refund.report.tab"));
}

// A blank reason lifts the filter, since matchesListFilters skips an empty one.
void RefundReportWebController::setReasonFilter(const QString& reason)
{
    reasonFilter.set(reason.trimmed());
    detailPage.set(0);
    fw::spawn(fetchData(), QStringLiteral("refund.report.reason"));
}

// The text is kept as typed, outer spaces included, and trimmed where it is used. Each change
// starts a load of its own; replies overtaken by later typing are dropped by the ticket in
// fetchData.
void RefundReportWebController::setSearch(const QString& text)
{
    if (text == searchText.value())
        return;
    searchText.set(text);
    detailPage.set(0);
    fw::spawn(fetchData(), QStringLiteral("refund.report.search"));
}

void RefundReportWebController::setPeriod(DateRangeKind kind)
{
    setDateRange(report_period::forPreset(kind, fw::Clock::instance().now(), BusinessDateTime::zone()));
}

// Presets and custom days both end here, so the page reset and the reload are in one place.
void RefundReportWebController::setDateRange(DateRangeFilter range)
{
    dateRange.set(std::move(range));
    detailPage.set(0);
    fw::spawn(fetchData(), QStringLiteral("refund.report.period"));
}

void RefundReportWebController::setCustomDays(QDate first, QDate last)
{
    // Half-entered or reversed dates leave the current period alone; the same day twice is
    // accepted as a range of one day.
    if (!first.isValid() || !last.isValid() || last < first)
        return;
    const day_money::Window days = day_money::daysOn(first, last, BusinessDateTime::zone());
    setDateRange(report_period::customRange(days.from, days.to));
}

QString RefundReportWebController::emptyMessage() const
{
    return hasActiveListFilter()
        ? QStringLiteral("No refunds match the current search or reason filter. Clear search or set Reason to \u201cAll reasons\u201d.")
        : QStringLiteral("There are no refunds in the selected date range for this tab.");
}

void RefundReportWebController::setRowsPerPage(int rows)
{
    // Kept within 5 to 100, so a request for 3 gives 5 and one for 500 gives 100. The comparison
    // uses the clamped value, so asking for 500 when 100 is set changes nothing.
    const int clamped = std::clamp(rows, 5, 100);
    if (clamped == rowsPerPage.value())
        return;
    rowsPerPage.set(clamped);
    // A page number means other rows once the size changes: page 3 starts at row 30 with 10 a
    // page, but at row 150 with 50.
    detailPage.set(0);
}

// Pages count from 0. A page out of range is ignored here, whereas clampDetailPage moves to the
// last one.
void RefundReportWebController::setDetailPage(int page)
{
    if (page < 0 || page > detailPageCount() - 1)
        return;
    detailPage.set(page);
}

void RefundReportWebController::clampDetailPage()
{
    if (detailPage.value() > detailPageCount() - 1)
        detailPage.set(std::max(detailPageCount() - 1, 0));
}

const RefundReportTab& RefundReportWebController::activeTab() const
{
    // An index outside the list falls to the nearest tab, so the lookup stays within bounds
    // whatever `tabIndex` holds.
    return tabs()[size_t(std::clamp(tabIndex.value(), 0, int(tabs().size()) - 1))];
}

// Without counts in the summary the label stands alone. With them, a tab the summary does not
// mention shows zero, as in "Waste (0)".
QString RefundReportWebController::tabLabelWithCount(int index) const
{
    const RefundReportTab& tab = tabs()[size_t(std::clamp(index, 0, int(tabs().size()) - 1))];
    const jsonio::Object* counts = summary.value() ? rrObject(*summary.value(), "tabCounts") : nullptr;
    if (!counts || counts->empty())
        return tab.label;
    // The type names the count directly ("full"), a disposition gets a prefix
    // ("disposition_waste"), and a tab with neither reads "all". These keys must agree with those
    // in the summary's `tabCounts`.
    const std::string key = !tab.type.isEmpty() ? tab.type.toStdString()
        : !tab.disposition.isEmpty()            ? "disposition_" + tab.disposition.toStdString()
                                                : std::string("all");
    const jsonio::Value* count = jsonio::find(*counts, key);
    return tab.label + QStringLiteral(" (") + QString::number(count ? rrMoney(count).truncated() : 0) + u')';
}

bool RefundReportWebController::hasActiveListFilter() const
{
    return !searchText.value().trimmed().isEmpty() || !reasonFilter.value().trimmed().isEmpty();
}

// With a search or reason set, only the rows that passed the filters count. Without one, a
// positive number of entries in the summary is enough, even if the list could not be read.
bool RefundReportWebController::hasData() const
{
    return (!hasActiveListFilter() && totalEntries() > 0) || !details.value().empty();
}

int64_t RefundReportWebController::totalEntries() const
{
    const jsonio::Object* totals = summary.value() ? rrObject(*summary.value(), "totals") : nullptr;
    return totals ? rrMoney(jsonio::find(*totals, "entries")).truncated() : 0;
}

Decimal RefundReportWebController::sumOf(std::string_view key) const
{
    const jsonio::Object* totals = summary.value() ? rrObject(*summary.value(), "totals") : nullptr;
    return totals ? rrMoney(jsonio::find(*totals, key)) : Decimal();
}

// An empty list still has one page, so page 0 is always in range. The division rounds up: 31 rows
// at 15 a page give (31 + 14) / 15 = 3 pages, and 30 rows give 2.
int RefundReportWebController::detailPageCount() const
{
    const size_t count = details.value().size();
    if (count == 0)
        return 1;
    const size_t size = rowsPerPage.value() > 0 ? size_t(rowsPerPage.value()) : 15;
    return int((count + size - 1) / size);
}

// The end is cut to the rows there are: with 31 rows and 15 a page, page 2 starts at 30 and ends
// at 31, a single row. A start beyond the rows gives an empty page.
std::vector<RefundModel> RefundReportWebController::detailPageRows() const
{
    const auto& all = details.value();
    const size_t size = size_t(std::max(rowsPerPage.value(), 1));
    const size_t start = size_t(std::max(detailPage.value(), 0)) * size;
    if (start >= all.size())
        return {};
    return {all.begin() + long(start), all.begin() + long(std::min(start + size, all.size()))};
}

// Expansion is remembered by this key and not by row position, so an open refund stays open across
// page changes and reloads. The order id and number stand in when the refund has no id.
QString RefundReportWebController::refundKey(const RefundModel& refund)
{
    if (!refund.id.trimmed().isEmpty())
        return refund.id.trimmed();
    return refund.orderId.trimmed() + u'#' + QString::number(refund.orderNo);
}

bool RefundReportWebController::isRefundExpanded(const RefundModel& refund) const
{
    return expandedRefundKeys.value().count(refundKey(refund)) > 0;
}

void RefundReportWebController::toggleRefundExpanded(const RefundModel& refund)
{
    if (!refund.hasExpandableLines())
        return;
    std::set<QString> keys = expandedRefundKeys.value();
    // erase returns how many keys it removed, so zero means the refund was collapsed and its key
    // is added instead.
    if (!keys.erase(refundKey(refund)))
        keys.insert(refundKey(refund));
    expandedRefundKeys.set(std::move(keys));
}

// Flattens the current page into display rows: one for each refund, followed, when it is expanded,
// by its refunded lines with their components, then replacements, then add-ons.
std::vector<RefundTableRow> RefundReportWebController::tableRows() const
{
    std::vector<RefundTableRow> rows;
    const std::vector<RefundModel> page = detailPageRows();
    for (size_t i = 0; i < page.size(); ++i) {
        const RefundModel& r = page[i];
        RefundTableRow row;
        // This is a position within the current page, not within all of `details`; it must be
        // looked up in detailPageRows.
        row.refund = i;
        row.expandable = r.hasExpandableLines();
        // A remembered key alone does not open a row; the refund must also still have lines to
        // show.
        row.expanded = row.expandable && isRefundExpanded(r);
        row.order = AppUtils::formatDatabaseNumber(r.orderNo);
        row.type = typeLabel(r.type);
        row.refund_ = r.refundAmount.toFixed(2);
        row.addOn = r.addOnAmount.toFixed(2);
        row.net = r.netRefund.toFixed(2);
        row.reason = r.reason.trimmed().isEmpty() ? QStringLiteral("\u2014") : r.reason;
        row.date = r.refundedAt && r.refundedAt->isValid()
            ? BusinessDateTime::formatDateTime(r.refundedAt, QStringLiteral("dd MMM yyyy, hh:mm a"))
            : QStringLiteral("\u2014");
        if (row.expanded) {
            row.lines = QStringLiteral("\u2014");
        } else if (row.expandable) {
            // Counts the rows that expanding would add, components included: two refunded lines,
            // one of them with three components, and one add-on give 2 + 3 + 1 = 6. Keep it in
            // step with the loops that push those rows.
            size_t count = r.refundLines.size() + r.replacementLines.size() + r.addOnLines.size();
            for (const RefundRecordLine& l : r.refundLines)
                if (l.hasNestedInventorySkus())
                    count += l.inventorySkuLines.size();
            row.lines = QString::number(count) + QStringLiteral(" lines");
        } else {
            // A refund that can't be expanded lists its lines in the one cell, for example
            // "Shirt×2 (waste), addon Belt×1".
            QStringList parts;
            for (const RefundRecordLine& l : r.refundLines)
                parts << l.displayLabel() + QStringLiteral("\u00d7") + rrQty(l.qty) + QStringLiteral(" (") + rrDisposition(l)
                        + u')';
            for (const RefundRecordLine& l : r.replacementLines)
                parts << QStringLiteral("replace ") + l.displayLabel() + QStringLiteral("\u00d7") + rrQty(l.qty)
                        + QStringLiteral(" (") + l.disposition + u')';
            for (const RefundRecordLine& l : r.addOnLines)
                parts << QStringLiteral("addon ") + l.displayLabel() + QStringLiteral("\u00d7") + rrQty(l.qty);
            row.lines = parts.isEmpty() ? QStringLiteral("\u2014") : parts.join(QStringLiteral(", "));
        }
        // Read before the row is moved into the list, so that a moved-from row is not consulted
        // afterwards.
        const bool expanded = row.expanded;
        rows.push_back(std::move(row));
        if (!expanded)
            continue;
        for (const RefundRecordLine& l : r.refundLines) {
            rows.push_back(rrLineRow(QStringLiteral("\u2022 ") + l.displayLabel(),
                                     rrDisposition(l) + QStringLiteral(" \u00b7 ") + l.lineTotal.toFixed(2), l.qty));
            if (l.hasNestedInventorySkus())
                for (const RefundSkuBreakdown& part : l.inventorySkuLines)
                    rows.push_back(rrLineRow(QStringLiteral("    \u25e6 ") + part.label, QStringLiteral("component"), part.qty));
        }
        for (const RefundRecordLine& l : r.replacementLines)
            rows.push_back(rrLineRow(QStringLiteral("\u2022 replace ") + l.displayLabel(),
                                     l.disposition + QStringLiteral(" \u00b7 ") + l.lineTotal.toFixed(2), l.qty));
        for (const RefundRecordLine& l : r.addOnLines)
            rows.push_back(rrLineRow(QStringLiteral("\u2022 addon ") + l.displayLabel(), l.lineTotal.toFixed(2), l.qty));
    }
    return rows;
}

// An entry that isn't an object is skipped, while an object without an amount stays with zero. The
// "_none_" key is passed on here; refundReasonOptions leaves it out.
std::vector<std::pair<QString, Decimal>> RefundReportWebController::reasonAmounts() const
{
    std::vector<std::pair<QString, Decimal>> out;
    const jsonio::Object* byReason = summary.value() ? rrObject(*summary.value(), "byReason") : nullptr;
    if (!byReason)
        return out;
    // The key is a view with a length and no promised terminator, so its size is given explicitly.
    for (const auto& [key, value] : *byReason)
        if (value.is_object())
            out.emplace_back(QString::fromUtf8(key.data(), int(key.size())),
                             rrMoney(jsonio::find(value.get_object(), "refundAmount")));
    return out;
}

// Prefers the points of the refund graph and turns to `byDay` only when the graph is absent or
// yields no usable day. The two sources are not merged.
std::vector<std::pair<QString, Decimal>> RefundReportWebController::dailyTotals() const
{
    std::vector<std::pair<QString, Decimal>> out;
    if (!summary.value())
        return out;
    const jsonio::Object& all = *summary.value();
    const jsonio::Object* graphs = rrObject(all, "graphs");
    const jsonio::Object* refund = graphs ? rrObject(*graphs, "refund") : nullptr;
    const jsonio::Value* data = refund ? jsonio::find(*refund, "data") : nullptr;
    if (data && data->is_array()) {
        // A value that is absent or null gives way to its other name.
        const auto either = [](const jsonio::Object& point, std::string_view first, std::string_view second) {
            const jsonio::Value* v = jsonio::find(point, first);
            return v && !v->is_null() ? v : jsonio::find(point, second);
        };
        for (const jsonio::Value& entry : data->get_array()) {
            if (!entry.is_object())
                continue;
            const jsonio::Value* label = either(entry.get_object(), "day", "label");
            const QString day = label && !label->is_null() ? jsonio::readAnyAsText(label) : QString();
            if (day.isEmpty())
                continue;
            const Decimal amount = rrMoney(either(entry.get_object(), "amount", "value"));
            const auto seen = std::find_if(out.begin(), out.end(), [&](const auto& p) { return p.first == day; });
            // A day that comes twice keeps its first place but takes the later amount, without
            // adding: 100 and then 40 gives 40.
            if (seen != out.end())
                seen->second = amount;
            else
                out.emplace_back(day, amount);
        }
        if (!out.empty())
            return out;
    }
    if (const jsonio::Object* byDay = rrObject(all, "byDay"))
        for (const auto& [day, amount] : *byDay)
            out.emplace_back(QString::fromUtf8(day.data(), int(day.size())), rrMoney(&amount));
    return out;
}

// Joins the standard reasons with those on the loaded refunds and those in the summary, so a
// reason outside the standard list can still be chosen.
std::vector<QString> RefundReportWebController::refundReasonOptions() const
{
    std::vector<QString> all = RefundFlowLogic::refundReasons();
    for (const RefundModel& r : details.value())
        if (!r.reason.trimmed().isEmpty())
            all.push_back(r.reason.trimmed());
    for (const auto& [reason, amount] : reasonAmounts())
        if (!reason.trimmed().isEmpty() && reason != QLatin1String("_none_"))
            all.push_back(reason.trimmed());
    std::vector<QString> unique;
    std::set<QString> seen;
    // Duplicates are told apart by case while the sort ignores it, so "Damaged" and "damaged" both
    // remain, next to each other in the order they were first found.
    for (const QString& r : all)
        if (seen.insert(r).second)
            unique.push_back(r);
    std::stable_sort(unique.begin(), unique.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    return unique;
}

QString RefundReportWebController::typeLabel(const QString& type)
{
    static const std::vector<RefundFlowLogic::CodeLabel> labels{{RefundFlowLogic::kFull, QStringLiteral("Full")},
                                                                {RefundFlowLogic::kPartial, QStringLiteral("Partial")},
                                                                {RefundFlowLogic::kReplacement, QStringLiteral("Replace")},
                                                                {RefundFlowLogic::kWithAddItems, QStringLiteral("Add items")}};
    return RefundFlowLogic::labelOfCode(type, labels, type);
}

// One text for the export, such as "Shirt x2 (split inv=1 waste=1); Belt x1 (waste) | addon Cap
// x1". Lines are parted by semicolons and groups by bars, and an empty group leaves no stray bar.
QString RefundReportWebController::linesSummary(const RefundModel& refund)
{
    QStringList refunded;
    for (const RefundRecordLine& l : refund.refundLines)
        refunded << l.displayLabel() + QStringLiteral(" x") + rrQty(l.qty) + QStringLiteral(" (") + l.disposition
                + (l.disposition == QLatin1String("split")
                       ? QStringLiteral(" inv=") + rrQty(l.inventoryQty) + QStringLiteral(" waste=") + rrQty(l.wasteQty)
                       : QString())
                + u')';
    QStringList replaced;
    for (const RefundRecordLine& l : refund.replacementLines)
        replaced << QStringLiteral("replace ") + l.displayLabel() + QStringLiteral(" x") + rrQty(l.qty) + QStringLiteral(" (")
                + l.disposition + u')';
    QStringList added;
    for (const RefundRecordLine& l : refund.addOnLines)
        added << QStringLiteral("addon ") + l.displayLabel() + QStringLiteral(" x") + rrQty(l.qty);
    QStringList parts;
    for (const QStringList* group : {&refunded, &replaced, &added})
        if (!group->isEmpty())
            parts << group->join(QStringLiteral("; "));
    return parts.join(QStringLiteral(" | "));
}

// The sums are taken from the summary, while the detail entries are all the filtered refunds and
// not just the current page. An export therefore does not depend on the page or page size on
// screen.
jsonio::Object RefundReportWebController::buildExportPayload() const
{
    // The text form is rounded to a whole number before it is grouped, so 1249.6 is written from
    // 1250; the plain sums beside it keep their fraction.
    auto formatted = [](Decimal v) { return jsonio::str(AppUtils::formatIndianNumber(v.roundedTo(0).truncated())); };
    boost::json::object reasons;
    for (const auto& [reason, amount] : reasonAmounts())
        reasons[reason.toStdString()] = amount.toDouble();
    boost::json::array entries;
    for (const RefundModel& r : details.value()) {
        entries.push_back(boost::json::object{
            {"orderNo", r.orderNo},
            {"type", jsonio::str(r.type)},
            {"refundAmount", r.refundAmount.toDouble()},
            {"addOnAmount", r.addOnAmount.toDouble()},
            {"netRefund", r.netRefund.toDouble()},
            {"customerPayment", r.customerPaymentDue.toDouble()},
            {"reason", jsonio::str(r.reason)},
            {"refundedAt", jsonio::str(r.refundedAt ? r.refundedAt->toUTC().toString(Qt::ISODateWithMs) : QString())},
            {"lines", jsonio::str(linesSummary(r))}});
    }
    return boost::json::object{{"filterSummary", jsonio::str(activeTab().label)},
                               {"entries", totalEntries()},
                               {"sumRefundAmount", sumOf("sumRefundAmount").toDouble()},
                               {"sumAddOnAmount", sumOf("sumAddOnAmount").toDouble()},
                               {"sumNetRefund", sumOf("sumNetRefund").toDouble()},
                               {"sumCustomerPayment", sumOf("sumCustomerPayment").toDouble()},
                               {"sumRefundAmountFormatted", formatted(sumOf("sumRefundAmount"))},
                               {"sumAddOnAmountFormatted", formatted(sumOf("sumAddOnAmount"))},
                               {"sumNetRefundFormatted", formatted(sumOf("sumNetRefund"))},
                               {"sumCustomerPaymentFormatted", formatted(sumOf("sumCustomerPayment"))},
                               {"reasonTotals", std::move(reasons)},
                               {"details", std::move(entries)}};
}

QCoro::Task<void> RefundReportWebController::exportReport(ExportFormat format)
{
    // Either source is enough to go on: totals without rows, or rows without totals, can still be
    // exported.
    if (totalEntries() <= 0 && details.value().empty()) {
        fw::toastError(QStringLiteral("No data to export."));
        co_return;
    }
    // The payload and the period are fixed before the wait, so changing the tab or the dates while
    // the file is being made does not alter its contents.
    auto payload = std::make_shared<jsonio::Object>(buildExportPayload());
    const DateRangeFilter period = dateRange.value();
    const QString businessName = m_businessName;
    const QDateTime now = BusinessDateTime::now();
    report_export::ReportWriters writers;
    writers.pdf = [&] { return ReportExportService::exportRefundReportToPdf(businessName, period, *payload); };
    writers.excel = [businessName, period, payload] {
        return ReportExportService::exportRefundReportToExcel(businessName, period, *payload);
    };
    writers.csv = [businessName, period, payload] {
        return ReportExportService::exportRefundReportToCsv(businessName, period, *payload);
    };
    // This report's own success toasts: it says "exported" where the other reports say "downloaded".
    const report_export::ReportToasts toasts{QStringLiteral("PDF exported."), QStringLiteral("Excel exported."),
                                             QStringLiteral("CSV exported.")};
    auto file = report_export::reportJob(format, exportFolder, export_saver::timedBaseName(QStringLiteral("refund_report_"), now),
                                         std::move(writers), lcBusiness, "refund report", toasts);
    co_await report_export_run::run(m_exports, std::move(file), lifeToken(), &lastExportPath);
}
