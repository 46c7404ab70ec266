/*
 * Drives the waste history screen: it turns the chosen tab, period, reason and search into
 * filters, loads a summary and a paged list with them, and exports the same selection to a file.
 * filters() is shared by the summary, the list and the export, so the three ask for the same
 * waste. Raw material tabs are paged by the server, while product and order tabs fetch the
 * period's entries once, fold them into saves and page over those locally. Setters change the
 * state first and start loading afterwards, because the loads read that state when they begin.
 * Totals come from the summary and have their own page, kept within range by subscriptions.
 */
#include "app/modules/waste/shared/waste_history_controller.h"
#include "app/core/utils/business_date_time.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/export/report_export_labels.h"
#include "app/core/export/report_export_service.h"
#include "app/core/export/report_pdf.h"
#include "app/core/constants/routes.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/drop_down_data.h"
#include "app/models/drop_down.h"
#include "app/core/utils/report_period.h"
#include "app/modules/base/report_export_run.h"
#include "app/modules/waste/shared/waste_history_views.h"
#include "app/modules/waste/shared/waste_selection.h"
#include "data/remote/v1/waste/waste_api.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"

#include <QtCore/QHash>
#include <QtCore/QTimeZone>

#include <map>

namespace {

// The days are cut in the business's zone but sent as UTC instants: a midnight at UTC+5 goes out
// as 19:00:00.000Z of the day before.
QString wasteHistoryIso(const QDateTime& t)
{
    return t.toUTC().toString(Qt::ISODateWithMs);
}

// A message configured for the business wins; a missing or blank one falls back to the fixed text,
// so the toast is not empty.
QString wasteHistoryRefusal(const QString& task, const Business& business)
{
    const auto configured = RoleBasedPermissions::getTaskErrorMessage(task, business);
    return configured && !configured->trimmed().isEmpty() ? *configured : QStringLiteral("Operation not allowed");
}

} // namespace

// A tab's key is also its position here: activeTab() turns the key into an index, and familyOf()
// knows 5 and 6 as raw materials and 7 as orders. Moving or inserting a tab means changing those
// too. The last two fields are the source kind and the waste source that filters() sends; a tab
// fills one of them and leaves the other empty.
const std::vector<WasteHistoryTab>& wasteHistoryTabs()
{
    static const std::vector<WasteHistoryTab> tabs = {
        {QStringLiteral("0"), QStringLiteral("All Product"), QStringLiteral("all_product"), {}},
        {QStringLiteral("1"), QStringLiteral("General"), QStringLiteral("general"), {}},
        {QStringLiteral("2"), QStringLiteral("Deal/Bundle"), QStringLiteral("deal"), {}},
        {QStringLiteral("3"), QStringLiteral("Time Deal"), QStringLiteral("time_deal"), {}},
        {QStringLiteral("4"), QStringLiteral("Composite"), QStringLiteral("composite"), {}},
        {QStringLiteral("5"), QStringLiteral("Individual sale"), QStringLiteral("raw_individual"), {}},
        {QStringLiteral("6"), QStringLiteral("Part of products"), QStringLiteral("raw_from_product"), {}},
        {QStringLiteral("7"), QStringLiteral("From Orders"), {}, QStringLiteral("order")},
    };
    return tabs;
}

// The waste source is tested first because the orders tab has an empty source kind and would
// otherwise fall through to batches. The "raw_" prefix takes in both raw material tabs; what
// remains are the product tabs, shown as saves.
WasteHistoryRows wasteHistoryRowsOf(const WasteHistoryTab& tab)
{
    if (!tab.wasteSource.isEmpty())
        return WasteHistoryRows::orders;
    if (tab.sourceKind.startsWith(QLatin1String("raw_")))
        return WasteHistoryRows::entries;
    return WasteHistoryRows::batches;
}

// The listing calls page() for its rows, so that method decides by the active tab where they come
// from. The days are worked out in the body, since today() needs m_business, which is set after
// the listing.
WasteHistoryController::WasteHistoryController(Business business, bool phone)
    : entries(this, [this](fw::ListingQuery q, fw::CancelToken t) { return page(std::move(q), std::move(t)); },
              {.pageSize = phone ? 10 : 15,
               .tab = QStringLiteral("0"),
               .clearOnFailure = true,
               .tag = QStringLiteral("wasteHistory.load")}),
      m_business(std::move(business)),
      m_phone(phone)
{
    // The history opens on this month, marked, so the period shown is always one the user can
    // name and choose again.
    periodKey.set(QStringLiteral("month"));
    // The days are set directly and not through setPeriod(), which would start a load; the first
    // load belongs to start(), after the permission check.
    const Days opening = daysOf(periodKey.value(), today());
    from.set(opening.first);
    to.set(opening.last);
    if (m_phone) {
        // The phone opens on the business's last 180 days and the 30 to come, changed in its
        // filter sheet.
        periodKey.set(QStringLiteral("custom"));
        from.set(today().addDays(-180));
        to.set(today().addDays(30));
    }
    // A page past the totals' rows is brought back within them.
    m_watch += summary.subscribe([this](const WasteReportSummary&) {
        if (totalsPage.value() > totalsPageCount() - 1)
            totalsPage.set(totalsPageCount() - 1);
    });
    // Setting the clamped value notifies this subscriber again, but the second time the page is in
    // range and nothing more happens. totalsPageCount() is at least 1, so the upper bound does not
    // drop below 0.
    m_watch += totalsPage.subscribe([this](int page) {
        const int last = totalsPageCount() - 1;
        if (page < 0 || page > last)
            totalsPage.set(std::clamp(page, 0, last));
    });
}

// Gives the first and last day of a period chip, both included. An unknown key, "custom" among
// them, gives two invalid dates, which choosePeriod() takes as a sign to change nothing.
WasteHistoryController::Days WasteHistoryController::daysOf(const QString& key, QDate today)
{
    // Each chip ends today: a week, month or year so far, never days still to come.
    if (key == QLatin1String("today"))
        return {today, today};
    // Qt counts Monday as 1 and Sunday as 7, so the week starts on Monday: on a Wednesday this
    // adds 1 - 3 = -2 days, and on a Monday it adds 0.
    if (key == QLatin1String("week"))
        return {today.addDays(1 - today.dayOfWeek()), today};
    if (key == QLatin1String("month"))
        return {QDate(today.year(), today.month(), 1), today};
    if (key == QLatin1String("year"))
        return {QDate(today.year(), 1, 1), today};
    return {};
}

int WasteHistoryController::offsetHours() const
{
    return BusinessDateTime::zoneOf(m_business).offsetFromUtc(fw::Clock::instance().now()) / 3600;
}

QDate WasteHistoryController::today() const
{
    // The business's calendar day, not the UTC one: just after its midnight it is already today.
    return report_period::dateIn(fw::Clock::instance().now(), BusinessDateTime::zoneOf(m_business));
}

WasteHistoryController::~WasteHistoryController() = default;

bool WasteHistoryController::mayRecord() const
{
    return RoleBasedPermissions::hasTaskPermission(QStringLiteral("WASTE_CREATE"), m_business);
}

// A key that is not a number reads as 0 and one out of range is clamped, so there is a tab to
// return whatever the listing holds.
const WasteHistoryTab& WasteHistoryController::activeTab() const
{
    const int index = std::clamp(entries.tab.value().toInt(), 0, int(wasteHistoryTabs().size()) - 1);
    return wasteHistoryTabs()[size_t(index)];
}

// Turns the two calendar days into a range in the business's zone. The filters, the shown text and
// the export all take the period from here, so a change to how days are cut reaches them together.
DateRangeFilter WasteHistoryController::period() const
{
    return report_period::customDays(from.value(), to.value(), BusinessDateTime::zoneOf(m_business));
}

QString WasteHistoryController::periodText() const
{
    return report_period::daysText(period(), QStringLiteral("MMM d, yyyy"), BusinessDateTime::zoneOf(m_business));
}

// A blank code and the marker "_none_" share one label, which also makes them one group in the
// export's reason totals.
QString WasteHistoryController::reasonLabel(const QString& code) const
{
    if (code.trimmed().isEmpty() || code == QLatin1String("_none_"))
        return QStringLiteral("No reason");
    return DropDownData::wasteReasonLabel(code);
}

void WasteHistoryController::onReady()
{
    BaseController::onReady();
    fw::spawn(start(), QStringLiteral("wasteHistory.start"));
}

// Opens the recording screen and waits for it to close, then reloads if something was saved.
// Permission is checked here as well as in mayRecord(), so a caller that shows the action anyway
// still gets a refusal.
QCoro::Task<void> WasteHistoryController::addNewWaste()
{
    if (!mayRecord()) {
        fw::toastError(wasteHistoryRefusal(QStringLiteral("WASTE_CREATE"), m_business));
        co_return;
    }
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    // The recording screen answers true only after a save; its back button answers nothing.
    auto opened = navigator->toNamed<bool>(Routes::CREATE_UPDATE_WASTE_MOB);
    const fw::RouteOutcome<bool> outcome = co_await fw::guarded(lifeToken(), std::move(opened));
    // Closing the screen without an answer leaves the value empty, which counts as not saved and
    // spares a reload.
    if (!outcome.value.value_or(false))
        co_return;
    auto loading = reload();
    co_await fw::guarded(lifeToken(), std::move(loading));
}

// The view permission is checked before the first request; without it the user is told why, the
// screen is left and nothing is loaded.
QCoro::Task<void> WasteHistoryController::start()
{
    if (!RoleBasedPermissions::hasTaskPermission(QStringLiteral("WASTE_VIEW"), m_business)) {
        fw::toastError(wasteHistoryRefusal(QStringLiteral("WASTE_VIEW"), m_business));
        auto leaving = handleBackClicked();
        co_await fw::guarded(lifeToken(), std::move(leaving));
        co_return;
    }
    auto loading = reload();
    co_await fw::guarded(lifeToken(), std::move(loading));
}

// Builds the filters for the active tab, period and reason. An empty field is left out instead of
// being sent blank. groupedPage() also serialises this map into its cache key, so a filter added
// here makes it fetch again by itself when the value changes.
jsonio::JsonMap WasteHistoryController::filters() const
{
    const DateRangeFilter days = period();
    boost::json::object f{{"startDate", jsonio::str(wasteHistoryIso(days.start))},
                          {"endDate", jsonio::str(wasteHistoryIso(days.end))}};
    const WasteHistoryTab& tab = activeTab();
    if (!tab.sourceKind.isEmpty())
        f["sourceKind"] = jsonio::str(tab.sourceKind);
    if (!tab.wasteSource.isEmpty())
        f["wasteSource"] = jsonio::str(tab.wasteSource);
    if (const QString reason = reasonFilter.value().trimmed(); !reason.isEmpty())
        f["reasonCode"] = jsonio::str(reason);
    return jsonio::JsonMap(std::move(f));
}

// Fetches everything afresh for the current state. Clearing the key makes groupedPage() drop its
// kept entries even when no filter has changed, as after a new waste was recorded.
QCoro::Task<void> WasteHistoryController::reload()
{
    m_groupedKey.clear();
    // QCoro tasks start when they are called, so the summary and the list are both under way
    // before the first wait; awaiting each call in place would run them one after the other.
    auto summaryLoad = loadSummary();
    auto listLoad = entries.reload();
    co_await std::move(summaryLoad);
    co_await std::move(listLoad);
}

// Choosing the tab already open does nothing, which avoids a needless load. The kept entries need
// no clearing here, because the tab is part of their key.
void WasteHistoryController::setTab(const QString& key)
{
    if (key == entries.tab.value())
        return;
    totalsPage.set(0);
    expandedBatchKeys.set({});
    // The tab changes before the summary is asked for, since filters() reads it from the listing.
    entries.setTab(key);
    fw::spawn(loadSummary(), QStringLiteral("wasteHistory.summary"));
}

// Sorts a tab key into "raw" (5 and 6), "orders" (7) or "product" (the rest). A key that is not a
// number reads as 0 and so lands in "product".
QString WasteHistoryController::familyOf(const QString& tabKey)
{
    const int index = tabKey.toInt();
    if (index >= 5 && index <= 6)
        return QStringLiteral("raw");
    if (index == 7)
        return QStringLiteral("orders");
    return QStringLiteral("product");
}

std::vector<QString> WasteHistoryController::tabsOfFamily(const QString& family)
{
    std::vector<QString> keys;
    for (const WasteHistoryTab& t : wasteHistoryTabs())
        if (familyOf(t.key) == family)
            keys.push_back(t.key);
    return keys;
}

// Opens the first tab of the family: "0" for products, "5" for raw materials and "7" for orders. A
// family without tabs leaves the current one open.
void WasteHistoryController::setFamily(const QString& family)
{
    if (family == activeFamily())
        return;
    const std::vector<QString> keys = tabsOfFamily(family);
    if (!keys.empty())
        setTab(keys.front());
}

// Until the summary has brought counts the label stands alone. Once there are counts, a tab
// missing from them shows " (0)". The orders tab has no source kind, so its count is looked up
// under "order".
QString WasteHistoryController::tabLabelWithCount(const WasteHistoryTab& tab) const
{
    const QMap<QString, int64_t>& counts = summary.value().tabCounts;
    if (counts.isEmpty())
        return tab.label;
    const QString key = tab.wasteSource.isEmpty() ? tab.sourceKind : QStringLiteral("order");
    return tab.label + QStringLiteral(" (") + QString::number(counts.value(key, 0)) + u')';
}

// The raw family adds its two tabs, so 4 and 3 give " (7)". The product family reads the single
// "all_product" count and does not add up its tabs.
QString WasteHistoryController::familyLabelWithCount(const QString& family, const QString& label) const
{
    const QMap<QString, int64_t>& counts = summary.value().tabCounts;
    if (counts.isEmpty())
        return label;
    int64_t n = 0;
    if (family == QLatin1String("raw"))
        n = counts.value(QStringLiteral("raw_individual"), 0) + counts.value(QStringLiteral("raw_from_product"), 0);
    else if (family == QLatin1String("orders"))
        n = counts.value(QStringLiteral("order"), 0);
    else
        n = counts.value(QStringLiteral("all_product"), 0);
    return label + QStringLiteral(" (") + QString::number(n) + u')';
}

QString WasteHistoryController::familyHelperText() const
{
    const QString family = activeFamily();
    if (family == QLatin1String("orders"))
        return QStringLiteral(
            "Only waste saved from delivered orders (full / partial / refund-waste). Separate from Manage Waste.");
    if (family == QLatin1String("raw"))
        return activeTab().sourceKind == QLatin1String("raw_from_product")
            ? QStringLiteral("Raw SKUs that were wasted as ingredients inside General / Deal / Time Deal / Composite.")
            : QStringLiteral("Raw SKUs wasted or sold on their own (not as part of another product).");
    return QStringLiteral("Catalog products only \u2014 General, Deal/Bundle, Time Deal & Composite. Raw ingredients are not "
                          "counted here.");
}

QString WasteHistoryController::searchPlaceholder() const
{
    switch (rowsKind()) {
    case WasteHistoryRows::orders: return QStringLiteral("Search order # / customer / product");
    case WasteHistoryRows::entries: return QStringLiteral("Search product / item");
    case WasteHistoryRows::batches: break;
    }
    return QStringLiteral("Search source product");
}

// A search or reason filter is looked at first, because then the filter may be what hides the rows
// and the advice is to clear it. Without one, the advice is to try other dates or add waste.
WasteHistoryController::EmptyState WasteHistoryController::emptyState() const
{
    const bool orders = isOrdersTab();
    const QString tab = activeTab().label;
    if (hasListFilter())
        return {QStringLiteral("No matching results"),
                orders ? QStringLiteral("Nothing matches your search or reason filter for order waste. Clear search or set Reason "
                                        "to \u201cAll reasons\u201d.")
                       : QStringLiteral("Nothing matches your search or reason filter on the \u201c") + tab
                        + QStringLiteral("\u201d tab. Clear search or set Reason to \u201cAll reasons\u201d."),
                QStringLiteral("Tip: Clear filters to see all entries in this period.")};
    return {QStringLiteral("No data for this period"),
            orders ? QStringLiteral("There is no order waste in the selected date range. Try different dates or waste items from "
                                    "an order.")
                   : QStringLiteral("There are no waste entries in the selected date range for the \u201c") + tab
                    + QStringLiteral("\u201d tab. Try different dates above or add waste from Manage Waste."),
            QStringLiteral("Tip: Use Refresh after changing the period.")};
}

// The new text is handed to the listing before the summary starts, because loadSummary() reads the
// search from there. The totals go back to their first page, as their rows are about to change.
void WasteHistoryController::setSearch(const QString& text)
{
    if (text == entries.search.value())
        return;
    totalsPage.set(0);
    entries.setSearch(text);
    fw::spawn(loadSummary(), QStringLiteral("wasteHistory.search"));
}

// Either source is enough: the summary and the list load separately, so one may have arrived while
// the other is still under way or has failed.
bool WasteHistoryController::hasData() const
{
    return summary.value().entries > 0 || !entries.isEmpty();
}

// The code is trimmed before it is compared, so "" and blanks both mean no filter and switching
// between them loads nothing. The page and the open saves are reset before the reload, since they
// belong to the former rows.
void WasteHistoryController::setReasonFilter(const QString& code)
{
    const QString reason = code.trimmed();
    if (reason == reasonFilter.value())
        return;
    totalsPage.set(0);
    reasonFilter.set(reason);
    expandedBatchKeys.set({});
    entries.page.set(0);
    fw::spawn(reload(), QStringLiteral("wasteHistory.reason"));
}

// The first choice has an empty code, which filters() leaves out of the request and so covers all
// reasons. Entries with a blank id are skipped, as they would act as a second such choice.
std::vector<std::pair<QString, QString>> WasteHistoryController::reasonChoices()
{
    std::vector<std::pair<QString, QString>> out{{QString(), QStringLiteral("All reasons")}};
    for (const DropDown& choice : DropDownData::getProductWasteReasonsForHistory())
        if (!choice.id.trimmed().isEmpty())
            out.emplace_back(choice.id, choice.label);
    return out;
}

// An invalid or reversed range is ignored and the former period stays; a single day, with start
// and end equal, is accepted. The marked chip is not touched here, so the callers below set
// periodKey first.
void WasteHistoryController::setPeriod(QDate start, QDate end)
{
    if (!start.isValid() || !end.isValid() || end < start)
        return;
    totalsPage.set(0);
    from.set(start);
    to.set(end);
    fw::spawn(reload(), QStringLiteral("wasteHistory.period"));
}

void WasteHistoryController::choosePeriod(const QString& key)
{
    const Days days = daysOf(key, today());
    if (!days.first.isValid())
        return; // the custom chip asks for its days first
    periodKey.set(key);
    setPeriod(days.first, days.last);
}

// The range is checked here although setPeriod() checks it again: otherwise a refused range would
// still mark the custom chip while the days stayed as they were.
void WasteHistoryController::chooseCustomPeriod(QDate first, QDate last)
{
    if (!first.isValid() || !last.isValid() || last < first)
        return;
    periodKey.set(QStringLiteral("custom"));
    setPeriod(first, last);
}

// Loads the figures, tab counts, totals and chart for the current filters. Changing tabs, search
// or period quickly can leave several of these running, so each takes a ticket and a reply that is
// no longer current is dropped. After a failure the former summary stays in place beside the error
// text.
QCoro::Task<void> WasteHistoryController::loadSummary()
{
    auto ticket = m_summaries.next();
    summaryLoading.set(true);
    // The trend's days are the business's: the summary is told the offset of its clock.
    jsonio::JsonMap summaryFilters = filters();
    // Counted in minutes so that zones off the full hour keep their offset: UTC+5:30 is 19800
    // seconds, which gives 330. The offset is the one in force now.
    const int offsetMinutes = BusinessDateTime::zoneOf(m_business).offsetFromUtc(fw::Clock::instance().now()) / 60;
    summaryFilters.get()["utcOffsetMinutes"] = jsonio::str(QString::number(offsetMinutes));
    auto request = WasteApi::reportSummary(m_business.id, entries.search.value(), QString(), summaryFilters, ticket.token);
    auto reply = co_await std::move(request);
    // An outdated reply returns before touching the loading flag, which by then belongs to the
    // newer request.
    if (!ticket.isCurrent())
        co_return;
    summaryLoading.set(false);
    if (reply.isFailure()) {
        // A cancelled request is not an error to the user: loading ends, but there is no toast and
        // the error text stays as it was.
        if (reply.error()->code() == QLatin1String("REQUEST_CANCELLED"))
            co_return;
        const QString text = reply.error()->userMessage().trimmed();
        summaryError.set(text.isEmpty() ? QStringLiteral("Error While requesting") : text);
        fw::toastError(summaryError.value());
        co_return;
    }
    summaryError.set(QString());
    const jsonio::Object data = reply.data() ? reply.data()->get() : jsonio::Object();
    // The figures may sit under "WasteReportSummary" or directly in the data; when that key is
    // missing or holds no object, the data itself is read.
    const jsonio::Value* body = data.if_contains("WasteReportSummary");
    summary.set(WasteReportSummary::fromMap(body && body->is_object() ? body->as_object() : data));
}

bool WasteHistoryController::isBatchExpanded(const waste::BatchGroup& group) const
{
    return expandedBatchKeys.value().contains(group.expandKey());
}

// Opens a closed save or closes an open one; a save without nested lines has nothing to open and
// is left alone. The set is copied, changed and set back whole, so the field's subscribers hear of
// it.
void WasteHistoryController::toggleBatchExpanded(const waste::BatchGroup& group)
{
    if (!group.hasNestedLines())
        return;
    QSet<QString> keys = expandedBatchKeys.value();
    // remove() answers false when the key was not there, which means the save was closed and is
    // now opened.
    if (!keys.remove(group.expandKey()))
        keys.insert(group.expandKey());
    expandedBatchKeys.set(std::move(keys));
}

// Reads the chart's points from the summary, in the order they come. Elements that are not
// objects, or have a blank day, are skipped; without a "data" array the result is empty.
std::vector<std::pair<QString, int64_t>> WasteHistoryController::dailyTotalsForChart() const
{
    std::vector<std::pair<QString, int64_t>> days;
    const jsonio::Value* data = summary.value().wasteGraph.get().if_contains("data");
    if (!data || !data->is_array())
        return days;
    QHash<QString, size_t> at;
    for (const jsonio::Value& v : data->as_array()) {
        if (!v.is_object())
            continue;
        const QString day = jsonio::readAnyAsText(v.as_object().if_contains("day")).trimmed();
        if (day.isEmpty())
            continue;
        const int64_t amount = jsonio::coerceToInt(v.as_object().if_contains("amount"));
        // A day that comes again replaces the amount but keeps its first place: A 5, B 3, A 7
        // gives A 7, B 3. The amounts are not added.
        if (const auto found = at.constFind(day); found != at.constEnd()) {
            days[*found].second = amount;
            continue;
        }
        at.insert(day, days.size());
        days.emplace_back(day, amount);
    }
    return days;
}

// 0 is the totals list and 1 the entry logs; another index is ignored, so the sub-tab stays on one
// of the two.
void WasteHistoryController::setDetailSubTab(int index)
{
    if (index == 0 || index == 1)
        detailSubTab.set(index);
}

QString WasteHistoryController::skuFigureTitle() const
{
    return isRawTab() ? QStringLiteral("Products") : QStringLiteral("Sources");
}

int64_t WasteHistoryController::skuFigureCount() const
{
    return isRawTab() ? summary.value().uniqueSkus : summary.value().bySourceProductTotal;
}

QString WasteHistoryController::totalsTabLabel() const
{
    return isRawTab() ? QStringLiteral("Totals by product") : QStringLiteral("Totals by source");
}

// Orders are answered first, whatever the sub-tab, because totalsRows() has no totals for them.
std::pair<QString, QString> WasteHistoryController::detailHeading() const
{
    if (isOrdersTab())
        return {QStringLiteral("Orders"), QStringLiteral("Each Save from Waste from Order, newest first.")};
    if (detailSubTab.value() == 1)
        return {QStringLiteral("Entry logs"), QStringLiteral("Each waste entry for this tab and filters.")};
    if (isRawTab())
        return {totalsTabLabel(), QStringLiteral("How much of each raw material was wasted.")};
    return {totalsTabLabel(), QStringLiteral("How much of each product was wasted.")};
}

// Raw material tabs total by the wasted product, the product tabs by the source product. A row
// whose name is blank shows its id instead, and the orders tab gives no rows.
std::vector<WasteHistoryController::TotalsRow> WasteHistoryController::totalsRows() const
{
    std::vector<TotalsRow> rows;
    const WasteReportSummary& s = summary.value();
    if (isOrdersTab())
        return rows;
    if (isRawTab())
        for (const WasteReportProductAgg& p : s.byProduct)
            rows.push_back({p.productName.trimmed().isEmpty() ? p.productId : p.productName, p.totalQty, p.totalValue});
    else
        for (const WasteReportSourceProductAgg& p : s.bySourceProduct)
            rows.push_back({p.sourceProductName.trimmed().isEmpty() ? p.sourceProductId : p.sourceProductName, p.totalQty,
                            p.totalValue});
    return rows;
}

// Rounds up: 23 rows at 10 a page give (23 + 9) / 10 = 3 pages. No rows still count as one page,
// so the last page index is 0 and not -1, and a page size below 1 is read as 1 to avoid dividing
// by zero.
int WasteHistoryController::totalsPageCount() const
{
    const size_t rows = totalsRows().size();
    const size_t size = size_t(std::max(totalsRowsPerPage.value(), 1));
    return std::max(int((rows + size - 1) / size), 1);
}

// The page is clamped here too, so the rows are right even before the subscription has corrected
// totalsPage. With 23 rows at 10 a page, page 2 starts at 20 and holds the last 3.
std::vector<WasteHistoryController::TotalsRow> WasteHistoryController::totalsPageRows() const
{
    std::vector<TotalsRow> all = totalsRows();
    const size_t size = size_t(std::max(totalsRowsPerPage.value(), 1));
    const size_t start = size_t(std::clamp(totalsPage.value(), 0, totalsPageCount() - 1)) * size;
    if (start >= all.size())
        return {};
    return {all.begin() + long(start), all.begin() + long(std::min(start + size, all.size()))};
}

// The size is held between 5 and 100, so 3 becomes 5. The first page is shown again because the
// old page number would point at other rows under the new size.
void WasteHistoryController::setTotalsRowsPerPage(int rows)
{
    const int clamped = std::clamp(rows, 5, 100);
    if (clamped == totalsRowsPerPage.value())
        return;
    totalsRowsPerPage.set(clamped);
    totalsPage.set(0);
}

// Gives one page of saves. A save's entries could be split between two server pages, so the
// entries are fetched together, kept in m_groupedEntries and grouped before cutting. Turning the
// page with the same filters, tab and search reuses them without a request.
QCoro::Task<fw::ListingPage<Waste>> WasteHistoryController::groupedPage(fw::ListingQuery query, fw::CancelToken token)
{
    fw::ListingPage<Waste> out;
    const WasteHistoryRows kind = wasteHistoryRowsOf(activeTab());
    const jsonio::JsonMap asked = filters();
    // The page number and size are left out of the key on purpose, since they change only the cut
    // and not the entries fetched.
    const QString key = QString::fromStdString(boost::json::serialize(asked.get())) + QLatin1Char('|') + query.tab
        + QLatin1Char('|') + query.search.trimmed();
    if (key != m_groupedKey) {
        WasteListQuery q;
        q.businessId = m_business.id;
        q.search = query.search;
        q.view = QStringLiteral("summary");
        q.filters = asked;
        q.cancel = token;
        auto request = WasteApi::listAll(std::move(q), kHistoryPages, kExportCap);
        auto reply = co_await std::move(request);
        // A cancelled load leaves the kept entries and their key as they were, so it cannot
        // overwrite what another load has stored.
        if (token.isCancelled())
            co_return out;
        if (reply.isFailure()) {
            // The key goes together with the entries; if it stayed, the next call with the same
            // filters would take the emptied list for a valid result and not ask again.
            m_groupedKey.clear();
            m_groupedEntries.clear();
            m_pageBatches.clear();
            m_pageOrders.clear();
            const QString text = reply.error()->userMessage().trimmed();
            out.error = text.isEmpty() ? QStringLiteral("Error While requesting") : text;
            co_return out;
        }
        m_groupedEntries.assign(reply.data()->items.begin(), reply.data()->items.end());
        m_groupedKey = key;
        // Tells the screen that the fetch stopped at its limit, so the saves listed may not be all
        // of the period's.
        groupsCut.set(reply.data()->truncated);
    }
    const size_t size = size_t(std::max(query.pageSize, 1));
    const size_t from = size_t(std::max(query.page, 0)) * size;
    // The page's saves and, as the listing's rows, the entries they hold.
    const auto cut = [&](auto all, auto& shown, auto linesOf) {
        shown.clear();
        for (size_t i = from; i < all.size() && i < from + size; ++i) {
            // The entries are copied into the rows before the save is moved into the shown list;
            // the other way round they would be read from a moved-out object.
            for (const Waste& w : linesOf(all[i]))
                out.rows.push_back(w);
            shown.push_back(std::move(all[i]));
        }
        // Total and hasMore count saves, not entries. With 40 saves at 15 a page, page 1 shows
        // saves 15 to 29 and has more, as 30 is below 40, while its rows may well number more than
        // 15.
        out.total = int(all.size());
        out.hasMore = from + size < all.size();
    };
    // The phone lists the saves of an order by product as it does the catalogue's.
    if (kind == WasteHistoryRows::orders && !m_phone) {
        // The list of the other kind is emptied, so that after a change of tab the screen does not
        // find saves left from the former one.
        m_pageBatches.clear();
        cut(waste::groupWasteByOrderBatch(m_groupedEntries), m_pageOrders,
            [](const waste::OrderBatchGroup& g) -> const std::vector<Waste>& { return g.lines; });
    } else {
        m_pageOrders.clear();
        cut(waste::groupWasteByBatchAndSource(m_groupedEntries), m_pageBatches,
            [](const waste::BatchGroup& g) -> const std::vector<Waste>& { return g.entries; });
    }
    co_return out;
}

// The listing's loader. Tabs shown as saves go to groupedPage(); the raw material tabs take their
// entries one server page at a time and have no groups, so what was kept for groups is emptied
// first.
QCoro::Task<fw::ListingPage<Waste>> WasteHistoryController::page(fw::ListingQuery query, fw::CancelToken token)
{
    if (wasteHistoryRowsOf(activeTab()) != WasteHistoryRows::entries) {
        auto grouped = groupedPage(std::move(query), std::move(token));
        co_return co_await std::move(grouped);
    }
    m_pageBatches.clear();
    m_pageOrders.clear();
    groupsCut.set(false);
    WasteListQuery q;
    q.businessId = m_business.id;
    // The listing counts pages from 0 and the request from 1.
    q.page = query.page + 1;
    q.pageSize = query.pageSize;
    q.search = query.search;
    q.view = QStringLiteral("summary");
    q.filters = filters();
    auto request = WasteApi::list(std::move(q));
    auto reply = co_await std::move(request);
    fw::ListingPage<Waste> out;
    if (token.isCancelled())
        co_return out;
    if (reply.isFailure()) {
        const QString text = reply.error()->userMessage().trimmed();
        out.error = text.isEmpty() ? QStringLiteral("Error While requesting") : text;
        co_return out;
    }
    if (reply.data()) {
        out.rows.assign(reply.data()->items.begin(), reply.data()->items.end());
        if (reply.data()->pagination) {
            out.total = reply.data()->pagination->total;
            out.hasMore = reply.data()->pagination->hasNext;
        }
    }
    co_return out;
}

// Finds the whole save that an entry belongs to, as the page at hand may hold only part of it. An
// entry without a batch id is a save of its own and needs no request. None is returned after a
// failed request, once the error has been shown.
QCoro::Task<std::optional<waste::OrderBatchGroup>> WasteHistoryController::orderBatchOf(Waste entry)
{
    const QString batch = entry.wasteBatchId.trimmed();
    if (batch.isEmpty()) {
        auto alone = waste::groupWasteByOrderBatch({entry});
        co_return alone.front();
    }
    WasteListQuery q;
    q.businessId = m_business.id;
    q.pageSize = 100;
    q.filters = jsonio::JsonMap(boost::json::object{{"wasteBatchId", jsonio::str(batch)}});
    // Ten pages of 100 make the 1000 lines that are the limit here.
    auto request = WasteApi::listAll(std::move(q), 10, 1000);
    auto reply = co_await std::move(request);
    if (reply.isFailure() || !reply.data()) {
        const QString text = reply.isFailure() ? reply.error()->userMessage().trimmed() : QString();
        fw::toastError(text.isEmpty() ? QStringLiteral("Error While requesting") : text);
        co_return std::nullopt;
    }
    std::vector<Waste> lines;
    // The batch id is compared again on the lines received, so that they form a single group and
    // the first one is the save asked for.
    for (const Waste& w : reply.data()->items)
        if (w.wasteBatchId.trimmed() == batch)
            lines.push_back(w);
    // If no line matches, the entry itself stands in, so that there is a group to return.
    if (lines.empty())
        lines.push_back(entry);
    auto groups = waste::groupWasteByOrderBatch(lines);
    co_return groups.front();
}

// Describes the selection in the exported file, for example "Tab: General · Reason: All reasons ·
// Search: (none)".
QString WasteHistoryController::exportFilterSummary() const
{
    const QString reason = reasonFilter.value().trimmed().isEmpty() ? QStringLiteral("All reasons")
                                                                      : DropDownData::wasteReasonLabel(reasonFilter.value());
    const QString search = entries.search.value().trimmed();
    return QStringLiteral("Tab: ") + activeTab().label + QStringLiteral(" \u00B7 Reason: ") + reason
           + QStringLiteral(" \u00B7 Search: ") + (search.isEmpty() ? QStringLiteral("(none)") : search);
}

// Goes through the entries once, adding up the whole, each reason and each product while building
// the detail rows. The hashes hold positions in the vectors, which gives quick lookup and still
// keeps the order of first appearance.
boost::json::object WasteHistoryController::exportPayload(const std::vector<Waste>& all) const
{
    // What the file holds is worked out from the entries it lists, so its totals agree with it.
    int64_t qty = 0, value = 0;
    std::vector<std::pair<QString, int64_t>> byReason; // in the order the reasons first appear
    QHash<QString, size_t> reasonAt;
    std::vector<std::pair<QString, std::pair<int64_t, int64_t>>> byProduct;
    QHash<QString, size_t> productAt;
    boost::json::array details;
    for (const Waste& w : all) {
        // An amount of 250 and a quantity of 3 give a line of 750. When checkedMultiply gives no
        // result, the line counts as 0 in the row and the totals, while its quantity is still
        // added.
        const int64_t line = waste::checkedMultiply(w.wasteAmount, w.wasteQuantity).value_or(0);
        const QString reason = reasonLabel(w.reasonCode);
        const QString money = AppUtils::getAmountWithCurrency(QString::number(line));
        qty += w.wasteQuantity;
        value += line;
        if (!reasonAt.contains(reason)) {
            reasonAt.insert(reason, byReason.size());
            byReason.push_back({reason, 0});
        }
        byReason[reasonAt.value(reason)].second += line;
        // Products are told apart by id, so two with the same name stay separate; the name shown
        // is that of the product's first entry.
        if (!productAt.contains(w.productId)) {
            productAt.insert(w.productId, byProduct.size());
            byProduct.push_back({w.productName, {0, 0}});
        }
        auto& p = byProduct[productAt.value(w.productId)].second;
        p.first += w.wasteQuantity;
        p.second += line;
        details.push_back(boost::json::object{{"when", jsonio::str(waste_history_texts::when(w.createdDate))},
                                              {"productId", jsonio::str(w.productId)},
                                              {"productName", jsonio::str(w.productName)},
                                              {"sourceProductId", jsonio::str(w.sourceProductId)},
                                              {"sourceProductName", jsonio::str(w.sourceProductName)},
                                              {"sourceKind", jsonio::str(w.sourceKind)},
                                              {"sourceKindLabel", jsonio::str(waste::kindLabel(w.sourceKind))},
                                              {"categoryId", jsonio::str(w.categoryId)},
                                              {"unit", jsonio::str(w.unitCode)},
                                              {"qty", w.wasteQuantity},
                                              {"unitAmount", w.wasteAmount},
                                              {"lineTotal", line},
                                              {"lineTotalFormatted", jsonio::str(money)},
                                              {"reasonLabel", jsonio::str(reason)}});
    }
    // Highest value first. The stable sort leaves products of equal value in the order they first
    // appeared, so the same entries give the same file.
    std::stable_sort(byProduct.begin(), byProduct.end(),
                     [](const auto& a, const auto& b) { return a.second.second > b.second.second; });
    boost::json::object reasons;
    for (const auto& [label, amount] : byReason)
        reasons[label.toStdString()] = double(amount);
    boost::json::array products;
    for (const auto& [name, totals] : byProduct)
        products.push_back(boost::json::object{
            {"productName", jsonio::str(name)},
            {"qty", totals.first},
            {"lineValue", totals.second},
            {"lineValueFormatted", jsonio::str(AppUtils::getAmountWithCurrency(QString::number(totals.second)))}});
    return boost::json::object{{"filterSummary", jsonio::str(exportFilterSummary())},
                               {"entries", int64_t(all.size())},
                               {"uniqueSkus", int64_t(productAt.size())},
                               {"sumQty", qty},
                               {"sumValue", value},
                               {"sumValueFormatted", jsonio::str(AppUtils::getAmountWithCurrency(QString::number(value)))},
                               {"reasonTotals", std::move(reasons)},
                               {"products", std::move(products)},
                               {"details", std::move(details)}};
}

// Fetches the entries anew, builds the payload and hands the chosen format's writer to the export
// run. A second call while an export is running returns at once, and an empty result ends with a
// message instead of an empty file.
QCoro::Task<void> WasteHistoryController::exportHistory(ExportFormat format)
{
    if (isExporting().value())
        co_return;
    if (!hasData()) {
        fw::toastError(QStringLiteral("No data to export."));
        co_return;
    }
    // Every entry of the period and tab, not only the page shown.
    WasteListQuery q;
    q.businessId = m_business.id;
    q.search = entries.search.value();
    q.view = QStringLiteral("summary");
    q.filters = filters();
    auto request = WasteApi::listAll(std::move(q), kHistoryPages, kExportCap);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (reply.isFailure()) {
        const QString text = reply.error()->userMessage().trimmed();
        fw::toastError(text.isEmpty() ? ReportExportLabels::exportFailed() : text);
        co_return;
    }
    const auto& all = reply.data()->items;
    if (all.empty()) {
        fw::toastError(QStringLiteral("No data to export."));
        co_return;
    }
    // Reaching the limit does not stop the export: the user is told that it is partial, and the
    // file is written with the entries received.
    if (reply.data()->truncated)
        fw::toastError(
            QStringLiteral("Only the first %1 entries are exported; choose a shorter period for the rest.").arg(kExportCap));
    // The payload is held by a shared pointer, so the Excel and CSV writers can each keep hold of
    // it without copying the whole document.
    auto payload = std::make_shared<boost::json::object>(exportPayload(std::vector<Waste>(all.begin(), all.end())));

    const DateRangeFilter days = period();
    const QString businessName = m_business.name;
    const QDateTime now = BusinessDateTime::now();
    report_export::ReportWriters writers;
    writers.pdf = [&] { return ReportExportService::exportWasteHistoryToPdf(businessName, days, *payload, now); };
    writers.excel = [businessName, days, payload] {
        return ReportExportService::exportWasteHistoryToExcel(businessName, days, *payload);
    };
    writers.csv = [businessName, days, payload] {
        return ReportExportService::exportWasteHistoryToCsv(businessName, days, *payload);
    };
    auto file = report_export::reportJob(format, exportFolder, export_saver::timedBaseName(QStringLiteral("waste_history_"), now),
                                         std::move(writers), lcBusiness, "waste history");
    co_await report_export_run::run(m_exports, std::move(file), lifeToken(), &lastExportPath);
}
