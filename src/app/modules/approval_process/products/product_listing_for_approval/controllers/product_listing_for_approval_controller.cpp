/*
 * Lists products for approval in tabs and runs the steps on them. A load reads the businesses,
 * settles the business choice for the tab, fetches the tab into m_tabRows and m_productById, and
 * filterList then publishes the matching rows as productList. Tab clicks, business choices and
 * finished steps return through reloadCurrentTabData. Tickets from m_loadGuard let a newer load
 * overrule an older one. m_productById holds only the products of the tab fetched last, so each
 * row step first looks its product up there.
 */
#include "app/modules/approval_process/products/product_listing_for_approval/controllers/product_listing_for_approval_controller.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/app_enums.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/utils/product_deletion_utility.h"
#include "app/modules/approval_process/models/client_pages.h"
#include "app/modules/approval_process/models/listed_businesses.h"
#include "app/modules/approval_process/models/tab_counts.h"
#include "app/modules/base/controller_dialogs.h"
#include "data/remote/v1/business/business_api.h"
#include "data/remote/v1/core/error_translator.h"
#include "data/remote/v1/deletions/product_deletion_api.h"
#include "data/remote/v1/products/product_api.h"
#include "data/remote/v1/products/product_approval_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <boost/json.hpp>

#include <algorithm>

// A marker entry, told from real businesses by the id kAllBusinesses; the code compares that id,
// not the label.
DropDown ProductListingForApprovalController::allBusinessesChoice()
{
    return DropDown(kAllBusinesses, QStringLiteral("All"), QStringLiteral("Show all businesses"));
}

// The callbacks may be empty, and each is tested before use. An empty askPassword also removes the
// tab of deleted products, and since onProductTabClicked accepts only keys in m_tabs, that list
// cannot be selected then.
ProductListingForApprovalController::ProductListingForApprovalController(std::shared_ptr<ControllerDialogs> dialogs,
                                                                         BusinessPicker pickBusiness, PasswordAsker askPassword,
                                                                         BusinessShower showBusinesses, ProductOpener openProduct)
    : m_dialogs(std::move(dialogs)),
      m_pickBusiness(std::move(pickBusiness)),
      m_askPassword(std::move(askPassword)),
      m_showBusinesses(std::move(showBusinesses)),
      m_openProduct(std::move(openProduct)),
      m_tabs{{kAllProducts, QStringLiteral("All Products")},
             {kInactive, QStringLiteral("In-Active Products")},
             {kPending, QStringLiteral("Pending For Approval")}}
{
    // Only where products can be deleted is there a list of deleted ones.
    if (m_askPassword)
        m_tabs.push_back({kDeleted, QStringLiteral("Restore Data")});
}

void ProductListingForApprovalController::onReady()
{
    BaseController::onReady();
    fw::spawn(fetchDataFromServer(), QStringLiteral("productApprovals.load"));
}

// The count narrows to the chosen business only for the selected tab, because only that tab's
// products are in m_productById to tell their business. If the pending tab holds 5 rows, 2 of them
// of the chosen business, it counts 2 while selected and 5 from another tab. The all-products tab
// is counted whole, as it was fetched for one business already.
int ProductListingForApprovalController::getFilteredTabCount(const QString& key) const
{
    const QString chosen = selectedBusiness.value().id;
    const bool countAll = key == kAllProducts || key != selectedTab.value() || chosen.isEmpty() || chosen == kAllBusinesses;
    return approval::tabRowCount(m_tabRows, key, countAll, [&](const approval::ViewProduct& row) {
        const auto product = m_productById.constFind(row.id);
        return product != m_productById.constEnd() && product->businessId == chosen;
    });
}

QString ProductListingForApprovalController::tabLabel(const RoleManagementTabData& tab) const
{
    return approval::countedTabLabel(tab.label, getFilteredTabCount(tab.key));
}

// Gives each tab an empty entry instead of removing it. The difference matters to
// recountAllProductsTab, which takes a missing entry for a tab not loaded yet.
void ProductListingForApprovalController::clearTabs()
{
    m_tabRows = {{kAllProducts, {}}, {kInactive, {}}, {kPending, {}}, {kDeleted, {}}};
}

// The full load: the businesses first, then the products of the selected tab. The choice of
// business must be settled between the two, because fetchTab reads it to decide whom to ask for.
QCoro::Task<void> ProductListingForApprovalController::fetchDataFromServer()
{
    // Taken before the permission check, so an older load still waiting is overruled even if this
    // one is refused.
    const fw::RequestGuard::Ticket ticket = m_loadGuard.next();
    // Reached by its path by a member of the team the console does not give the product
    // approvals: the refusal, and nothing is asked of the back end.
    if (!PlatformRolePermissions::hasMenuAccess(QStringLiteral("PRODUCTS_APPROVALS"))) {
        // An overruled load does not clear this flag itself, so the refusal has to.
        isLoading.set(false);
        fw::toastError(TranslationKeys::textOperationNotAllowed());
        co_return;
    }
    auto listing = approval::listedBusinesses(ticket, isLoading);
    const std::optional<QList<Business>> listed = co_await std::move(listing);
    if (!listed)
        co_return;
    // Cleared only once the new list is here; a load that stops above leaves the former businesses
    // in place.
    m_businessOrder.clear();
    m_businessNames.clear();
    m_allBusinessOptions.clear();
    for (const Business& business : *listed) {
        if (business.id.isEmpty())
            continue;
        // Names, order and options are filled together and once per id. fetchTab sends a request
        // for each entry of m_businessOrder, so a duplicate would bring the same products twice.
        if (!m_businessNames.contains(business.id)) {
            m_businessNames.insert(business.id, business.name); // the first name wins
            m_businessOrder.append(business.id);
            m_allBusinessOptions.emplace_back(business.id, business.name, business.addressInfo.address);
        }
    }
    if (!m_allBusinessOptions.empty()) {
        // The caches describe the former load. With them empty, the sync below falls back to "All"
        // on the inactive and pending tabs, so the fetch asks every business and fills the cache
        // afresh.
        m_inactiveTabBusinessIds.clear();
        m_approvalTabBusinessIds.clear();
        syncBusinessDropdownForCurrentTab();
        if (!co_await loadCurrentTab(ticket))
            co_return;
        filterList(searchText.value());
    } else {
        clearTabs();
        m_productById.clear();
        m_inactiveTabBusinessIds.clear();
        m_approvalTabBusinessIds.clear();
        m_businessOptions.clear();
        productList.set({});
    }
    // Reached only by a load that was not overtaken; the earlier returns leave the flag to the
    // newer load.
    isLoading.set(false);
}

// False means that a newer load took over, and the caller must stop without touching isLoading or
// the list. A failed request still gives true, with the tab left empty.
QCoro::Task<bool> ProductListingForApprovalController::loadCurrentTab(fw::RequestGuard::Ticket ticket)
{
    // The deleted products are read even when there is no business.
    if (m_allBusinessOptions.empty() && selectedTab.value() != kDeleted) {
        clearTabs();
        m_productById.clear();
        co_return true;
    }
    co_return co_await fetchTab(selectedTab.value(), ticket);
}

// Makes the row and also files the product under its id, so it belongs only in a fetch of the tab
// being shown. The row is made first, since the product is moved away at the end; a later product
// with the same id replaces the earlier one in the map.
approval::ViewProduct ProductListingForApprovalController::rowOf(Product product)
{
    approval::ViewProduct row = viewRowOf(product);
    product.businessName = row.businessName;
    m_productById.insert(product.id, std::move(product));
    return row;
}

// Changes no state, which lets recountAllProductsTab build rows for a tab that is not shown. An
// unknown business gives an empty name, which fetchDeletedTab then fills from the backup.
approval::ViewProduct ProductListingForApprovalController::viewRowOf(const Product& product) const
{
    approval::ViewProduct row;
    row.id = product.id;
    row.name = product.productName;
    row.description = product.description;
    row.businessName = m_businessNames.value(product.businessId);
    row.image = product.firstImage();
    row.productType = product.productType;
    row.unitName = AppEnums::getUnitLabel(product.unitCode);
    return row;
}

// Refreshes the rows behind the all-products count while another tab is shown. It does nothing
// when that tab is the one shown, was never loaded, or has no remembered business.
QCoro::Task<void> ProductListingForApprovalController::recountAllProductsTab()
{
    // Only a count shown for a business already loaded is brought up to date; the rows and
    // products of the tab shown stay as they are.
    const QString businessId = m_allProductsBusinessId;
    if (businessId.isEmpty() || selectedTab.value() == kAllProducts || m_tabRows.find(kAllProducts) == m_tabRows.end())
        co_return;
    // The counter is only read. Taking a ticket with next() would overrule a load that is under
    // way.
    const uint64_t loadsBefore = m_loadGuard.counter(); // a load started meanwhile has the last word
    auto fetching = ProductApi::listAll(businessId, QStringLiteral("summary"), {});
    const auto reply = co_await fw::guarded(lifeToken(), std::move(fetching));
    // The answer is dropped if the controller is gone, a load began during the wait, or the
    // all-products tab has moved to another business.
    if (m_loadGuard.isDisposed() || m_loadGuard.counter() != loadsBefore || businessId != m_allProductsBusinessId)
        co_return;
    // A failure is only logged, and the former count stays.
    if (reply.isFailure()) {
        qCDebug(lcBusiness).noquote() << "Error fetching products for businessId=" + businessId + ": " + reply.error()->userMessage();
        co_return;
    }
    std::vector<approval::ViewProduct> rows;
    for (const Product& p : reply.data()->items)
        rows.push_back(viewRowOf(p));
    m_tabRows[kAllProducts] = std::move(rows);
    // The tab labels are drawn from the list shown: a change of it redraws them.
    productList.refresh();
}

// Fetches one tab for the chosen business, or for each business in turn when the choice is "All".
// The rows are collected aside and put in place only after the last answer, so no half-filled tab
// is ever shown. The result is read as in loadCurrentTab: false only when overtaken.
QCoro::Task<bool> ProductListingForApprovalController::fetchTab(const QString& key, fw::RequestGuard::Ticket ticket)
{
    const QString chosen = selectedBusiness.value().id;
    const bool single = !chosen.isEmpty() && chosen != kAllBusinesses;
    auto emptyTab = [&] {
        m_tabRows[key] = {};
        m_productById.clear();
        selectedProductIds.set({});
    };
    // Turned off before the business choice matters: the deleted products are read in one request
    // for all businesses, and filterList narrows them afterwards.
    if (key == kDeleted)
        co_return co_await fetchDeletedTab(ticket);
    // The all-products tab shows one business at a time; it never asks for every business's products.
    if (key == kAllProducts && !single) {
        emptyTab();
        co_return true;
    }
    jsonio::Object filters;
    if (key == kInactive)
        filters["status"] = "02";
    else if (key == kPending)
        filters["approvalStatus"] = "10";
    // With "All" and three businesses this makes three requests, one after another; with one
    // chosen it makes a single one.
    const QStringList businesses = single ? QStringList{chosen} : m_businessOrder;
    std::vector<Product> products;
    for (const QString& businessId : businesses) {
        auto fetching = ProductApi::listAll(businessId, QStringLiteral("summary"), jsonio::JsonMap(filters));
        const auto reply = co_await std::move(fetching);
        // Checked after each wait, so an overtaken fetch sends no further requests and changes
        // nothing.
        if (!ticket.isCurrent())
            co_return false;
        if (reply.isFailure()) {
            // The first failure ends the fetch: a tab half filled would miss products silently.
            qCDebug(lcBusiness).noquote() << "Error fetching tab=" + key + " businessId=" + businessId + ": " + reply.error()->userMessage();
            emptyTab();
            co_return true;
        }
        for (const Product& p : reply.data()->items)
            products.push_back(p);
    }
    // Cleared only after the last wait. Until here the tab shown keeps its products and its ticks,
    // and an overtaken fetch has not disturbed them.
    m_productById.clear();
    selectedProductIds.set({});
    std::vector<approval::ViewProduct> rows;
    QSet<QString> seenBusinesses;
    for (Product& p : products) {
        // Noted before rowOf takes the product over by move.
        if (!p.businessId.isEmpty())
            seenBusinesses.insert(p.businessId);
        rows.push_back(rowOf(std::move(p)));
    }
    m_tabRows[key] = std::move(rows);
    if (key != kAllProducts) {
        // If "All" found products of businesses A and B and the person then chooses A, the fetch
        // sees only A. The cache keeps both, so B can still be chosen next.
        QSet<QString>& cache = businessCacheOf(key);
        if (!single)
            cache = std::move(seenBusinesses); // a fetch for one business keeps what "All" found
        applyTabCache(cache);
    }
    co_return true;
}

// Sets the offered businesses and the choice for the selected tab, so selectedTab must be set
// before the call. The all-products tab gets no "All" entry, because fetchTab brings nothing there
// without a single business.
void ProductListingForApprovalController::syncBusinessDropdownForCurrentTab()
{
    // With no businesses there is nothing to choose from; the present choice is left as it is.
    if (m_allBusinessOptions.empty()) {
        m_businessOptions.clear();
        return;
    }
    if (selectedTab.value() == kAllProducts) {
        m_businessOptions = m_allBusinessOptions;
        const auto offered = [&](const QString& id) {
            return std::find_if(m_businessOptions.begin(), m_businessOptions.end(), [&](const DropDown& d) { return d.id == id; });
        };
        // The business chosen on another tab, else the one this tab showed last (a tab whose
        // choice is "All" does not send it back to the first business), else the first.
        auto it = offered(selectedBusiness.value().id);
        if (it == m_businessOptions.end())
            it = offered(m_allProductsBusinessId);
        // front() has an element here, since an empty list of businesses returned above.
        selectedBusiness.set(it != m_businessOptions.end() ? *it : m_businessOptions.front());
        // Remembered for the way back: with X shown here and "All" chosen on the pending tab
        // meanwhile, returning brings X again.
        m_allProductsBusinessId = selectedBusiness.value().id;
        return;
    }
    if (selectedTab.value() == kDeleted) {
        // Every business, from "All" whatever was chosen before.
        m_businessOptions = {allBusinessesChoice()};
        m_businessOptions.insert(m_businessOptions.end(), m_allBusinessOptions.begin(), m_allBusinessOptions.end());
        selectedBusiness.set(m_businessOptions.front());
        return;
    }
    applyTabCache(businessCacheOf(selectedTab.value()));
}

// Goes through m_allBusinessOptions and not the set, which has no order, so the businesses keep
// the order they were listed in. A choice that is no longer offered becomes "All".
void ProductListingForApprovalController::applyTabCache(const QSet<QString>& cache)
{
    // "All" and the businesses that had such products when "All" was last loaded.
    std::vector<DropDown> options{allBusinessesChoice()};
    for (const DropDown& d : m_allBusinessOptions)
        if (cache.contains(d.id))
            options.push_back(d);
    const auto it = std::find_if(options.begin(), options.end(), [&](const DropDown& d) { return d.id == selectedBusiness.value().id; });
    selectedBusiness.set(it != options.end() ? *it : options.front());
    m_businessOptions = std::move(options);
}

// Publishes the rows of the selected tab that match the business and the search, without any
// request. It runs at the end of each load as well as on a search, and replaces productList as a
// whole.
void ProductListingForApprovalController::filterList(const QString& query)
{
    searchText.set(query);
    const QString chosen = selectedBusiness.value().id;
    // The all-products rows are left unfiltered by business, having been fetched for the chosen
    // one only.
    const bool byBusiness = selectedTab.value() != kAllProducts && chosen != kAllBusinesses;
    std::vector<approval::ViewProduct> shown;
    const auto it = m_tabRows.find(selectedTab.value());
    if (it != m_tabRows.end())
        for (const approval::ViewProduct& row : it->second) {
            if (byBusiness) {
                const auto product = m_productById.constFind(row.id);
                if (product == m_productById.constEnd() || product->businessId != chosen)
                    continue;
            }
            // The space keeps the end of the product name and the start of the business name from
            // forming a match together.
            if (matchesSearchQuery(query, row.name + QLatin1Char(' ') + row.businessName))
                shown.push_back(row);
        }
    // Back to the first page before the new rows appear, as the former page may lie past their
    // end.
    page.set(0);
    productList.set(std::move(shown));
}

// The steps build on each other: the tab is set first because the sync reads it, and the search is
// emptied before the reload because the closing filterList applies searchText. The key is taken by
// value, so it lasts through the waits.
QCoro::Task<void> ProductListingForApprovalController::onProductTabClicked(QString key)
{
    if (std::none_of(m_tabs.begin(), m_tabs.end(), [&](const RoleManagementTabData& t) { return t.key == key; }))
        co_return;
    selectedTab.set(key);
    // The pending tab is always in selection mode, and every other tab is entered without it.
    if (key == kPending)
        enterSelectionMode();
    else
        exitSelectionMode();
    syncBusinessDropdownForCurrentTab();
    searchText.set(QString());
    co_await reloadCurrentTabData();
}

// Loads the selected tab again with the businesses already known, and shows it under the present
// search.
QCoro::Task<void> ProductListingForApprovalController::reloadCurrentTabData()
{
    // No ticket is taken on this path. If the first load is still waiting for the businesses, it
    // goes on and fetches whichever tab is selected by then.
    if (m_allBusinessOptions.empty() && selectedTab.value() != kDeleted) {
        filterList(searchText.value());
        co_return;
    }
    isLoading.set(true);
    const fw::RequestGuard::Ticket ticket = m_loadGuard.next();
    if (!co_await loadCurrentTab(ticket))
        co_return;
    isLoading.set(false);
    filterList(searchText.value());
}

// Cancelling or choosing the same business again causes no request. On the all-products tab the
// choice is also remembered, so that the tab comes back to it.
QCoro::Task<void> ProductListingForApprovalController::openBusinessSelection()
{
    auto picking = approval::pickBusiness(lifeToken(), m_pickBusiness, m_businessOptions);
    const std::optional<DropDown> picked = co_await std::move(picking);
    if (!picked || picked->id == selectedBusiness.value().id)
        co_return;
    selectedBusiness.set(*picked);
    if (selectedTab.value() == kAllProducts)
        m_allProductsBusinessId = picked->id;
    co_await reloadCurrentTabData();
}

// The pointer leads into m_productById and is good only until that map changes, which any load may
// do. Callers copy what they need before they wait; null means that the product is not loaded.
const Product* ProductListingForApprovalController::getProductById(const QString& id) const
{
    const auto it = m_productById.constFind(id);
    return it == m_productById.constEnd() ? nullptr : &*it;
}

void ProductListingForApprovalController::enterSelectionMode()
{
    m_ticks.enter();
}

void ProductListingForApprovalController::exitSelectionMode()
{
    m_ticks.exit();
}

// Takes the ids from productList, the whole filtered list, whereas the two row handlers below work
// on shownRows().
void ProductListingForApprovalController::selectAllVisible()
{
    std::vector<QString> ids;
    for (const approval::ViewProduct& row : productList.value())
        ids.push_back(row.id);
    m_ticks.tickAll(ids);
}

void ProductListingForApprovalController::clearSelection()
{
    m_ticks.clear();
}

// The index counts within shownRows(). A tap outside selection mode, out of range, or on a product
// no longer loaded is ignored.
void ProductListingForApprovalController::handleTapOnRow(int shownIndex)
{
    const std::vector<approval::ViewProduct> rows = shownRows();
    if (isSelectionMode.value() && shownIndex >= 0 && size_t(shownIndex) < rows.size() && m_productById.contains(rows[size_t(shownIndex)].id))
        m_ticks.toggle(rows[size_t(shownIndex)].id);
}

// Unlike a tap, this needs no selection mode beforehand.
void ProductListingForApprovalController::handleLongPressOnRow(int shownIndex)
{
    const std::vector<approval::ViewProduct> rows = shownRows();
    if (shownIndex >= 0 && size_t(shownIndex) < rows.size())
        m_ticks.tickAll({rows[size_t(shownIndex)].id});
}

// Approves one product after a confirmation. On the inactive tab it also activates the product,
// and the question is worded for that.
QCoro::Task<void> ProductListingForApprovalController::handleApproveClick(QString productId)
{
    if (!getProductById(productId) || !m_dialogs)
        co_return; // the row's product is no longer loaded
    // Read once before the waits, so the question, the request and the error text agree even if
    // the tab changes meanwhile.
    const bool activate = isInactiveTab();
    auto asking = m_dialogs->confirm(TranslationKeys::textConfirmation(),
                                     activate ? QStringLiteral("Are you sure you want to make this product active?")
                                              : QStringLiteral("Are you sure you want to update product details?"),
                                     QStringLiteral("Yes, Update"));
    if (!co_await fw::guarded(lifeToken(), std::move(asking)))
        co_return;
    fw::LoaderScope loader;
    auto approving = ProductApprovalApi::approveProducts({productId}, activate);
    const remote::ApiResult<bool> reply = co_await fw::guarded(lifeToken(), std::move(approving));
    // Hidden by hand, since the scope itself ends only after the message and the reload.
    loader.hide();
    if (reply.isFailure()) {
        QString message = reply.error()->userMessage();
        if (message.isEmpty())
            message = activate ? QStringLiteral("Error updating product. Please try again.") : QStringLiteral("Error While requesting");
        fw::toastError(message);
        co_return;
    }
    auto telling = m_dialogs->success(QString(), QStringLiteral("Product has been updated successfully"), TranslationKeys::textContinue());
    if (co_await fw::guarded(lifeToken(), std::move(telling)))
        co_await fw::guarded(lifeToken(), reloadCurrentTabData());
}

// Approves the ticked products in one request. It needs selection mode and at least one tick, and
// it tests both before asking anything.
QCoro::Task<void> ProductListingForApprovalController::handleApproveSelectedClick()
{
    if (!m_dialogs)
        co_return;
    if (!isSelectionMode.value() || selectedProductIds.value().isEmpty())
        co_return;
    auto asking = m_dialogs->confirm(TranslationKeys::textConfirmation(), QStringLiteral("Approve all selected products?"),
                                     QStringLiteral("Yes, Approve"));
    if (!co_await fw::guarded(lifeToken(), std::move(asking)))
        co_return;
    QStringList ids;
    // Read after the answer to the question, so the ticks as they then stand are used. Those whose
    // product is no longer loaded are passed over.
    for (const QString& id : selectedProductIds.value())
        if (m_productById.contains(id))
            ids.append(id);
    if (ids.isEmpty()) {
        // Ticked products that are no longer loaded: nothing is approved, so nothing reads as approved.
        fw::toastError(QStringLiteral("Error approving products"));
        co_return;
    }
    ids.sort(); // one request names them in a stable order
    fw::LoaderScope loader;
    auto approving = ProductApprovalApi::approveProducts(ids, isInactiveTab());
    const remote::ApiResult<bool> reply = co_await fw::guarded(lifeToken(), std::move(approving));
    loader.hide();
    if (reply.isFailure()) {
        const QString message = reply.error()->userMessage();
        fw::toastError(message.isEmpty() ? QStringLiteral("Error approving products") : message);
        co_return; // the ticks stay for another try
    }
    auto telling = m_dialogs->success(QString(), QStringLiteral("Selected products have been approved successfully"),
                                      TranslationKeys::textContinue());
    if (!co_await fw::guarded(lifeToken(), std::move(telling)))
        co_return;
    exitSelectionMode();
    if (isPendingForApprovalTab())
        enterSelectionMode(); // the pending tab is always ticked from, with nothing ticked after a batch
    co_await fw::guarded(lifeToken(), reloadCurrentTabData());
}

// Any key but kInactive gets the pending tab's set. The all-products and deleted tabs have no such
// set, so callers must turn them away first, as fetchTab and the dropdown sync do.
QSet<QString>& ProductListingForApprovalController::businessCacheOf(const QString& key)
{
    return key == kInactive ? m_inactiveTabBusinessIds : m_approvalTabBusinessIds;
}

// Fills the deleted tab and m_productById from the backups. A failed request is logged and leaves
// the tab empty, still with true, so that the caller finishes its load.
QCoro::Task<bool> ProductListingForApprovalController::fetchDeletedTab(fw::RequestGuard::Ticket ticket)
{
    auto listing = ProductDeletionApi::listBackups();
    const remote::ApiResult<QList<ProductBackupEntry>> reply = co_await std::move(listing);
    if (!ticket.isCurrent())
        co_return false;
    m_productById.clear();
    selectedProductIds.set({});
    if (reply.isFailure()) {
        qCDebug(lcBusiness).noquote() << "Error fetching deleted products: " + reply.error()->userMessage();
        m_tabRows[kDeleted] = {};
        co_return true;
    }
    std::vector<approval::ViewProduct> rows;
    for (const ProductBackupEntry& entry : reply.data().value_or(QList<ProductBackupEntry>{})) {
        // The row steps find their product by id, so an entry without one is not listed.
        if (entry.productId.isEmpty())
            continue;
        approval::ViewProduct row = rowOf(entry.product);
        if (row.businessName.isEmpty())
            row.businessName = entry.businessName; // a business that is gone keeps the name it had
        rows.push_back(std::move(row));
    }
    m_tabRows[kDeleted] = std::move(rows);
    co_return true;
}

// The common course of deleting, restoring and permanent deletion: runBackupStep asks for the
// password and calls run with it, the success is told, and the tab is read again. If the step does
// not go through, nothing is reloaded.
QCoro::Task<void> ProductListingForApprovalController::confirmedStep(BackupStep step,
                                                                     std::function<QCoro::Task<DeletionResult>(QString password)> run,
                                                                     bool recountsAllProducts)
{
    if (!m_askPassword)
        co_return;
    auto stepping = approval::runBackupStep(lifeToken(), step, m_askPassword, std::move(run));
    if (!co_await std::move(stepping))
        co_return;
    if (m_dialogs) {
        auto telling = m_dialogs->success(QString(), step.told, TranslationKeys::textContinue());
        co_await fw::guarded(lifeToken(), std::move(telling));
    }
    // Finished before the recount starts. The reload takes a new ticket, and a recount waiting
    // across it would find the counter changed and drop its answer.
    co_await fw::guarded(lifeToken(), reloadCurrentTabData());
    // A product restored is back among its business's products: the all-products count says so
    // at once, not only once that tab is opened again.
    if (recountsAllProducts)
        co_await fw::guarded(lifeToken(), recountAllProductsTab());
}

// Deletes a live product; on the deleted tab the lookup gives null and nothing happens.
QCoro::Task<void> ProductListingForApprovalController::handleDeleteClick(QString productId)
{
    const Product* product = isDeletedTab() ? nullptr : getProductById(productId);
    if (!product)
        co_return;
    // Copied out now, because the pointer may no longer hold once the password dialog has been
    // waited for.
    const QString businessId = product->businessId;
    // Named before the wait: the call outlives it whole.
    std::function<QCoro::Task<DeletionResult>(QString)> run = [businessId, productId](QString password) {
        return ProductDeletionUtility::deleteProductCompletely(businessId, productId, std::move(password), {});
    };
    auto stepping = confirmedStep(approval::deleteStep(QStringLiteral("product")), std::move(run));
    co_await std::move(stepping);
}

// Guards both steps on a backup: the deleted tab must be selected and the product loaded. call is
// the deletion function to run, wrapped so that only the password is still to come.
QCoro::Task<void> ProductListingForApprovalController::backupStepOnDeleted(QString productId, BackupStep step, DeletedProductStep call,
                                                                           bool recountsAllProducts)
{
    if (!isDeletedTab() || !getProductById(productId))
        co_return;
    std::function<QCoro::Task<DeletionResult>(QString)> run = [productId, call](QString password) {
        return call(productId, std::move(password), {});
    };
    auto stepping = confirmedStep(std::move(step), std::move(run), recountsAllProducts);
    co_await std::move(stepping);
}

QCoro::Task<void> ProductListingForApprovalController::handleRestoreClick(QString productId)
{
    // Passes true to recount, since a restored product joins its business's products again.
    return backupStepOnDeleted(std::move(productId), approval::restoreStep(QStringLiteral("product")),
                               &ProductDeletionUtility::restoreProductData, true);
}

QCoro::Task<void> ProductListingForApprovalController::handlePermanentlyDeleteClick(QString productId)
{
    // No recount: a product on this tab was not among the live ones, so removing its backup leaves
    // their count alone.
    return backupStepOnDeleted(std::move(productId), approval::permanentDeleteStep(QStringLiteral("product")),
                               &ProductDeletionUtility::permanentlyDeleteProduct, false);
}

// Gives the business, or nothing after dealing with the failure itself, so callers simply stop. A
// cancelled request stays silent, and a successful answer without a business is told as an error.
QCoro::Task<std::optional<Business>> ProductListingForApprovalController::businessOfProduct(QString businessId, bool showLoading)
{
    auto fetching = BusinessApi::getById(businessId, showLoading);
    const remote::ApiResult<Business> reply = co_await fw::guarded(lifeToken(), std::move(fetching));
    if (reply.isFailure()) {
        // A request the person cancelled is no failure to tell.
        if (reply.error()->code() != QLatin1String("REQUEST_CANCELLED")) {
            const QString said = reply.error()->userMessage();
            fw::toastError(said.isEmpty() ? QStringLiteral("Error fetching business") : said);
        }
        co_return std::nullopt;
    }
    const std::optional<Business> business = reply.data();
    if (!business) {
        fw::toastError(QStringLiteral("Error fetching business. Please try again."));
        co_return std::nullopt;
    }
    co_return business;
}

// The shower takes a list, which here holds the product's one business. It is fetched fresh,
// without the loading display that openInProductForm asks for.
QCoro::Task<void> ProductListingForApprovalController::viewAllBusinesses(QString productId)
{
    const Product* product = isDeletedTab() ? nullptr : getProductById(productId);
    if (!product || !m_showBusinesses)
        co_return;
    auto fetching = businessOfProduct(product->businessId, false);
    const std::optional<Business> business = co_await std::move(fetching);
    if (!business)
        co_return;
    std::vector<Business> shown{*business};
    auto showing = m_showBusinesses(std::move(shown));
    co_await fw::guarded(lifeToken(), std::move(showing));
}

// The product is taken by value because the loaded map may change while the business is fetched.
// The form opens only once the business is there, and the tab is read again only if the form
// reports a save.
QCoro::Task<void> ProductListingForApprovalController::openInProductForm(Product product, bool fromBackup)
{
    if (!m_openProduct)
        co_return;
    auto fetching = businessOfProduct(product.businessId, true);
    const std::optional<Business> business = co_await std::move(fetching);
    if (!business)
        co_return;
    auto opening = m_openProduct(*business, std::move(product), fromBackup);
    const bool saved = co_await fw::guarded(lifeToken(), std::move(opening));
    if (saved)
        co_await fw::guarded(lifeToken(), reloadCurrentTabData());
}

QCoro::Task<void> ProductListingForApprovalController::handleFullDetailsClick(QString productId)
{
    const Product* product = isDeletedTab() ? nullptr : getProductById(productId);
    if (!product || !m_openProduct)
        co_return;
    // The rows are the listing's short form of each product; the form saves what it was given
    // whole, so it opens only on the full record as the server holds it now.
    auto reading = ProductApi::getById(productId, true);
    const remote::ApiResult<Product> full = co_await fw::guarded(lifeToken(), std::move(reading));
    // An answer counts only if it holds the product asked for. The ids are compared without
    // surrounding spaces, so "P7 " matches "P7".
    if (full.isFailure() || !full.data() || full.data()->id.trimmed() != productId.trimmed()) {
        const QString said = full.isFailure() ? full.error()->userMessage() : QString();
        // Only a cancelled request stays silent. An answer without the right product has no text
        // of its own, so the general error text is shown.
        if (!full.isFailure() || full.error()->code() != QLatin1String("REQUEST_CANCELLED"))
            fw::toastError(said.isEmpty() ? remote::ApiErrorResolver::fromException(nullptr) : said);
        co_return;
    }
    auto opening = openInProductForm(*full.data(), false);
    co_await std::move(opening);
}

// Opens the product as the backup holds it, without reading it from the product service as
// handleFullDetailsClick does. A missing product is told only while the deleted tab is still
// selected.
QCoro::Task<void> ProductListingForApprovalController::handleBackupProductDetailsClick(QString productId)
{
    const Product* product = isDeletedTab() ? getProductById(productId) : nullptr;
    if (!product) {
        if (isDeletedTab())
            fw::toastError(QStringLiteral("Backup data not found"));
        co_return;
    }
    // The product is copied into the call, so a later load that rebuilds the map does not affect
    // the form.
    auto opening = openInProductForm(*product, true);
    co_await std::move(opening);
}
