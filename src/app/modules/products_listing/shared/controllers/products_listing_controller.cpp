/*
 * Drives a product or raw-item listing: back-end pages are merged into one product vector, then a
 * type tab, a category tab and a search query narrow it to the positions and groups that the views
 * read. A load runs through fetchPage, ingest, rebuildBuckets and onProductTabClicked, which ends
 * in applyFilter. The row cache runs beside the products and the id index holds positions in them,
 * so the three must change together; buckets and tab states are derived from them and made again
 * afterwards. Threshold edits stay apart as drafts with baselines until they are saved or reset.
 */
#include "app/modules/products_listing/shared/controllers/products_listing_controller.h"

#include "app/modules/base/controller_dialogs.h"
#include "app/modules/product_editor/product_editor_feature.h"

#include "app/base/json/json_map.h"
#include "app/base/json/json_write.h"
#include "app/core/constants/routes.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/session/session.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/listing_detail_hydrator.h"
#include "app/core/ui/ui_interaction.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/deletions/deletion_requests.h"
#include "data/remote/v1/deletions/product_deletion_api.h"
#include "data/remote/v1/products/product_api.h"
#include "framework/feedback.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <boost/json.hpp>

#include <algorithm>
#include <utility>

namespace {

// Used by permissionError when no message is configured for the refused option, or the configured
// one is empty.
const QString kListingNotAllowed = QStringLiteral("Operation not allowed");
// The last resort of a failed save whose error carries neither a user message nor a plain one.
const QString kCouldNotSave = QStringLiteral("Could not save low inventory alerts.");

// The first entry with the id wins. With the default fallback a missing id and a stored -1 read
// the same, which is what lets listingChangedVariants compare a draft and a baseline that hold
// different ids.
int64_t variantValueOr(const VariantAlerts& alerts, const QString& id, int64_t fallback = -1)
{
    for (const auto& [variant, value] : alerts)
        if (variant == id)
            return value;
    return fallback;
}

// One entry per variant id, in the order the ids are first met. A repeated id keeps its first
// place but takes the last value: a=3, b=5, a=7 gives a=7, b=5.
VariantAlerts listingVariantBaseline(const Product& product)
{
    VariantAlerts alerts;
    for (const auto& v : product.variations.combinedVariants) {
        auto it = std::find_if(alerts.begin(), alerts.end(), [&](const auto& e) { return e.first == v.id; });
        if (it != alerts.end())
            it->second = v.lowInventoryAlert;
        else
            alerts.emplace_back(v.id, v.lowInventoryAlert);
    }
    return alerts;
}

// The variant ids whose draft differs from the baseline: the draft's in its order, then the
// baseline's others. A missing id counts as no alert on its side.
VariantAlerts listingChangedVariants(const VariantAlerts& draft, const VariantAlerts& baseline)
{
    // Draft {a=5, b=-1} against baseline {a=5, c=4} gives {c=-1}: a is equal, b's -1 equals the
    // fallback for a missing id, and c is gone from the draft, so its alert is cleared.
    VariantAlerts changed;
    for (const auto& [id, value] : draft)
        if (value != variantValueOr(baseline, id))
            changed.emplace_back(id, value);
    for (const auto& [id, value] : baseline) {
        const auto& baselineId = id; // clang cannot capture a structured binding
        if (std::none_of(draft.begin(), draft.end(), [&](const auto& e) { return e.first == baselineId; }) && value != -1)
            changed.emplace_back(id, -1);
    }
    return changed;
}

} // namespace

// Both shared handles may be null: the methods that open a popup or ask a question test for it
// first. The selected type tab and the tab state are set here, before any load, because other
// methods read them without a check.
ProductsListingController::ProductsListingController(ListingKind listingKind, Business business,
                                                     std::shared_ptr<ControllerDialogs> dialogs,
                                                     std::shared_ptr<ProductListingPopups> popups)
    : kind(listingKind),
      m_business(std::move(business)),
      m_dialogs(std::move(dialogs)),
      m_popups(std::move(popups))
{
    // The keys are what ensureBuckets files products under: a product type as the product carries
    // it, or one of the two listing constants, which have buckets of their own. Changing a key
    // without the other side leaves its tab empty.
    if (kind == ListingKind::products)
        m_typeTabs = {{listing::kAllProducts, QStringLiteral("All")},
                      {QStringLiteral("G"), QStringLiteral("General")},
                      {QStringLiteral("CP"), QStringLiteral("Composite")},
                      {QStringLiteral("RM"), QStringLiteral("Raw Items")},
                      {listing::kReservation, QStringLiteral("Reservation")}};
    else
        m_typeTabs = {{QStringLiteral("RM"), QStringLiteral("Raw Items")}};
    // Both lists above have at least one entry, so front() is valid here.
    selectedProductTypeTab.set(m_typeTabs.front());
    // An empty state rather than null: applyFilter follows m_tab without a check, and a search may
    // run before the first page has come in.
    m_tab = std::make_shared<const TabState>();
}

ProductsListingController::~ProductsListingController() = default;

QString ProductsListingController::listingScreenTitle() const
{
    return kind == ListingKind::products ? QStringLiteral("Manage Products") : QStringLiteral("Raw Items");
}

QString ProductsListingController::listingAddButtonLabel() const
{
    return kind == ListingKind::products ? QStringLiteral("Add New Product") : QStringLiteral("Add Raw Item");
}

// A products listing also counts while its raw-items tab is selected, so adding or opening a
// record from that tab takes the raw-material popup instead of the product form.
bool ProductsListingController::isRawMaterialListingContext() const
{
    return kind == ListingKind::rawItems || selectedProductTypeTab.value().key == QLatin1String("RM");
}

// The display mode is read back before onReady starts loading, so the list first appears in the
// user's stored mode.
void ProductsListingController::onInit()
{
    BaseController::onInit();
    displayMode.set(storedDisplayMode(Session::getLoggedInUser().id));
}

// A blank user, a missing entry and an unknown value all give the grid; nothing but a stored list
// mode gives the list. The key starts with the user id, so users of one device keep separate
// choices.
QString ProductsListingController::storedDisplayMode(const QString& userId)
{
    const QString id = userId.trimmed();
    if (id.isEmpty())
        return kGrid;
    const QString stored =
        HiveService::getString(id + QStringLiteral("@products_listing_display_mode")).value_or(QString()).trimmed().toUpper();
    return stored == kList ? kList : kGrid;
}

// Stores the trimmed upper-case form that storedDisplayMode compares with. A blank user or an
// unknown mode is ignored and leaves the earlier entry as it was.
void ProductsListingController::storeDisplayMode(const QString& userId, const QString& mode)
{
    const QString id = userId.trimmed();
    const QString m = mode.trimmed().toUpper();
    if (id.isEmpty() || (m != kGrid && m != kList))
        return;
    HiveService::putString(id + QStringLiteral("@products_listing_display_mode"), m);
}

bool ProductsListingController::mayViewListing() const
{
    return hasListingPermission(viewOption());
}

QString ProductsListingController::viewOption() const
{
    return kind == ListingKind::products ? QStringLiteral("PRODUCTS_VIEW") : QStringLiteral("RAW_ITEMS_VIEW");
}

// The view right is tested before any request is made. A refusal gives both a passing toast and a
// loadError that stays, and turns the loading flag off because no load will do it.
void ProductsListingController::onReady()
{
    BaseController::onReady();
    const QString view = viewOption();
    if (!hasListingPermission(view)) {
        fw::toastError(permissionError(view));
        isLoading.set(false);
        loadError.set(permissionError(view));
        return;
    }
    fw::spawn(startLoading(), QStringLiteral("products.listing.load"));
}

// One after the other on purpose: the type tabs are built from the business's sub-categories, so
// the fresh ones should be in before the products are. A failed business read does not stop the
// product load.
QCoro::Task<void> ProductsListingController::startLoading()
{
    co_await fw::guarded(lifeToken(), fetchFreshBusinessData());
    co_await fw::guarded(lifeToken(), fetchDataFromServer());
}

// A blank id, a failed read and an empty answer all leave m_business untouched, so the load goes
// on with the business the controller was given.
QCoro::Task<void> ProductsListingController::fetchFreshBusinessData()
{
    if (m_business.id.isEmpty())
        co_return;
    auto reading = BusinessApi::getById(m_business.id, false);
    auto result = co_await fw::guarded(lifeToken(), std::move(reading));
    if (result.isFailure()) {
        // Listed with the categories the screen was opened with.
        qCWarning(lcBusiness) << "Error fetching business data:" << result.error()->toString();
        co_return;
    }
    if (!result.data())
        co_return;
    // The whole business is replaced, so later permission checks and the inventory setting also
    // follow the fresh copy.
    m_business = std::move(*result.data());
    // Tabs built from the old categories are built again when next shown.
    m_tabCache.clear();
}

// The delayed searches are cancelled before the base class closes, because their callbacks capture
// this and would otherwise still filter a closing screen.
void ProductsListingController::onClose()
{
    m_search.cancel();
    m_phoneSearch.cancel();
    resetLowInventoryAlertDrafts();
    BaseController::onClose();
}

// A raw-items listing also accepts the matching product right: when RAW_ITEMS_UPDATE is refused,
// PRODUCTS_UPDATE is tried. It does not work the other way round, so a products listing needs the
// product right itself.
bool ProductsListingController::hasListingPermission(const QString& option) const
{
    if (RoleBasedPermissions::hasTaskPermission(option, m_business))
        return true;
    if (kind == ListingKind::rawItems && option.startsWith(QLatin1String("RAW_ITEMS_"))) {
        QString productOption = option;
        productOption.replace(QLatin1String("RAW_ITEMS_"), QLatin1String("PRODUCTS_"));
        return RoleBasedPermissions::hasTaskPermission(productOption, m_business);
    }
    return false;
}

QString ProductsListingController::permissionError(const QString& option) const
{
    const auto configured = RoleBasedPermissions::getTaskErrorMessage(option, m_business);
    return configured && !configured->isEmpty() ? *configured : kListingNotAllowed;
}

QString ProductsListingController::updateOption() const
{
    return kind == ListingKind::products ? QStringLiteral("PRODUCTS_UPDATE") : QStringLiteral("RAW_ITEMS_UPDATE");
}

// Turns the answer into a Page without touching the lists, so the caller can drop it when its
// ticket has gone stale. Success without data counts as an empty last page.
QCoro::Task<ProductsListingController::Page> ProductsListingController::fetchPage(int page)
{
    auto request = ProductApi::list(m_business.id, kPageSize, page, QStringLiteral("summary"));
    auto result = co_await std::move(request);
    Page out;
    if (result.isFailure()) {
        // The message meant for users goes first, the technical one stands in when that is empty.
        out.error = result.error()->userMessage().isEmpty() ? result.error()->message() : result.error()->userMessage();
        co_return out;
    }
    out.ok = true;
    if (result.data()) {
        out.products.assign(result.data()->items.begin(), result.data()->items.end());
        // No pagination in the answer means no further page, which also ends the loop of a full
        // load.
        out.hasNext = result.data()->pagination && result.data()->pagination->hasNext;
    }
    co_return out;
}

// Reads page one and, with loadAll, the pages after it. Each wait is followed by a ticket check,
// since another load may have started meanwhile; a stale load returns without touching flags or
// lists, which then belong to the newer one.
QCoro::Task<void> ProductsListingController::fetchDataFromServer(bool loadAll)
{
    auto ticket = m_loads.next();
    // Kept so that loadNextPage can tie its page to this load and notice when another one replaces
    // it.
    m_currentLoad = ticket;
    isLoading.set(true);
    // A next-page request overtaken by this load returns before it clears its own flag, so the
    // flag is cleared here.
    isLoadingMore.set(false);
    auto first = fetchPage(1);
    // The lists are still the old ones during this wait. They are emptied in ingest, after the
    // page is known to be good, so a failed reload leaves the shown products in place.
    Page page = co_await std::move(first);
    if (!ticket.isCurrent())
        co_return;
    if (!page.ok) {
        qCWarning(lcBusiness) << "Error fetching products:" << page.error;
        isLoading.set(false);
        // Said in a toast, so an empty first page is never taken for a catalogue without
        // products; what was shown stays.
        fw::toastError(QStringLiteral("Error fetching products. Please try again."));
        co_return;
    }
    // A full reload starts the threshold drafts afresh; the caller asked first when any were open.
    resetLowInventoryAlertDrafts();
    currentPage.set(1);
    hasMore.set(page.hasNext);
    auto takeIn = ingest(ticket, std::move(page.products), true);
    if (!co_await std::move(takeIn))
        co_return;
    // Pages are read strictly in turn: an unindexed product is numbered after the largest index
    // already listed, so taking pages in out of order would change the numbering.
    while (loadAll && hasMore.value()) {
        const int next = currentPage.value() + 1;
        auto more = fetchPage(next);
        Page further = co_await std::move(more);
        if (!ticket.isCurrent())
            co_return;
        auto appended = appendPage(ticket, next, std::move(further));
        // False has two causes, told apart by the ticket check below. A stale load returns at
        // once; a page that failed breaks the loop, and the pages taken in so far are shown.
        const bool taken = co_await std::move(appended);
        if (!ticket.isCurrent())
            co_return;
        if (!taken)
            break;
    }
    isLoading.set(false);
    rebuildBuckets();
    // Selecting the current type tab again rebuilds its state from the new products and applies
    // the search text still in the box.
    onProductTabClicked(selectedProductTypeTab.value());
}

// The page number and hasMore move only for a page that arrived, so after a failure the next
// request asks for the same number again. False means a failed page or a stale ticket.
QCoro::Task<bool> ProductsListingController::appendPage(fw::RequestGuard::Ticket ticket, int number, Page page)
{
    if (!page.ok) {
        qCWarning(lcBusiness) << "Error loading more products:" << page.error;
        co_return false;
    }
    currentPage.set(number);
    hasMore.set(page.hasNext);
    auto taken = ingest(ticket, std::move(page.products), false);
    co_return co_await std::move(taken);
}

QCoro::Task<void> ProductsListingController::loadNextPage(bool showLoadingIndicator)
{
    // Nothing is requested past the last page, while another page is marked as loading, or during
    // a full load, which would make the result stale anyway.
    if (!hasMore.value() || isLoadingMore.value() || isLoading.value())
        co_return;
    // The page belongs to the load now shown; a full reload started meanwhile makes it stale.
    const auto ticket = m_currentLoad;
    if (showLoadingIndicator)
        isLoadingMore.set(true);
    const int next = currentPage.value() + 1;
    auto request = fetchPage(next);
    Page page = co_await fw::guarded(lifeToken(), std::move(request));
    if (!ticket.isCurrent())
        co_return;
    auto appended = appendPage(ticket, next, std::move(page));
    const bool taken = co_await std::move(appended);
    // The loading flag is left alone here: the newer load has already cleared it and may have
    // raised it again for its own pages.
    if (!ticket.isCurrent())
        co_return;
    // Off only once the page is in, so no further page is asked for while it is taken in.
    if (showLoadingIndicator)
        isLoadingMore.set(false);
    // After a failed page the list is unchanged, so there is nothing to rebuild or show again.
    if (!taken)
        co_return;
    rebuildBuckets();
    onProductTabClicked(selectedProductTypeTab.value());
}

QCoro::Task<void> ProductsListingController::refresh()
{
    // A reload starts the threshold drafts again from what the back end holds.
    auto load = fetchDataFromServer();
    co_await fw::guarded(lifeToken(), std::move(load));
}

// Merges one page into the products, the row cache and the id index. A known id is overwritten
// where it stands and a new one is appended to all three. False means the ticket went stale on the
// way, and the caller must then leave the lists alone.
QCoro::Task<bool> ProductsListingController::ingest(fw::RequestGuard::Ticket ticket, std::vector<Product> page, bool replace)
{
    if (replace) {
        m_products.clear();
        m_rowCache.clear();
        m_productIndex.clear();
        // Must come before the wait below: a type tab clicked during it would otherwise read old
        // bucket positions, which point past the end of the emptied products.
        rebuildBuckets();
        // A large catalogue does not hold the window still: it paints between the steps.
        co_await yieldToUi();
        if (!ticket.isCurrent())
            co_return false;
    }
    // Listed indexes 3, 7 and 5 give 7, so unindexed products of a later page are numbered after
    // 7. On a reload the list has just been emptied and this stays 0.
    int64_t largest = 0;
    for (const auto& p : m_products)
        largest = std::max(largest, p.orderIndex);
    // Done while the page is whole, because the loop below moves its products out one by one.
    listing::numberPage(page, largest, replace);
    for (size_t i = 0; i < page.size(); ++i) {
        co_await yieldToUiEvery(int(i));
        if (!ticket.isCurrent())
            co_return false; // a newer load took over the lists, or the screen closed
        Product& p = page[i];
        // Looked up after the wait, since a save or a delete made meanwhile may have added or
        // shifted products. A product that comes twice, in one page or in two, keeps its first
        // position and takes the later content.
        if (auto it = m_productIndex.constFind(p.id); it != m_productIndex.cend()) {
            storeProduct(*it, std::move(p));
            continue;
        }
        // The size before the push is the new product's position: with 40 listed it gets 40. The
        // cache row is made before the product is moved away, and both pushes follow without a
        // wait, so the vectors stay in step.
        m_productIndex.insert(p.id, m_products.size());
        m_rowCache.push_back(listing::cacheRow(p));
        m_products.push_back(std::move(p));
    }
    // Buckets hold positions, rebuilt with every page, so a tab picked between two pages of a
    // full load reads the products as they now are.
    rebuildBuckets();
    co_return true;
}

// Replaces the product at a valid position by one with the same id, as the id index is not
// touched. The buckets are not marked either: a changed type or order index shows only after
// rebuildBuckets.
void ProductsListingController::storeProduct(size_t at, Product product)
{
    // Made first, because the next line moves the product away.
    m_rowCache[at] = listing::cacheRow(product);
    m_products[at] = std::move(product);
    // Built tabs hold copies of the cached rows, so they would go on showing the old record.
    m_tabCache.clear();
}

void ProductsListingController::rebuildBuckets()
{
    // Made when a tab is next shown: a full load takes many pages in before anyone looks.
    m_bucketsStale = true;
    // The tab states were built from the old bucket positions and go with them. The one on screen
    // stays alive, because m_tab holds its own shared handle.
    m_tabCache.clear();
}

// Files product positions by type, in display order. Products with order indexes 5, 2 and 9 at
// positions 0, 1 and 2 are visited as 1, 0, 2, and every bucket receives them in that order, as
// buildTab requires.
void ProductsListingController::ensureBuckets()
{
    if (!m_bucketsStale)
        return;
    m_bucketsStale = false;
    m_buckets.clear();
    // Naming the key is enough to create an empty bucket, so these two exist even without
    // products.
    m_buckets[listing::kAllProducts];
    m_buckets[listing::kReservation];
    // Filled in display order, so each bucket is a tab's products already sorted.
    for (size_t i : listing::displayOrder(m_products)) {
        const Product& p = m_products[i];
        // A product goes into two or three buckets: one of type G with reservation rules lands
        // under G, under all products and under reservation.
        m_buckets[p.productType].push_back(i);
        m_buckets[listing::kAllProducts].push_back(i);
        if (p.isReservationDeal || p.reservationRules)
            m_buckets[listing::kReservation].push_back(i);
    }
}

// The common end of loads, saves, deletes and tab clicks. It takes the type tab's state from the
// cache or builds it, publishes its category tabs, chooses one of them and filters again, so the
// four always belong to the same state.
void ProductsListingController::onProductTabClicked(const ProductTypeTab& tab)
{
    selectedProductTypeTab.set(tab);
    ensureBuckets();
    // Stands in for a type that has no bucket because no product has that type; the tab is then
    // built empty.
    static const std::vector<size_t> kNoProducts;
    auto it = m_buckets.find(tab.key);
    // A key not met before gives a null slot, which is filled once the state is complete. The
    // reference must not outlive a clearing of the cache, so nothing between here and its last use
    // may call rebuildBuckets.
    auto& cached = m_tabCache[tab.key];
    if (!cached) {
        auto built = std::make_shared<TabState>();
        // The business's own sub-categories go in before buildTab, which takes the registry to be
        // changed as it meets custom ones. The registry is kept in the state because applyFilter
        // needs the same one to title and order the groups.
        built->registry.rebuild(m_business.businessSubCategories);
        built->tab = listing::buildTab(m_products, m_rowCache, it == m_buckets.end() ? kNoProducts : it->second, built->registry);
        cached = std::move(built);
    }
    // A shared handle, so the state survives when the cache is cleared before the next selection.
    m_tab = cached;
    categoryTabs.set(m_tab->tab.categoryTabs);
    const auto& tabs = categoryTabs.value();
    // The first tab is "All", which is there even without products, so this is a valid choice to
    // fall back on.
    auto again = tabs.begin();
    if (m_pendingCategoryTabId) {
        // Taken and emptied in one step, so a remembered category is restored once and does not
        // override a later tab click. It is matched by key, and a category that no longer has a
        // tab falls back to the first.
        const QString key = *std::exchange(m_pendingCategoryTabId, std::nullopt);
        again = std::find_if(tabs.begin(), tabs.end(), [&key](const CategoryTab& t) { return t.key == key; });
        if (again == tabs.end())
            again = tabs.begin();
    }
    selectedCategoryTab.set(*again);
    selectedCategoryTabIndex.set(int(again - tabs.begin()));
    applyFilter(searchText.text.value());
}

// The index is found by key and label together and is -1 for a tab not in the current list. The
// filter goes by the key alone and runs either way.
void ProductsListingController::onCategoryTabClicked(const CategoryTab& tab)
{
    selectedCategoryTab.set(tab);
    const auto& tabs = categoryTabs.value();
    auto it = std::find(tabs.begin(), tabs.end(), tab);
    selectedCategoryTabIndex.set(it == tabs.end() ? -1 : int(it - tabs.begin()));
    applyFilter(searchText.text.value());
}

void ProductsListingController::filterList(const QString& text)
{
    if (text.trimmed().isEmpty()) {
        // Without this a query still waiting could run after the box was emptied and bring its
        // filter back.
        m_search.cancel();
        applyFilter(text);
        return;
    }
    // The text is captured by value, since the caller's string may be gone by the time the search
    // runs.
    m_search.run([this, text] { applyFilter(text); });
}

void ProductsListingController::applyFilter(const QString& query)
{
    // The shown list first: whoever follows the groups reads it.
    auto shown = listing::filterPositions(m_tab->tab.records, m_tab->tab.keys, selectedCategoryTab.value().key, query);
    // Positions count within the tab's own records, not within m_products, so they must be grouped
    // with the same tab and registry they were filtered from.
    auto groups = listing::groupByBucket(m_tab->tab, shown, m_tab->registry);
    // Positions name records of the list rebuilt just now: equal positions may still mean other
    // records, so the views always hear of it.
    const bool sameShown = shown == shownPositions.value();
    // Both comparisons have to come before the calls to set, which move the new values away and
    // replace the old ones.
    const bool sameGroups = groups == categoryGroups.value();
    shownPositions.set(std::move(shown));
    if (sameShown)
        shownPositions.refresh();
    categoryGroups.set(std::move(groups));
    if (sameGroups)
        categoryGroups.refresh();
}

// The pointer goes into m_products and is good until that vector next changes. After a wait the
// product must be looked up again, as deleteProduct does. An unknown id gives null.
const Product* ProductsListingController::getProductById(const QString& id) const
{
    auto it = m_productIndex.constFind(id.trimmed());
    return it == m_productIndex.cend() ? nullptr : &m_products[*it];
}

void ProductsListingController::setDisplayMode(const QString& mode)
{
    const QString m = mode.trimmed().toUpper();
    // An unchanged mode returns early too, which spares a write to storage.
    if ((m != kGrid && m != kList) || m == displayMode.value())
        return;
    displayMode.set(m);
    storeDisplayMode(Session::getLoggedInUser().id, m);
}

bool ProductsListingController::showLowInventoryAlertColumn() const
{
    return m_business.isCheckAndUpdateInventoryEnabled();
}

// What the alert cell shows. With variations it is put together from the draft, or from the listed
// values without one. Otherwise text typed by the user is returned as it stands, so an unfinished
// or invalid entry is not rewritten under the cursor.
QString ProductsListingController::lowInventoryAlertDisplayTextFor(const QString& productId)
{
    const QString id = productId.trimmed();
    const Product* product = getProductById(id);
    if (!product)
        return m_alertTexts.value(id);
    if (product->hasCatalogVariations()) {
        // Each size by its name, so the cell reads without the tooltip ("Small: 5, Large: —");
        // sizes that have no alert at all leave the cell to its hint rather than to bare commas.
        const VariantAlerts draft = variationAlertDraft(id);
        QStringList parts;
        bool anyAlert = false;
        for (const auto& v : product->variations.combinedVariants) {
            const int64_t alert = variantValueOr(draft, v.id, v.lowInventoryAlert);
            // Zero is a real threshold and counts; only a negative value means no alert and shows
            // as a dash.
            anyAlert = anyAlert || alert >= 0;
            const QString label = Product::variationDisplayLabel(v);
            parts << (label.isEmpty() ? v.id.trimmed() : label) + QStringLiteral(": ")
                    + (alert < 0 ? QStringLiteral("\u2014") : listing::thresholdText(alert));
        }
        return anyAlert ? parts.join(QStringLiteral(", ")) : QString();
    }
    // Typed text wins over the stored threshold even when it is blank, so a cell the user has
    // emptied stays empty.
    if (auto it = m_alertTexts.constFind(id); it != m_alertTexts.cend())
        return *it;
    return listing::thresholdText(product->lowInventoryAlert);
}

// Keeps the raw text; it is read as a number when the updates are collected. A blank product id is
// ignored.
void ProductsListingController::setLowInventoryAlertText(const QString& productId, const QString& text)
{
    const QString id = productId.trimmed();
    if (id.isEmpty())
        return;
    // The baseline is taken at the first edit and then kept. With 5 stored, typing 8 and then 5
    // again compares 5 with 5 and leaves nothing to save; taking it anew at each edit would gain
    // nothing and could hide a change.
    if (!m_alertBaselines.contains(id)) {
        const Product* product = getProductById(id);
        m_alertBaselines.insert(id, product ? product->lowInventoryAlert : -1);
        m_alertOrder << id;
    }
    m_alertTexts.insert(id, text);
    recomputeDirty();
}

// A copy the caller may change freely. Without a draft it holds the listed alerts, and for an
// unknown product it is empty.
VariantAlerts ProductsListingController::variationAlertDraft(const QString& productId)
{
    const QString id = productId.trimmed();
    if (auto it = m_variationDrafts.constFind(id); it != m_variationDrafts.cend())
        return *it;
    const Product* product = getProductById(id);
    return product ? listingVariantBaseline(*product) : VariantAlerts{};
}

// The given list replaces the earlier draft as a whole and is not merged into it. Unknown products
// and products without variations are ignored.
void ProductsListingController::setVariationAlertDraft(const QString& productId, VariantAlerts variantAlerts)
{
    const QString id = productId.trimmed();
    const Product* product = getProductById(id);
    if (id.isEmpty() || !product || !product->hasCatalogVariations())
        return;
    // As with the plain thresholds, the first baseline stays, so later drafts are compared with
    // what was loaded and not with one another.
    if (!m_variationBaselines.contains(id)) {
        m_variationBaselines.insert(id, listingVariantBaseline(*product));
        m_variationOrder << id;
    }
    m_variationDrafts.insert(id, std::move(variantAlerts));
    recomputeDirty();
}

QString ProductsListingController::lowInventoryAlertTooltipFor(const QString& productId)
{
    const QString id = productId.trimmed();
    const Product* product = getProductById(id);
    if (!product || !product->hasCatalogVariations())
        return {};
    QHash<QString, int64_t> draft;
    for (const auto& [variant, value] : variationAlertDraft(id))
        draft.insert(variant, value);
    return Product::formatVariationLowAlertTooltip(product->variations.combinedVariants, draft);
}

QCoro::Task<void> ProductsListingController::openVariationLowAlertEditor(QString productId)
{
    const QString id = productId.trimmed();
    const Product* listed = getProductById(id);
    if (id.isEmpty() || !listed)
        co_return;
    // The listed pointer is used up to here and not after the wait, during which the products may
    // have been replaced.
    auto hydrate = ProductDetailHydrator::ensureFull(*listed, true);
    Product full = co_await fw::guarded(lifeToken(), std::move(hydrate));
    if (!full.hasCatalogVariations() || full.id != id)
        co_return;
    // The full record replaces the listed one, so the baseline is taken from what the back end
    // holds now; a baseline taken earlier stays, so drafts compare with what was loaded first.
    if (auto it = m_productIndex.constFind(id); it != m_productIndex.cend())
        storeProduct(*it, full);
    if (!m_variationBaselines.contains(id)) {
        m_variationBaselines.insert(id, listingVariantBaseline(full));
        m_variationOrder << id;
    }
    if (!m_popups)
        co_return;
    auto shown = m_popups->variationAlerts(full, variationAlertDraft(id));
    std::optional<VariantAlerts> chosen = co_await fw::guarded(lifeToken(), std::move(shown));
    if (!chosen)
        co_return;
    // The setter looks the product up again, so a choice made for a product that left the list
    // while the popup was open is dropped.
    setVariationAlertDraft(id, std::move(*chosen));
}

// One entry per changed product, those with variations first. An entry has either variationAlerts
// or lowInventoryAlert, and the save tells the two kinds apart by that key. The dirty flag and the
// request both come from here, so they follow the same rule.
jsonio::JsonList ProductsListingController::collectLowInventoryAlertUpdates() const
{
    boost::json::array updates;
    for (const QString& id : m_variationOrder) {
        const VariantAlerts changed = listingChangedVariants(m_variationDrafts.value(id), m_variationBaselines.value(id));
        if (changed.empty())
            continue;
        boost::json::array variants;
        for (const auto& [variant, value] : changed)
            variants.push_back(boost::json::object{{"variantId", jsonio::str(variant)}, {"lowInventoryAlert", value}});
        updates.push_back(boost::json::object{{"id", jsonio::str(id)}, {"variationAlerts", std::move(variants)}});
    }
    for (const QString& id : m_alertOrder) {
        // A product with a variation draft is sent through its variants, so text typed for the
        // same id adds no second entry.
        if (m_variationDrafts.contains(id))
            continue;
        // With a baseline of 5, the text "8" sends 8 and a blank text sends -1, which clears the
        // alert. With a baseline of -1, a text that is no number also reads as -1 and sends
        // nothing.
        const int64_t value = listing::thresholdFromText(m_alertTexts.value(id));
        if (value != m_alertBaselines.value(id, -1))
            updates.push_back(boost::json::object{{"id", jsonio::str(id)}, {"lowInventoryAlert", value}});
    }
    return jsonio::JsonList(updates);
}

// Works the flag out from the real differences, so typing the old value back turns it off again.
void ProductsListingController::recomputeDirty()
{
    hasLowInventoryAlertChanges.set(!collectLowInventoryAlertUpdates().empty());
    // Goes up with every edit, because the flag stays true from one changed draft to the next and
    // would not tell a watcher that the text is new.
    alertDraftRevision.set(alertDraftRevision.value() + 1);
}

// The order lists, baselines and drafts refer to one another by product id, so all six are emptied
// together.
void ProductsListingController::resetLowInventoryAlertDrafts()
{
    m_alertOrder.clear();
    m_alertBaselines.clear();
    m_alertTexts.clear();
    m_variationOrder.clear();
    m_variationBaselines.clear();
    m_variationDrafts.clear();
    hasLowInventoryAlertChanges.set(false);
}

QCoro::Task<void> ProductsListingController::saveLowInventoryAlertChanges()
{
    // The column's setting governs saving as well, and a second save is refused while one is under
    // way.
    if (!showLowInventoryAlertColumn() || isSavingLowInventoryAlerts.value())
        co_return;
    recomputeDirty();
    if (!hasLowInventoryAlertChanges.value())
        co_return;
    if (!hasListingPermission(updateOption())) {
        fw::toastError(permissionError(updateOption()));
        co_return;
    }
    // Collected once: the same list is sent and then written back into the products.
    jsonio::JsonList updates = collectLowInventoryAlertUpdates();
    isSavingLowInventoryAlerts.set(true);
    auto request = ProductApi::bulkPatchLowInventoryAlerts(m_business.id, updates);
    auto result = co_await fw::guarded(lifeToken(), std::move(request));
    // Turned off before the result is looked at, so a failed save can be tried again. The drafts
    // are still there in that case, since they are dropped only at the end of a successful one.
    isSavingLowInventoryAlerts.set(false);
    if (result.isFailure()) {
        const auto& e = *result.error();
        fw::toastError(!e.userMessage().isEmpty() ? e.userMessage() : !e.message().isEmpty() ? e.message() : kCouldNotSave);
        co_return;
    }
    // The sent values become the stored ones; the drafts start again from them.
    for (const auto& entry : updates.get()) {
        const auto& o = entry.as_object();
        const QString id = QString::fromStdString(std::string(o.at("id").as_string()));
        auto it = m_productIndex.constFind(id);
        // A product that left the list while the request was running has nothing to update.
        if (it == m_productIndex.cend())
            continue;
        Product& product = m_products[*it];
        if (const auto* variants = o.if_contains("variationAlerts")) {
            for (const auto& v : variants->as_array()) {
                const QString variantId = QString::fromStdString(std::string(v.at("variantId").as_string()));
                for (auto& cv : product.variations.combinedVariants)
                    if (cv.id == variantId) {
                        // A cleared alert arrives as -1 and is written like any other value.
                        cv.lowInventoryAlert = v.at("lowInventoryAlert").to_number<int64_t>();
                        break;
                    }
            }
        } else {
            product.lowInventoryAlert = o.at("lowInventoryAlert").to_number<int64_t>();
        }
    }
    // What the back end now holds is what the list shows: each saved product is read back, and a
    // value it stored otherwise than sent (or a change someone else made) replaces the sent one.
    // A product that cannot be read keeps the sent values.
    QStringList savedIds;
    for (const auto& entry : updates.get()) {
        const QString id = QString::fromStdString(std::string(entry.as_object().at("id").as_string())).trimmed();
        if (!id.isEmpty() && !savedIds.contains(id))
            savedIds << id;
    }
    for (const QString& id : savedIds) {
        auto read = ProductApi::getById(id, false);
        auto fetched = co_await fw::guarded(lifeToken(), std::move(read));
        // An answer for another id is skipped like a failed read, since storing it would leave the
        // id index pointing at the wrong product.
        if (fetched.isFailure() || !fetched.data() || fetched.data()->id != id)
            continue;
        // Looked up again after each wait, because positions may have shifted during the read.
        if (auto it = m_productIndex.constFind(id); it != m_productIndex.cend()) {
            Product stored = *fetched.data();
            // The list's own numbering stays: the read-back record may carry no order index.
            if (stored.orderIndex < 1)
                stored.orderIndex = m_products[*it].orderIndex;
            storeProduct(*it, std::move(stored));
        }
    }
    resetLowInventoryAlertDrafts();
    // A product read back may carry another type or order index, so the buckets are made again and
    // not just the tab states.
    rebuildBuckets();
    onProductTabClicked(selectedProductTypeTab.value());
    fw::toastSuccess(QStringLiteral("Low inventory alerts saved"));
}

// Raw materials are edited in a popup that starts from a copy of the listed record. Other
// products, and raw materials when there are no popups, are fetched in full first and go to the
// product form.
QCoro::Task<void> ProductsListingController::openProductById(QString productId)
{
    const Product* listed = getProductById(productId);
    if (!listed)
        co_return;
    if (!hasListingPermission(updateOption())) {
        fw::toastError(permissionError(updateOption()));
        co_return;
    }
    if ((isRawMaterialListingContext() || listed->productType == QLatin1String("RM")) && m_popups) {
        auto shown = m_popups->rawMaterial(m_business, std::optional<Product>(*listed));
        std::optional<Product> saved = co_await fw::guarded(lifeToken(), std::move(shown));
        // An empty answer means the popup was closed without saving, and the list stays as it is.
        if (saved)
            applySavedProductToListing(std::move(*saved));
        co_return;
    }
    auto hydrate = ProductDetailHydrator::ensureFull(*listed, true);
    Product full = co_await fw::guarded(lifeToken(), std::move(hydrate));
    auto edited = openProductForm(false, std::move(full));
    co_await fw::guarded(lifeToken(), std::move(edited));
}

QCoro::Task<void> ProductsListingController::addNewRecord()
{
    // The right follows the kind of listing and not the selected tab: adding from the raw-items
    // tab of a products listing still asks for PRODUCTS_CREATE.
    const QString create = kind == ListingKind::products ? QStringLiteral("PRODUCTS_CREATE") : QStringLiteral("RAW_ITEMS_CREATE");
    if (!hasListingPermission(create)) {
        fw::toastError(permissionError(create));
        co_return;
    }
    if (isRawMaterialListingContext() && m_popups) {
        auto shown = m_popups->rawMaterial(m_business, std::nullopt);
        std::optional<Product> saved = co_await fw::guarded(lifeToken(), std::move(shown));
        if (saved)
            applySavedProductToListing(std::move(*saved));
        co_return;
    }
    auto created = openProductForm(true, Product::empty());
    co_await fw::guarded(lifeToken(), std::move(created));
}

QCoro::Task<void> ProductsListingController::openMenuImport()
{
    // The product right is asked for in both kinds of listing.
    if (!hasListingPermission(QStringLiteral("PRODUCTS_CREATE"))) {
        fw::toastError(permissionError(QStringLiteral("PRODUCTS_CREATE")));
        co_return;
    }
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    fw::ArgMap args;
    args[QStringLiteral("business")] = m_business;
    auto opened = navigator->toNamed(Routes::MENU_AI_IMPORT, std::any(args));
    const std::any result = co_await fw::guarded(lifeToken(), std::move(opened));
    // The list is read again only when the page closes with a true "result"; a missing or false
    // one counts as nothing imported.
    if (const auto imported = fw::argValue<bool>(result, QStringLiteral("result")); imported && *imported) {
        auto loading = refresh();
        co_await fw::guarded(lifeToken(), std::move(loading));
    }
}

QCoro::Task<void> ProductsListingController::openProductForm(bool isCreate, Product product)
{
    // Remembered before the form opens, because showing the type tab again would otherwise go back
    // to the first category. The next onProductTabClicked takes it.
    m_pendingCategoryTabId = selectedCategoryTab.value().key;
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    fw::ArgMap args;
    args[QStringLiteral("isCreate")] = isCreate;
    args[QStringLiteral("product")] = std::move(product);
    args[QStringLiteral("business")] = m_business;
    auto opened = navigator->toNamed(Routes::CREATE_UPDATE_PRODUCT_WEB, std::any(std::move(args)));
    const std::any closed = co_await fw::guarded(lifeToken(), std::move(opened));
    auto handled = onProductFormClosed(closed);
    co_await fw::guarded(lifeToken(), std::move(handled));
}

QCoro::Task<void> ProductsListingController::onProductFormClosed(std::any closed)
{
    // Nothing saved: nothing changes. The saved product handed back takes its place in the list;
    // a form that only says something was saved has every page read again, the drafts asked about.
    const std::optional<std::optional<Product>> saved = savedProductOutcome(closed);
    // The outer optional is empty when nothing was saved; the inner one is empty when something
    // was saved but no product was handed back.
    if (!saved)
        co_return;
    if (*saved) {
        applySavedProductToListing(**saved);
        co_return;
    }
    // All pages are read, since without the product there is no telling which page holds the
    // change.
    auto load = fetchDataFromServer(true);
    co_await fw::guarded(lifeToken(), std::move(load));
}

// Hands the full record to the cost page and takes nothing back from it, so the list is not
// touched.
QCoro::Task<void> ProductsListingController::openCompositeCostForProduct(QString productId)
{
    const Product* listed = getProductById(productId);
    if (!listed) {
        fw::toastError(QStringLiteral("Unable to load product for cost breakdown."));
        co_return;
    }
    auto hydrate = ProductDetailHydrator::ensureFull(*listed, false);
    Product full = co_await fw::guarded(lifeToken(), std::move(hydrate));
    fw::Navigator* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    auto opened = navigator->toNamed(Routes::COMPOSITE_PRODUCT_COST_WEB, std::any(full));
    co_await fw::guarded(lifeToken(), std::move(opened));
}

// Does nothing for an unknown product or without popups, and shows no message in either case.
QCoro::Task<void> ProductsListingController::showCompositeProductCostPopup(QString productId)
{
    const Product* listed = getProductById(productId);
    if (!listed || !m_popups)
        co_return;
    auto hydrate = ProductDetailHydrator::ensureFull(*listed, true);
    Product full = co_await fw::guarded(lifeToken(), std::move(hydrate));
    m_popups->costSheet(std::move(full), m_business.id, m_business.isCheckAndUpdateInventoryEnabled());
}

// Decides by role whether deleting is offered at all. The delete right itself is tested
// separately, in mayDeleteAndConfirmed.
bool ProductsListingController::offersDelete()
{
    return AppUtils::isSystemAdminRole();
}

// The right is tested before the question, so a user who lacks it sees the refusal and is not
// asked to confirm first. Without dialogs the answer is no, as nothing could be confirmed.
QCoro::Task<bool> ProductsListingController::mayDeleteAndConfirmed(QString option, QString question)
{
    if (!hasListingPermission(option)) {
        fw::toastError(permissionError(option));
        co_return false;
    }
    if (!m_dialogs)
        co_return false;
    // A handle of its own keeps the dialogs alive while the question is open.
    const std::shared_ptr<ControllerDialogs> dialogs = m_dialogs;
    auto asked = dialogs->confirm(QStringLiteral("Confirmation"), question, QStringLiteral("Yes, Delete"));
    co_return co_await fw::guarded(lifeToken(), std::move(asked));
}

QCoro::Task<void> ProductsListingController::deleteProduct(QString productId)
{
    const QString id = productId.trimmed();
    const Product* listed = getProductById(id);
    if (!listed)
        co_return;
    const QString option = kind == ListingKind::products ? QStringLiteral("PRODUCTS_DELETE") : QStringLiteral("RAW_ITEMS_DELETE");
    auto asked = mayDeleteAndConfirmed(option, QStringLiteral("Are you sure you want to delete this product?"));
    const bool agreed = co_await fw::guarded(lifeToken(), std::move(asked));
    // The list may have been reloaded while the question was open, which would leave the earlier
    // pointer dangling, and the product may be gone by now.
    listed = getProductById(id);
    if (!agreed || !listed)
        co_return;
    if (listed->productType == QLatin1String("RM")) {
        // Raw materials are not deleted from here; a listing that reads its list again after a
        // delete still does so.
        fw::toastInfo(QStringLiteral("Coming soon"));
        if (reloadsAfterDelete) {
            auto reload = fetchDataFromServer();
            co_await fw::guarded(lifeToken(), std::move(reload));
        }
        co_return;
    }
    // Types other than these two end here, without a request.
    if (listed->productType != QLatin1String("G") && listed->productType != QLatin1String("CP"))
        co_return;
    // The product goes with what is kept about it (wastes, stock ledger, reviews, under each
    // variation's key, or its own id without variations) in one step of the server's, which leaves
    // everything as it was when any part fails; only its own result says the product is gone. The
    // variations are the listed ones, so the data of a product removed meanwhile still goes.
    QStringList variationIds;
    for (const CombinedVariant& v : listed->variations.combinedVariants)
        variationIds << v.id;
    auto request = ProductDeletionApi::removeWithData(m_business.id, id, variationIds);
    const remote::ApiResult<DeletionResult> reply = co_await fw::guarded(lifeToken(), std::move(request));
    const DeletionResult result = deletion_requests::resultOf(reply, QStringLiteral("Error during deletion: "));
    if (!result.success) {
        fw::toastError(result.message);
        co_return;
    }
    // A listing set to reload takes the server's word for the new list; otherwise the product is
    // taken out in place and the loaded pages stay.
    if (reloadsAfterDelete) {
        auto reload = fetchDataFromServer();
        co_await fw::guarded(lifeToken(), std::move(reload));
        co_return;
    }
    // Searched again, because positions may have changed while the request was running.
    auto at = m_productIndex.constFind(id);
    if (at == m_productIndex.cend())
        co_return;
    const size_t position = *at;
    // Erased at the same position in both vectors, which must stay in step.
    m_products.erase(m_products.begin() + long(position));
    m_rowCache.erase(m_rowCache.begin() + long(position));
    // Every product behind the gap moves up by one: removing position 1 of a, b, c takes c from 2
    // to 1. The index is therefore filled anew instead of losing one key.
    m_productIndex.clear();
    for (size_t i = 0; i < m_products.size(); ++i)
        m_productIndex.insert(m_products[i].id, i);
    reshowTabs();
}

// Shows the current tabs again after a product was saved or removed, and keeps the chosen category
// where it still exists.
void ProductsListingController::reshowTabs()
{
    rebuildBuckets();
    // Copied first, because onProductTabClicked replaces the selection.
    const CategoryTab category = selectedCategoryTab.value();
    onProductTabClicked(selectedProductTypeTab.value());
    const auto& tabs = categoryTabs.value();
    // Key and label must both still match. "All" needs no second pass, and a category that lost
    // its last product leaves the choice made by onProductTabClicked.
    if (category.key != listing::kAllSubCategories && std::find(tabs.begin(), tabs.end(), category) != tabs.end())
        onCategoryTabClicked(category);
}

bool ProductsListingController::offersDeleteAll() const
{
    return kind == ListingKind::products && AppUtils::isSystemAdminRole();
}

QCoro::Task<void> ProductsListingController::handleDeleteAllProducts()
{
    // A raw-items list shows none of the products this would remove.
    if (kind != ListingKind::products)
        co_return;
    // No right of its own is asked here: only the system administrator is offered it, and the
    // back end decides who may empty a business.
    if (!m_dialogs)
        co_return;
    // As in mayDeleteAndConfirmed, the local handle outlives the wait.
    const std::shared_ptr<ControllerDialogs> dialogs = m_dialogs;
    auto asked = dialogs->confirm(QStringLiteral("Confirmation"), QStringLiteral("Are you sure you want to delete all products?"),
                                  QStringLiteral("Yes, Delete"));
    const bool agreed = co_await fw::guarded(lifeToken(), std::move(asked));
    if (!agreed)
        co_return;
    auto request = ProductDeletionApi::removeAllWithData(m_business.id);
    const remote::ApiResult<DeletionResult> reply = co_await fw::guarded(lifeToken(), std::move(request));
    const DeletionResult result = deletion_requests::resultOf(reply, QStringLiteral("Error during deletion: "));
    if (!result.success) {
        fw::toastError(result.message);
        co_return;
    }
    // Comes before the check on the deleted count, so the notice also appears when raw materials
    // were all there was.
    if (result.keptRawMaterialCount > 0)
        fw::toastInfo(QStringLiteral("Coming soon"));
    // Nothing was removed, so the shown list still holds and no reload is needed.
    if (result.deletedCount == 0)
        co_return;
    auto reload = fetchDataFromServer();
    co_await fw::guarded(lifeToken(), std::move(reload));
}

// Goes through two stages: m_phoneSearch here, then filterList, which passes a text that is not
// blank on to m_search. Both are cancelled in onClose.
void ProductsListingController::onSearchChanged(const QString& text)
{
    m_phoneSearch.run([this, text] { filterList(text); });
}

// Puts a saved product into the list without a reload, replacing the listed one or appending a new
// one. A product with a blank id is ignored, as the index could not find it again.
void ProductsListingController::applySavedProductToListing(Product product)
{
    if (product.id.trimmed().isEmpty())
        return;
    if (auto it = m_productIndex.constFind(product.id); it != m_productIndex.cend()) {
        // An order index below 1 means none was given, so the product keeps its listed place.
        if (product.orderIndex < 1)
            product.orderIndex = m_products[*it].orderIndex;
        storeProduct(*it, std::move(product));
    } else {
        int64_t largest = 0;
        for (const auto& p : m_products)
            largest = std::max(largest, p.orderIndex);
        // A new product without an index goes to the end: listed indexes 3, 7 and 5 give it 8.
        if (product.orderIndex < 1)
            product.orderIndex = largest + 1;
        // The index entry takes the size before the push, and the cache row is made before the
        // product is moved, in the same order as in ingest.
        m_productIndex.insert(product.id, m_products.size());
        m_rowCache.push_back(listing::cacheRow(product));
        m_products.push_back(std::move(product));
    }
    reshowTabs();
}
