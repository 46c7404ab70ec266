/*
 * Loads the inventory table page by page, and the movement history of the selected item, into
 * observable fields that a screen can watch. Tab, page, page size and search changes first store
 * their value and then start loadPage, which reads those fields itself, so the value has to be set
 * before the load starts. Table and history loads each draw tickets from their own source, and a
 * reply whose ticket is no longer current is dropped, so quick changes cannot leave older rows on
 * the screen. The history is kept in full in m_allHistory, and its search narrows a copy without a
 * new request.
 */
#include "app/modules/inventory/shared/controllers/inventory_listing_controller.h"
#include "app/core/utils/business_date_time.h"

#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "app/core/constants/routes.h"
#include "app/core/inventory/inventory_field_resolver.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/core/constants/translation_keys.h"
#include "data/remote/v1/inventory/inventory_api.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/navigator.h"

#include <boost/json.hpp>

namespace {

// The message meant for the user comes first; the general one stands in when that is empty, so the
// toast has something to show where either exists.
QString listingErrorText(const remote::ApiError& e)
{
    return e.userMessage().isEmpty() ? e.message() : e.userMessage();
}

// The business-wide count the back end adds to a page ("businessStockSkuTotal"), else the page's
// own total.
int businessStockSkuTotal(const jsonio::JsonMap& payload, int pagedTotal)
{
    // With a paged total of 3 and a "businessStockSkuTotal" of 40 the result is 40; without the
    // key, or without a Meta object, it is 3.
    const auto* meta = payload.get().if_contains("Meta");
    if (!meta || !meta->is_object())
        return pagedTotal;
    const auto* total = meta->get_object().if_contains("businessStockSkuTotal");
    if (!total)
        return pagedTotal;
    return int(jsonio::coerceToInt(total, 0));
}

} // namespace

// Sets the starting filter and date range but sends no request; the first load waits for onReady.
// Loading starts as true only in the desktop layout.
InventoryListingController::InventoryListingController(Business business, QString initialStockFilter,
                                                       std::shared_ptr<ControllerDialogs> dialogs, Layout layout)
    : isLoading(layout == Layout::desktop),
      m_business(std::move(business)),
      m_dialogs(std::move(dialogs)),
      m_layout(layout)
{
    resetHistoryRange();
    if (!initialStockFilter.trimmed().isEmpty()) {
        // The filter the screen was opened with is kept beside the selected tab because the two
        // can differ: "STOCK_ALERTS" highlights the LOW_STOCK tab, while requests still ask for
        // STOCK_ALERTS.
        m_routeFilter = InventoryStockTab::normalizeFilterKey(initialStockFilter);
        selectedTab.set(m_routeFilter == QLatin1String("STOCK_ALERTS")
                            ? QStringLiteral("LOW_STOCK")
                            : InventoryStockTab::tabDefForFilterKey(m_routeFilter).first);
    }
}

InventoryListingController::~InventoryListingController() = default;

void InventoryListingController::onReady()
{
    BaseController::onReady();
    fw::spawn(refresh(), QStringLiteral("inventory.listing.load"));
}

// The opening filter wins over the tab for as long as it is set; onTabClicked clears it.
QString InventoryListingController::stockFilter() const
{
    return m_routeFilter.isEmpty() ? InventoryStockTab::normalizeFilterKey(selectedTab.value()) : m_routeFilter;
}

// Only the four listed sizes reach the back end. A stored 7 is requested as 10, while rowsPerPage
// itself keeps the 7.
int InventoryListingController::effectiveRowsPerPage() const
{
    const int n = rowsPerPage.value();
    return (n == 5 || n == 10 || n == 20 || n == 50) ? n : 10;
}

// Starts again at the first page and, on the desktop, may go on to offer adding a product. The
// offer needs a blank search and a stock total below 1, so a search that finds nothing does not
// bring it up.
QCoro::Task<void> InventoryListingController::refresh()
{
    page.set(0);
    auto listingLoad = loadPage();
    const std::optional<bool> loaded = co_await fw::guarded(lifeToken(), std::move(listingLoad));
    // Only a load that worked can tell that nothing is stocked: a failed one said so itself.
    if (loaded.value_or(false) && m_layout == Layout::desktop && search.text.value().trimmed().isEmpty()
        && stockSkuTotal.value() < 1) {
        auto asked = askForFirstProduct();
        co_await fw::guarded(lifeToken(), std::move(asked));
    }
}

// Loads the current page and drops the result, so changes of tab, page or search do not lead to
// the first-product question that refresh may ask.
QCoro::Task<void> InventoryListingController::loadListing()
{
    auto load = loadPage();
    co_await fw::guarded(lifeToken(), std::move(load));
}

// Returns true only when a reply's rows were stored. A closed controller, a blank business id, an
// outdated reply, a cancelled request and a failure all give false.
QCoro::Task<bool> InventoryListingController::loadPage()
{
    if (isClosed())
        co_return false;
    // Taken before the business check, so even a load that ends there makes earlier requests
    // outdated. The ticket's token also travels with the request.
    auto ticket = m_listing.next();
    isLoading.set(true);
    const QString businessId = m_business.id.trimmed();
    if (businessId.isEmpty()) {
        // Nothing to list without a business: no request and no message.
        isLoading.set(false);
        rows.clear();
        totalRows.set(0);
        totalPages.set(0);
        co_return false;
    }
    const int limit = effectiveRowsPerPage();
    const int asked = page.value() + 1; // the back end counts pages from 1
    const QString text = search.text.value().trimmed();
    auto request = InventoryReadsApi::inventoryTableRows(businessId, ticket.token, limit, asked, text, stockFilter());
    auto reply = co_await std::move(request);
    // A newer load owns the fields now, so nothing is touched, not even isLoading, which the newer
    // load set to true and will clear itself.
    if (!ticket.isCurrent())
        co_return false;
    isLoading.set(false);
    if (reply.isFailure()) {
        // A cancelled request ends quietly: no toast, and the rows and any earlier error stay as
        // they are.
        if (reply.error()->code() == QLatin1String("REQUEST_CANCELLED"))
            co_return false;
        loadError.set(listingErrorText(*reply.error()));
        fw::toastError(loadError.value());
        co_return false;
    }
    const jsonio::JsonMap payload = reply.data() ? *reply.data() : jsonio::JsonMap();
    const auto paging = InventoryReadsApi::paginationFromTableRowsPayload(payload);
    // A page past the end (the list shrank meanwhile): the last page instead, never the rows of
    // the page asked for.
    if (paging.totalPages > 0 && paging.totalPages < asked) {
        // With page at 4 the request asks for page 5; if the reply says there are 3 pages, page
        // becomes 2 and the second load asks for page 3. A reply with 0 pages does not come here
        // and is stored as it is.
        page.set(std::max(0, paging.totalPages - 1));
        auto again = loadPage();
        const std::optional<bool> loaded = co_await fw::guarded(lifeToken(), std::move(again));
        co_return loaded.value_or(false);
    }
    loadError.set(QString());
    totalRows.set(paging.total);
    totalPages.set(paging.totalPages);
    rows.set(InventoryReadsApi::inventoryTableRowsFromPayload(payload));
    // Kept apart from totalRows, which counts what the request matched; refresh reads this one to
    // decide whether anything is stocked.
    stockSkuTotal.set(businessStockSkuTotal(payload, paging.total));
    co_return true;
}

// Without a dialogs object there is no question and no navigation. An answer that does not arrive
// counts as a no.
QCoro::Task<void> InventoryListingController::askForFirstProduct()
{
    if (!m_dialogs)
        co_return;
    // A local owner keeps the dialogs object alive while the question is open, even if this
    // controller goes away in the meantime.
    const std::shared_ptr<ControllerDialogs> dialogs = m_dialogs;
    auto question =
        dialogs->confirm(TranslationKeys::textConfirmation(),
                         QStringLiteral("We have not found any product, Add your first product?"), QStringLiteral("Yes, Add"));
    const std::optional<bool> yes = co_await fw::guarded(lifeToken(), std::move(question));
    if (!yes.value_or(false))
        co_return;
    if (fw::Navigator* navigator = fw::Navigator::root()) {
        fw::ArgMap args;
        args[QStringLiteral("business")] = m_business;
        (void)navigator->offNamed(Routes::PRODUCTS_LISTING_WEB, std::any(args));
    }
}

void InventoryListingController::onTabClicked(const QString& tabId)
{
    // A tab the user picks replaces the filter the screen was opened with.
    m_routeFilter.clear();
    // Works only because the opening filter was cleared just before: stockFilter would otherwise
    // keep returning that one, and the tab would change without changing the rows.
    selectedTab.set(InventoryStockTab::tabDefForFilterKey(tabId).first);
    page.set(0);
    fw::spawn(loadListing(), QStringLiteral("inventory.listing.tab"));
}

// Page indexes start at 0, and a negative one becomes 0. An index past the end is accepted here
// and corrected by loadPage once the reply tells how many pages there are.
void InventoryListingController::setPage(int pageIndex)
{
    page.set(std::max(0, pageIndex));
    fw::spawn(loadListing(), QStringLiteral("inventory.listing.page"));
}

// The same index means other rows under another size: index 4 starts at row 41 with ten a page and
// at row 201 with fifty. Hence the return to the first page.
void InventoryListingController::setRowsPerPage(int count)
{
    rowsPerPage.set(count);
    page.set(0);
    fw::spawn(loadListing(), QStringLiteral("inventory.listing.rows"));
}

// The text is stored at once, but the page reset and the load wait for the delay. The load reads
// the field when it runs, so it uses the text as it is by then.
void InventoryListingController::filter(const QString& text)
{
    search.text.set(text);
    m_searchDelay.run([this] {
        page.set(0);
        fw::spawn(loadListing(), QStringLiteral("inventory.listing.search"));
    });
}

// The days are subtracted as calendar days before the time is attached, so the start stays at
// 00:00:59 even across a clock change. With today as 30 June of a common year, the range starts on
// 1 January.
void InventoryListingController::resetHistoryRange()
{
    const QDate today = BusinessDateTime::today();
    historyFrom.set(BusinessDateTime::fromBusinessLocal(today.addDays(-180), QTime(0, 0, 59)));
    historyTo.set(BusinessDateTime::fromBusinessLocal(today, QTime(23, 59, 59, 999)));
}

// Matches a product with its variants, whose ids add an underscore and a suffix. A selected "P1"
// takes entries of "P1" and "P1_red" but not of "P10"; a selected "P1_red" takes "P1_red" and the
// plain "P1" but not "P1_blue".
bool InventoryListingController::historyMatchesProduct(const InventoryHistory& entry, const QString& productId)
{
    const QString id = productId.trimmed();
    if (id.isEmpty())
        return false;
    const QString of = entry.productId.trimmed();
    if (of == id)
        return true;
    const qsizetype cut = id.indexOf(QLatin1Char('_'));
    // An underscore in first place counts as none. Cutting there would give an empty id, which
    // would match entries that carry no product id.
    if (cut <= 0)
        return of.startsWith(id + QLatin1Char('_'));
    return of == id.left(cut);
}

// An item without a product id is ignored and the current selection stays. Otherwise the range
// returns to its default first, so dates picked for the previous item do not carry over.
QCoro::Task<void> InventoryListingController::selectItem(InventoryInfoData item)
{
    if (item.productId.trimmed().isEmpty())
        co_return;
    resetHistoryRange();
    selectedItem.set(std::move(item));
    auto load = loadHistory();
    co_await fw::guarded(lifeToken(), std::move(load));
}

// Reads the selected item and the range from the fields, so both must be set before the call. The
// old entries and the history search are cleared before the request, which keeps one product's
// movements from showing under another while waiting.
QCoro::Task<void> InventoryListingController::loadHistory()
{
    const QString id = selectedItem.value().productId.trimmed();
    if (id.isEmpty())
        co_return;
    auto ticket = m_history.next();
    isHistoryLoading.set(true);
    m_allHistory.clear();
    history.clear();
    historySearch.text.set(QString());
    auto request = InventoryReadsApi::inventoryHistoryInDateRange(m_business.id, historyFrom.value().toUTC(),
                                                                  historyTo.value().toUTC(), kHistoryLimit, ticket.token, id);
    auto reply = co_await std::move(request);
    // Besides the ticket, the selection is compared with the id the request was made for, as
    // selectedItem may have changed during the wait.
    if (!ticket.isCurrent() || selectedItem.value().productId.trimmed() != id)
        co_return;
    isHistoryLoading.set(false);
    if (reply.isFailure()) {
        // The lists were emptied before the request, so a failure leaves the error with no entries
        // beside it.
        historyError.set(listingErrorText(*reply.error()));
        co_return;
    }
    const jsonio::JsonMap payload = reply.data() ? *reply.data() : jsonio::JsonMap();
    historyError.set(QString());
    for (auto& entry : InventoryReadsApi::inventoryHistoryFromPayload(payload))
        if (historyMatchesProduct(entry, id))
            m_allHistory.push_back(std::move(entry));
    history.set(m_allHistory);
    // The total reported in Meta replaces the number of entries kept, so it can be larger than the
    // list when more movements exist than the request's limit let through.
    int total = int(m_allHistory.size());
    if (const auto* meta = payload.get().if_contains("Meta"); meta && meta->is_object())
        total = int(jsonio::coerceToInt(meta->get_object().if_contains("total"), total));
    historyTotal.set(total);
}

// Filters from the full list each time, not from what is shown, so shortening the text brings
// entries back. historyTotal is left alone.
void InventoryListingController::filterHistory(const QString& text)
{
    if (historySearch.text.value() != text)
        historySearch.text.set(text);
    std::vector<InventoryHistory> shown;
    for (const auto& entry : m_allHistory)
        if (matchesSearchQuery(text, entry.productName))
            shown.push_back(entry);
    history.set(std::move(shown));
}

bool InventoryListingController::applyHistoryRange(const QDateTime& from, const QDateTime& to)
{
    // A refused range leaves the current dates and entries untouched. Equal start and end times
    // are accepted.
    if (!from.isValid() || !to.isValid() || to < from) {
        fw::toastError(QStringLiteral("End date must after start date"));
        return false;
    }
    historyFrom.set(from);
    historyTo.set(to);
    fw::spawn(loadHistory(), QStringLiteral("inventory.history.range"));
    return true;
}

// Takes a new ticket first, so a history reply still on its way is dropped. That reply would have
// cleared the loading flag, which is why the flag is reset here.
void InventoryListingController::clearSelection()
{
    (void)m_history.next();
    selectedItem.set(InventoryInfoData::empty());
    isHistoryLoading.set(false);
    historyError.set(QString());
    m_allHistory.clear();
    history.clear();
}

// Opens the stock-in screen, at stockInRoute when one is set, and waits for its result before
// deciding whether to reload.
QCoro::Task<void> InventoryListingController::addNewInventory()
{
    if (!RoleBasedPermissions::canCreate(kMenu, m_business)) {
        fw::toastError(QStringLiteral("Operation not allowed"));
        co_return;
    }
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    auto opened = navigator->toNamed(stockInRoute.isEmpty() ? Routes::ADD_NEW_INVENTORY_ADD_SUPPLIER_DESKTOP : stockInRoute);
    const std::any result = co_await fw::guarded(lifeToken(), std::move(opened));
    // Only a stored stock-in changes what the page shows; going back from the screen changes nothing.
    const bool* stored = std::any_cast<bool>(&result);
    // The pointer form of any_cast gives null for an empty result or one of another type, so only
    // a bool that is true passes.
    if (!stored || !*stored)
        co_return;
    auto reload = refresh();
    co_await fw::guarded(lifeToken(), std::move(reload));
    // The open item's history is out of date too after a stored delivery, so it is read again with
    // the dates currently chosen.
    if (!selectedItem.value().productId.trimmed().isEmpty()) {
        auto again = loadHistory();
        co_await fw::guarded(lifeToken(), std::move(again));
    }
}
