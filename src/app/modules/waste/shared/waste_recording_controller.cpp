/*
 * Loads the stocked catalogue, builds up a selection of waste from it and sends that selection
 * under a chosen reason. The load fills m_rows and its index, and the tab, the search and the page
 * narrow them to what is shown. Clicks and typed counts end in setBundleCount() for plain products
 * and in takeConfigured() for products with options; both write to the shared list `bundles`,
 * which save() hands to submit(). Rows are found by product id and bundles by bundle id, since
 * either list may change while a dialog or a request is awaited.
 */
#include "app/modules/waste/shared/waste_recording_controller.h"

#include "app/base/json/json_write.h"
#include "app/core/inventory/available_catalogue.h"
#include "app/core/constants/routes.h"
#include "app/core/business/catalogue_cache.h"
#include "app/core/navigation/role_based_permissions.h"
#include "app/core/navigation/route_screen_refresh.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/drop_down_data.h"
#include "app/core/utils/finger_print_controller.h"
#include "app/models/inventory.h"
#include "app/models/waste_report.h"
#include "app/modules/base/controller_dialogs.h"
#include "data/remote/v1/inventory/inventory_api.h"
#include "data/remote/v1/products/product_api.h"
#include "data/remote/v1/waste/waste_api.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/ui_text.h"
#include "framework/log.h"
#include "framework/navigator.h"

#include <algorithm>

namespace {

// A product's plain bundle has this prefix and the product id as its whole id, so a product has at
// most one such bundle. A configured bundle starts with "cfg_" instead, and editBundle() tells the
// two apart by this prefix.
const QString kSimple = QStringLiteral("simple_");

// A size is found by its own title ("Tea(Small)") as well as by the names it is listed under.
QString wasteSearchTextOf(const WasteCatalogueRow& row)
{
    // Only the first combined variant gives the size title; a product without variants adds an
    // empty one, which costs no more than a trailing space in the searched text.
    const auto& variants = row.product.variations.combinedVariants;
    const QString sizeTitle = variants.empty() ? QString() : variants.front().combinedTitle;
    return row.name + QLatin1Char(' ') + row.product.posListingSearchName() + QLatin1Char(' ') + sizeTitle + QLatin1Char(' ')
           + row.product.productName;
}

} // namespace

// Turns the reply's data into one row per product, in the reply's order.
std::vector<WasteCatalogueRow> wasteCatalogueRowsFrom(const jsonio::Object& data)
{
    AvailableCatalogue catalogue = availableCatalogueFrom(data);
    const InventoryInfo& info = catalogue.info;
    std::vector<WasteCatalogueRow> rows;
    for (Product& p : catalogue.products) {
        WasteCatalogueRow row;
        row.name = waste::listingDisplayName(p);
        row.unitPrice = waste::listingUnitPrice(p);
        // A product without an inventory summary still gets a row: its stock is then the product's
        // own figure, and stockKept is false so that the two cases can be told apart.
        const InventoryInfoData* summary = info.find(p.id);
        row.stockKept = summary != nullptr;
        row.stock = summary ? summary->totalQuantity : p.stock;
        // The move comes last, because the name, the price, the id and the stock above are all
        // read from `p`.
        row.product = std::move(p);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The permission table's own wording is used when it has any; a missing or blank text gives the
// general sentence, so a refusal is never an empty toast.
QString wasteRefusalOf(const QString& task, const Business& business)
{
    const auto configured = RoleBasedPermissions::getTaskErrorMessage(task, business);
    return configured && !configured->trimmed().isEmpty() ? *configured : QStringLiteral("Operation not allowed");
}

// The three shared helpers may be null, and each is checked before use: without dialogs, messages
// become toasts and a removal is not asked about; without a reason choice nothing is sent; without
// a configurator no options can be chosen.
WasteRecordingController::WasteRecordingController(Business business, bool phone, std::shared_ptr<ControllerDialogs> dialogs,
                                                   std::shared_ptr<WasteReasonChoice> reasons,
                                                   std::shared_ptr<WasteProductConfigurator> configurator)
    : m_business(std::move(business)),
      m_phone(phone),
      m_dialogs(std::move(dialogs)),
      m_reasonChoice(std::move(reasons)),
      m_configurator(std::move(configurator)),
      m_reasons(DropDownData::getProductWasteReasons())
{}

WasteRecordingController::~WasteRecordingController() = default;

QString WasteRecordingController::refusalOf(const QString& task) const
{
    return wasteRefusalOf(task, m_business);
}

// Only the desktop reads the stored display mode; the phone stays with the value displayMode
// starts with.
void WasteRecordingController::onInit()
{
    BaseController::onInit();
    if (!m_phone)
        displayMode.set(WasteDisplayModePreference::loadForCurrentUser());
}

// The pending callbacks hold a bare `this`, so they are cancelled before the base class closes.
void WasteRecordingController::onClose()
{
    for (fw::Timer& timer : m_pillTimers)
        timer.cancel();
    m_pillTimers.clear();
    BaseController::onClose();
}

// The mode is trimmed and upper-cased first. An unknown mode, or the one already shown, is
// dropped, so the preference is written only on a real change; the screen switches at once and
// does not wait for that write.
void WasteRecordingController::setDisplayMode(const QString& mode)
{
    const QString m = mode.trimmed().toUpper();
    if ((m != kGrid && m != kList) || m == displayMode.value())
        return;
    displayMode.set(m);
    fw::spawn(WasteDisplayModePreference::saveForCurrentUser(m), QStringLiteral("waste.displayMode"));
}

// Opens a product's pill and starts its countdown afresh. The earlier timer is cancelled before
// its key is reused, or it would close the pill too soon after a second click.
void WasteRecordingController::showPill(const QString& productId)
{
    pillVisible.insert(productId, true);
    if (auto found = m_pillTimers.find(productId); found != m_pillTimers.end())
        found->cancel();
    // The timer ends with the controller: its close cancels every one still pending.
    m_pillTimers.insert(productId, fw::Clock::instance().singleShot(kPillOpen, nullptr, [this, productId] { hidePill(productId); }));
}

// Keeps the product's entry with the value false and drops its timer, so m_pillTimers holds a
// timer only for a pill that is still counting down.
void WasteRecordingController::hidePill(const QString& productId)
{
    pillVisible.insert(productId, false);
    if (auto found = m_pillTimers.find(productId); found != m_pillTimers.end()) {
        found->cancel();
        m_pillTimers.erase(found);
    }
}

void WasteRecordingController::handlePillPlusClick(const QString& productId)
{
    showPill(productId);
    plus(productId);
}

// The count is lowered first, since it decides whether the countdown starts again. At zero the
// pill is not renewed, and the timer already running closes it.
void WasteRecordingController::handlePillMinusClick(const QString& productId)
{
    minus(productId);
    if (countOf(productId) > 0)
        showPill(productId);
}

void WasteRecordingController::onReady()
{
    BaseController::onReady();
    fw::spawn(start(), QStringLiteral("waste.start"));
}

QCoro::Task<void> WasteRecordingController::start()
{
    // The phone's screen records waste and nothing else; the desktop's also leads to the history.
    const QString task = m_phone ? QStringLiteral("WASTE_CREATE") : QStringLiteral("WASTE_VIEW");
    // Without the task the user is told why and taken back, and no catalogue is requested. Loading
    // is ended here because load(), which otherwise does it, never runs.
    if (!RoleBasedPermissions::hasTaskPermission(task, m_business)) {
        isLoading.set(false);
        fw::toastError(refusalOf(task));
        auto leaving = handleBackClicked();
        co_await fw::guarded(lifeToken(), std::move(leaving));
        co_return;
    }
    auto loading = load();
    co_await fw::guarded(lifeToken(), std::move(loading));
}

// Fetches the catalogue and rebuilds the rows, the index and the tabs. The selection in `bundles`
// is left alone, so it may hold products that the new catalogue no longer has.
QCoro::Task<void> WasteRecordingController::load()
{
    // Each load takes a new ticket, so when two overlap only the latest may write its answer.
    auto ticket = m_loads.next();
    isLoading.set(true);
    const QString businessId = m_business.id.trimmed();
    if (businessId.isEmpty()) {
        isLoading.set(false);
        fw::toastError(QStringLiteral("Please select a business first."));
        co_return;
    }
    auto request =
        InventoryReadsApi::productsWithInventoryInfo(businessId, false, ticket.token, 0, 0, false, QStringLiteral("full"));
    auto reply = co_await std::move(request);
    // An overtaken load leaves isLoading as it is, because the newer load is still running and
    // will end it.
    if (!ticket.isCurrent())
        co_return;
    if (reply.isFailure()) {
        isLoading.set(false);
        const QString message = reply.error()->userMessage().trimmed();
        qCWarning(lcBusiness) << "Error fetching products with inventory:" << message;
        // Said in a toast; the catalogue keeps what it showed (on a first load, nothing).
        fw::toastError(message.isEmpty() ? QStringLiteral("Error loading data. Please try again.") : message);
        co_return;
    }
    m_rows = wasteCatalogueRowsFrom(reply.data() ? reply.data()->get() : jsonio::Object());
    // The index holds positions in m_rows, so it has to be rebuilt whenever the rows are; an old
    // position could name another product or lie past the end.
    m_rowIndex.clear();
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rowIndex.insert(m_rows[i].product.id, i);
    std::vector<SubCategory> subCategories = Category::sortedBusinessSubCategoriesFrom(m_business);
    // The subcategories carried by the business come first, and the cache is asked only when there
    // are none. That is a second wait, so the ticket is checked again before anything is written.
    if (subCategories.empty()) {
        auto subRequest = CatalogueCache::getAllSubCategoriesList(businessId);
        subCategories = co_await std::move(subRequest);
        if (!ticket.isCurrent())
            co_return;
    }
    m_tabs = {AppUtils::allSubCategoriesOption()};
    // A subcategory gets a tab only if at least one row belongs to it; the option for all of them
    // stays first.
    for (const SubCategory& sub : subCategories)
        if (std::any_of(m_rows.begin(), m_rows.end(),
                        [&sub](const WasteCatalogueRow& r) { return r.product.subCategory.id == sub.id; }))
            m_tabs.push_back(sub);
    // The chosen tab may have lost its last product in the reload. Falling back to all rows avoids
    // an empty list under a tab that is no longer there.
    if (std::none_of(m_tabs.begin(), m_tabs.end(), [this](const SubCategory& s) { return s.id == selectedTab.value(); }))
        selectedTab.set(kAll);
    isLoading.set(false);
    // A reload shows the chosen tab afresh, its search emptied as a tab choice empties it.
    searchText.set(QString());
    refreshVisible();
}

// Works out visibleRows from m_rows, the tab and the search text. It does not run by itself, so
// whoever changes one of these calls it afterwards.
void WasteRecordingController::refreshVisible()
{
    std::vector<WasteCatalogueRow> shown;
    const QString tab = selectedTab.value();
    for (const WasteCatalogueRow& row : m_rows) {
        if (tab != kAll && row.product.subCategory.id != tab)
            continue;
        if (!matchesSearchQuery(searchText.value(), wasteSearchTextOf(row)))
            continue;
        shown.push_back(row);
    }
    visibleRows.set(std::move(shown));
    // A shorter list can leave the page past its end. With 20 rows a page, going from 41 rows to
    // 15 while on page 2 leaves one page, so the page becomes 0; an empty list gives 0 too.
    if (page.value() >= pageCount())
        page.set(std::max(pageCount() - 1, 0));
}

void WasteRecordingController::selectTab(const QString& subCategoryId)
{
    selectedTab.set(subCategoryId);
    searchText.set(QString());
    page.set(0);
    refreshVisible();
}

void WasteRecordingController::filter(const QString& text)
{
    searchText.set(text);
    page.set(0);
    refreshVisible();
}

// Pages count from 0. With no rows pageCount() is 0, and the inner max keeps the upper bound at 0,
// since std::clamp needs its bounds in order.
void WasteRecordingController::setPage(int p)
{
    page.set(std::clamp(p, 0, std::max(pageCount() - 1, 0)));
}

// Keeps the size between 5 and 100 and goes back to the first page, as the old page number would
// point at other rows under a new size.
void WasteRecordingController::setRowsPerPage(int rows)
{
    rowsPerPage.set(std::clamp(rows, 5, 100));
    page.set(0);
}

// Division rounded up: with 20 rows a page, 40 rows give 39 / 20 + 1 = 2 pages and 41 give 40 / 20
// + 1 = 3. Zero rows are handled apart, as the formula would give 1.
int WasteRecordingController::pageCount() const
{
    const int n = int(visibleRows.size());
    const int r = std::max(rowsPerPage.value(), 1);
    return n == 0 ? 0 : (n - 1) / r + 1;
}

// Both ends are held to the list's size: 45 rows at 20 a page on page 2 give rows 40 to 44, and a
// page past the end gives an empty list.
std::vector<WasteCatalogueRow> WasteRecordingController::pageRows() const
{
    const auto& all = visibleRows.value();
    const size_t r = size_t(std::max(rowsPerPage.value(), 1));
    const size_t from = std::min(size_t(std::max(page.value(), 0)) * r, all.size());
    const size_t to = std::min(from + r, all.size());
    return {all.begin() + ptrdiff_t(from), all.begin() + ptrdiff_t(to)};
}

// Null for a product not in the catalogue. The pointer leads into m_rows and holds only until the
// next load replaces them, so code resuming after a wait looks the row up again by id.
const WasteCatalogueRow* WasteRecordingController::rowOf(const QString& productId) const
{
    const auto it = m_rowIndex.find(productId);
    return it == m_rowIndex.end() ? nullptr : &m_rows[*it];
}

// Adds up the product's plain and configured bundles: 2 plain and 3 with options give 5, where
// simpleCountOf() gives 2. An amount that would overflow the sum is left out of it.
int64_t WasteRecordingController::countOf(const QString& productId) const
{
    int64_t sum = 0;
    for (const waste::Bundle& b : bundles.value())
        if (b.sourceProductId == productId)
            sum = waste::checkedAdd(sum, b.bundleQuantity).value_or(sum);
    return sum;
}

int64_t WasteRecordingController::simpleCountOf(const QString& productId) const
{
    for (const waste::Bundle& b : bundles.value())
        if (b.bundleId == kSimple + productId)
            return b.bundleQuantity;
    return 0;
}

// Fixed items always call for a choice. Otherwise the product's own option groups decide alone if
// it has any, even when all are hidden; the first variant's groups count only when the product has
// none.
bool WasteRecordingController::requiresConfiguration(const Product& product)
{
    if (!product.fixedItems.empty())
        return true;
    const auto visible = [](const std::vector<OptionGroup>& groups) {
        return std::any_of(groups.begin(), groups.end(), [](const OptionGroup& g) { return g.isVisible; });
    };
    if (!product.optionGroups.empty())
        return visible(product.optionGroups);
    return product.hasCatalogVariations() && visible(product.variations.combinedVariants.front().optionGroups);
}

// An unknown product answers false, so plus() goes on to setBundleCount(), which adds nothing
// without a row.
bool WasteRecordingController::needsConfiguration(const QString& productId) const
{
    const WasteCatalogueRow* row = rowOf(productId);
    return row && requiresConfiguration(row->product);
}

// The returned function holds `this` and reads the current rows at each call, so it must not
// outlive the controller.
waste::ProductLookup WasteRecordingController::productLookup() const
{
    return [this](const QString& id) -> const Product* {
        const WasteCatalogueRow* row = id.trimmed().isEmpty() ? nullptr : rowOf(id.trimmed());
        return row ? &row->product : nullptr;
    };
}

waste::NameLookup WasteRecordingController::nameLookup() const
{
    return [this](const QString& id, const QString& fallback) {
        const WasteCatalogueRow* known = rowOf(id);
        return known && !known->name.isEmpty() ? known->name : fallback;
    };
}

// Sets a product's plain bundle to exactly `count`; zero or less removes it. Without a position an
// existing bundle changes where it stands, and with one it is built anew and put there.
void WasteRecordingController::setBundleCount(const QString& productId, int64_t count, std::optional<size_t> position,
                                              const QString& subtitle)
{
    const QString id = kSimple + productId;
    const auto& list = bundles.value();
    const auto at = std::find_if(list.begin(), list.end(), [&id](const waste::Bundle& b) { return b.bundleId == id; });
    if (count <= 0) {
        bundles.removeWhere([&id](const waste::Bundle& b) { return b.bundleId == id; });
        return;
    }
    count = std::min(count, waste::kMaxQuantity);
    // Only the count changes here: the lines and the subtitle stay, and the `subtitle` argument is
    // not used. This branch needs no catalogue row, so a count can still be changed after its
    // product has left the catalogue.
    if (at != list.end() && !position) {
        waste::Bundle next = *at;
        next.bundleQuantity = count;
        bundles.replace(size_t(at - list.begin()), std::move(next));
        return;
    }
    const WasteCatalogueRow* row = rowOf(productId);
    if (!row)
        return;
    waste::Bundle bundle = waste::simpleBundle(row->product, count);
    bundle.detailSubtitle = subtitle;
    // A product made of ingredients holds no stock of its own: its waste lowers its ingredients.
    if (row->product.productType == QLatin1String("CP")) {
        // The recipe is laid out for 1 and the count is kept apart in bundleQuantity, which is why
        // a later change of count can leave the lines as they are.
        bundle.lines = waste::ingredientLines(row->product, row->product.categoryId, row->product.unitCode, 1, nameLookup());
        // Refused before the removal below, so an existing bundle is not lost here to a product
        // without a recipe.
        if (bundle.lines.empty()) {
            const QString title = bundle.sourceProductName.isEmpty() ? row->product.productName : bundle.sourceProductName;
            fw::toastError(QStringLiteral("Cannot waste ") + fw::quoted(title)
                           + QStringLiteral(" — composite has no ingredient recipe."));
            return;
        }
    }
    // Removing first keeps the id single. It can also shorten the list below the wanted position,
    // so the insert is held to the size: position 3 in a list cut from 4 to 3 means the end.
    bundles.removeWhere([&id](const waste::Bundle& b) { return b.bundleId == id; });
    if (position)
        bundles.insert(std::min(*position, bundles.size()), std::move(bundle));
    else
        bundles.append(std::move(bundle));
}

// A product with options opens the chooser in a task of its own and its count changes only once
// something is chosen; any other goes up by one at once.
void WasteRecordingController::plus(const QString& productId)
{
    if (needsConfiguration(productId)) {
        fw::spawn(beginConfigurableWasteSelection(productId), QStringLiteral("waste.configure"));
        return;
    }
    setBundleCount(productId, simpleCountOf(productId) + 1);
}

// A product with options may stand in several bundles, so there is no single one to lower here;
// bundleMinus() works on a given bundle instead.
void WasteRecordingController::minus(const QString& productId)
{
    if (needsConfiguration(productId))
        return;
    setBundleCount(productId, simpleCountOf(productId) - 1);
}

// Lets the user choose the options, then puts the result in place of `replaceBundleId` if one is
// given. The ids are taken by value because the coroutine goes on after its caller's strings may
// be gone. Closing the chooser without a choice changes nothing.
QCoro::Task<void> WasteRecordingController::beginConfigurableWasteSelection(QString productId,
                                                                             std::optional<QString> replaceBundleId)
{
    const WasteCatalogueRow* row = rowOf(productId);
    if (!row)
        co_return;
    if (!requiresConfiguration(row->product)) {
        plus(productId);
        co_return;
    }
    if (!m_configurator)
        co_return;
    auto opening = m_configurator->configure(row->product, std::nullopt, true);
    const std::optional<WasteConfigured> chosen = co_await fw::guarded(lifeToken(), std::move(opening));
    if (!chosen)
        co_return;
    // The place is looked up after the wait, as the selection may have changed while the chooser
    // was open. If the bundle is gone by then, the choice is added as a new one.
    std::optional<size_t> position;
    if (replaceBundleId) {
        const auto& list = bundles.value();
        const auto at = std::find_if(list.begin(), list.end(), [&](const waste::Bundle& b) { return b.bundleId == *replaceBundleId; });
        if (at != list.end())
            position = size_t(at - list.begin());
        bundles.removeWhere([&](const waste::Bundle& b) { return b.bundleId == *replaceBundleId; });
    }
    takeConfigured(productId, *chosen, position);
}

bool WasteRecordingController::isEditable(const waste::Bundle& bundle) const
{
    return rowOf(bundle.sourceProductId) != nullptr;
}

// Opens a bundle's choice again and puts the answer where the bundle stood. A bundle whose product
// is not in the catalogue cannot be edited.
QCoro::Task<void> WasteRecordingController::editBundle(QString bundleId)
{
    const auto& list = bundles.value();
    const auto at = std::find_if(list.begin(), list.end(), [&](const waste::Bundle& b) { return b.bundleId == bundleId; });
    if (at == list.end() || !isEditable(*at) || !rowOf(at->sourceProductId))
        co_return;
    // A copy, because the list may change during the wait and the iterator would then no longer be
    // valid; the product id is still needed afterwards.
    const waste::Bundle bundle = *at;
    const Product& catalogued = rowOf(bundle.sourceProductId)->product;
    const bool configurable = requiresConfiguration(catalogued);
    // Wasted without its options: chosen again from the start, alone or with options.
    if (configurable && bundle.bundleId.startsWith(kSimple)) {
        auto choosing = beginConfigurableWasteSelection(bundle.sourceProductId, bundleId);
        co_await std::move(choosing);
        co_return;
    }
    if (!m_configurator)
        co_return;
    // The line as it was chosen; a plain product opens as itself with the bundle's count.
    std::optional<Product> prefill;
    if (bundle.product) {
        prefill = *bundle.product;
    } else if (!configurable) {
        prefill = catalogued;
        prefill->selectedQuantity.set(bundle.bundleQuantity);
    }
    auto opening = m_configurator->configure(catalogued, std::move(prefill), false);
    const std::optional<WasteConfigured> chosen = co_await fw::guarded(lifeToken(), std::move(opening));
    if (!chosen)
        co_return;
    const auto& now = bundles.value();
    const auto still = std::find_if(now.begin(), now.end(), [&](const waste::Bundle& b) { return b.bundleId == bundleId; });
    std::optional<size_t> position;
    if (still != now.end())
        position = size_t(still - now.begin());
    // The old bundle goes before the new choice is taken, or unchanged options would merge into
    // it: 3 edited to 4 must give 4, not 7.
    bundles.removeWhere([&](const waste::Bundle& b) { return b.bundleId == bundleId; });
    takeConfigured(bundle.sourceProductId, *chosen, position);
}

// Turns a finished choice into the selection in one of three ways: the plain bundle when the
// product is taken alone, a higher count on a bundle with matching lines, or a new configured
// bundle.
void WasteRecordingController::takeConfigured(const QString& productId, const WasteConfigured& configured,
                                              std::optional<size_t> position)
{
    const WasteCatalogueRow* row = rowOf(productId);
    if (!row)
        return;
    const int64_t quantity = std::clamp<int64_t>(configured.line.selectedQuantity.value(), 1, waste::kMaxQuantity);
    const bool configurable = requiresConfiguration(row->product);
    if (configured.productAlone || !configurable) {
        const QString title = row->name.isEmpty() ? row->product.productName : row->name;
        const QString subtitle = configurable ? title + QStringLiteral(" only") : QString();
        // A fresh choice adds to the plain bundle already there, so 2 and then 3 give 5. With a
        // position the choice replaces a bundle, so the quantity is set as it is.
        if (!position && simpleCountOf(productId) > 0)
            setBundleCount(productId, std::min(simpleCountOf(productId) + quantity, waste::kMaxQuantity));
        else
            setBundleCount(productId, quantity, position, subtitle);
        return;
    }
    // The lines follow what was chosen: the line's own selected groups are its option groups.
    Product chosen = configured.line;
    chosen.optionGroups = chosen.selectedOptionGroups;
    // Only the options marked as selected are passed on, gathered under their group's id; a group
    // without any gets no entry.
    QHash<QString, QStringList> selectedIds;
    for (const OptionGroup& group : chosen.selectedOptionGroups)
        for (const OptionItem& option : group.options)
            if (option.isSelected)
                selectedIds[group.id].push_back(option.id);
    QHash<QString, int64_t> fixed;
    // A fixed item counts at least once, even if its own quantity is zero; one without an id
    // cannot be keyed and is left out.
    for (const Product& item : chosen.fixedItems)
        if (!item.id.isEmpty())
            fixed.insert(item.id, std::max<int64_t>(item.selectedQuantity.value(), 1));
    std::vector<waste::BundleLine> lines = waste::configuredLines(chosen, selectedIds, fixed, productLookup(), nameLookup());
    if (lines.empty())
        return;
    // A matching bundle keeps its own place in the list, so `position` has no effect here. Its id
    // is copied first, as the pointer leads into the list that is about to be changed.
    if (const waste::Bundle* same = waste::findMergeableConfigured(bundles.value(), productId, lines)) {
        const QString sameId = same->bundleId;
        const auto& list = bundles.value();
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].bundleId != sameId)
                continue;
            waste::Bundle next = list[i];
            // A sum that overflows comes back empty and is taken as the maximum, the same limit
            // that holds a sum that is merely too large.
            next.bundleQuantity = std::min(waste::checkedAdd(next.bundleQuantity, quantity).value_or(waste::kMaxQuantity),
                                           waste::kMaxQuantity);
            // A new copy instead of a change to the shared product: copies of the bundle point at
            // the same object and would see their quantity change.
            auto copy = std::make_shared<Product>(configured.line);
            copy->selectedQuantity.set(next.bundleQuantity);
            next.product = std::move(copy);
            bundles.replace(i, std::move(next));
            return;
        }
    }
    waste::Bundle bundle;
    // The added key makes each configured bundle's id its own, so one product can be listed
    // several times with different options.
    bundle.bundleId = QStringLiteral("cfg_") + productId + QLatin1Char('_') + AppUtils::newLocalTempKey();
    bundle.detailSubtitle = waste::configuredSubtitle(configured.line, row->product);
    auto copy = std::make_shared<Product>(configured.line);
    copy->selectedQuantity.set(quantity);
    bundle.product = std::move(copy);
    bundle.sourceProductId = productId;
    bundle.sourceProductName = row->name;
    bundle.sourceKind = waste::classify(row->product);
    bundle.bundleQuantity = quantity;
    bundle.lines = std::move(lines);
    if (position)
        bundles.insert(std::min(*position, bundles.size()), std::move(bundle));
    else
        bundles.append(std::move(bundle));
}

// Changes a bundle's count but never removes it: 1 with a delta of -1 stays 1, and bundleMinus()
// sees to the removal. An unknown id changes nothing.
void WasteRecordingController::addToBundle(const QString& bundleId, int64_t delta)
{
    const auto& list = bundles.value();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].bundleId != bundleId)
            continue;
        waste::Bundle next = list[i];
        next.bundleQuantity = std::clamp<int64_t>(next.bundleQuantity + delta, 1, waste::kMaxQuantity);
        // The product's own quantity follows the bundle's, because editBundle() opens the chooser
        // from this product and would otherwise show the old count.
        if (next.product) {
            auto copy = std::make_shared<Product>(*next.product);
            copy->selectedQuantity.set(next.bundleQuantity);
            next.product = std::move(copy);
        }
        bundles.replace(i, std::move(next));
        return;
    }
}

// Takes the text of a count field. "12" gives 12, while an empty text, letters, "2.5", "-3" or a
// number too large to read all count as 0 and leave the product without a plain bundle.
void WasteRecordingController::setCount(const QString& productId, const QString& text)
{
    if (needsConfiguration(productId))
        return;
    bool ok = false;
    const qlonglong typed = text.trimmed().toLongLong(&ok);
    // A typed count makes the product's bundle afresh, at the end of the selection (plus and
    // minus keep its place).
    const QString id = kSimple + productId;
    bundles.removeWhere([&id](const waste::Bundle& b) { return b.bundleId == id; });
    setBundleCount(productId, ok && typed > 0 ? int64_t(typed) : 0);
}

void WasteRecordingController::bundlePlus(const QString& bundleId)
{
    addToBundle(bundleId, 1);
}

// Above 1 the count goes down without a question; at 1 the next step would remove the bundle, so
// the user is asked first.
QCoro::Task<void> WasteRecordingController::bundleMinus(QString bundleId)
{
    const auto& list = bundles.value();
    const auto at = std::find_if(list.begin(), list.end(), [&](const waste::Bundle& b) { return b.bundleId == bundleId; });
    if (at == list.end())
        co_return;
    if (at->bundleQuantity > 1) {
        addToBundle(bundleId, -1);
        co_return;
    }
    auto asking = confirmRemove(bundleId);
    co_await std::move(asking);
}

// Removes by id after the answer, so a bundle that has gone in the meantime does no harm.
QCoro::Task<void> WasteRecordingController::confirmRemove(QString bundleId)
{
    if (!m_dialogs) {
        removeBundle(bundleId);
        co_return;
    }
    auto asking = m_dialogs->confirm(QStringLiteral("Confirmation"), QStringLiteral("Are you sure you want to delete this Item?"),
                                     QStringLiteral("Delete"));
    const bool yes = co_await fw::guarded(lifeToken(), std::move(asking));
    if (yes)
        removeBundle(bundleId);
}

void WasteRecordingController::removeBundle(const QString& bundleId)
{
    bundles.removeWhere([&bundleId](const waste::Bundle& b) { return b.bundleId == bundleId; });
}

int64_t WasteRecordingController::totalQuantity() const
{
    return waste::totalQuantityOf(bundles.value());
}

// Empty when the sum cannot be held; submit() sends nothing in that case.
std::optional<int64_t> WasteRecordingController::totalValue() const
{
    return waste::totalValueOf(bundles.value());
}

// The desktop screen opens with the right to view alone, so the right to record is checked here,
// and again in save().
void WasteRecordingController::openWasteFromOrder()
{
    if (!RoleBasedPermissions::hasTaskPermission(QStringLiteral("WASTE_CREATE"), m_business)) {
        fw::toastError(refusalOf(QStringLiteral("WASTE_CREATE")));
        return;
    }
    if (fw::Navigator* n = fw::Navigator::root())
        (void)n->toNamed(Routes::WASTE_FROM_ORDER_WEB);
}

// Checks the selection and the permission before asking for a reason, then submits. A dismissed or
// blank reason ends it with the selection kept.
QCoro::Task<void> WasteRecordingController::save()
{
    if (isSaving.value())
        co_return;
    if (bundles.empty()) {
        fw::toastError(QStringLiteral("Please select product and then proceed"));
        co_return;
    }
    if (!RoleBasedPermissions::hasTaskPermission(QStringLiteral("WASTE_CREATE"), m_business)) {
        fw::toastError(refusalOf(QStringLiteral("WASTE_CREATE")));
        co_return;
    }
    if (!m_reasonChoice)
        co_return;
    auto asking = m_reasonChoice->choose(m_reasons, m_phone);
    const std::optional<QString> reason = co_await fw::guarded(lifeToken(), std::move(asking));
    if (!reason || reason->trimmed().isEmpty())
        co_return;
    auto sending = submit(*reason);
    const bool saved = co_await fw::guarded(lifeToken(), std::move(sending));
    // Nothing is said here, because submit() has already told the user of any failure it wants
    // shown.
    if (!saved)
        co_return;
    if (m_phone) {
        // The phone's recording is a screen of its own: Continue leaves it, and the list under it
        // loads again on this answer.
        if (m_dialogs) {
            auto telling = m_dialogs->success(QString(), kSaved, QStringLiteral("Continue"));
            co_await fw::guarded(lifeToken(), std::move(telling));
        } else {
            fw::toastSuccess(kSaved);
        }
        auto leaving = handleBackClicked(std::any(true));
        co_await fw::guarded(lifeToken(), std::move(leaving));
        co_return;
    }
    if (m_dialogs) {
        auto telling = m_dialogs->success(QString(), kSaved, QStringLiteral("OK"));
        co_await fw::guarded(lifeToken(), std::move(telling));
    } else {
        fw::toastSuccess(kSaved);
    }
    // The screen starts over: no pill stays open on a count that is gone.
    for (fw::Timer& timer : m_pillTimers)
        timer.cancel();
    m_pillTimers.clear();
    pillVisible.clear();
    // Loads again because recorded waste may have lowered the stock shown in the rows.
    auto reloading = load();
    co_await fw::guarded(lifeToken(), std::move(reloading));
}

// Sends the selection and answers true only when something was recorded. On every other way out
// after the request, while the screen lives, the selection is still there to try again.
QCoro::Task<bool> WasteRecordingController::submit(QString reasonCode)
{
    // Checked a second time because save() looked before the reason was asked for, and another
    // save may have begun during that wait.
    if (isSaving.value())
        co_return false;
    const QString businessId = m_business.id.trimmed();
    if (businessId.isEmpty()) {
        fw::toastError(QStringLiteral("Please select a business first."));
        co_return false;
    }
    const jsonio::JsonList request = waste::requestBundles(bundles.value());
    // No bundle with a count and lines: nothing to send, and nothing to say.
    if (request.get().empty())
        co_return false;
    // A value past what the money type holds would go out wrapped: nothing is sent, and the save
    // is told as failed with the selection kept.
    if (!totalValue()) {
        fw::toastError(QStringLiteral("Error saving waste. Please try again."));
        co_return false;
    }
    // Set only after all the checks above, so their early returns have nothing to undo.
    isSaving.set(true);
    auto life = lifeToken();
    auto sending = WasteApi::completeManual(businessId, reasonCode, request);
    auto reply = co_await std::move(sending);
    // The screen may have closed while the request ran; no member may be touched then, not even
    // isSaving.
    if (!life.alive())
        co_return false;
    isSaving.set(false);
    if (reply.isFailure()) {
        const remote::ApiError& error = *reply.error();
        // A cancelled request is only logged, as it is no error to show the user.
        if (error.code() == QLatin1String("REQUEST_CANCELLED")) {
            qCInfo(lcBusiness) << "waste save cancelled:" << error.message();
            co_return false;
        }
        if (error.code() == QLatin1String("WASTE_STOCK_MISMATCH")) {
            // The shortfall of each item, behind "View more": the selection stays to be mended.
            const auto lines = WasteStockMismatchLine::listFromApiDetails(error.details());
            const QString summary = WasteStockMismatchLine::buildSummaryBody(lines);
            const QStringList statements = WasteStockMismatchLine::buildDetailStatements(lines);
            if (!m_dialogs) {
                fw::toastError(QStringLiteral("Not enough stock\n") + summary + QLatin1Char('\n')
                               + statements.join(QLatin1Char('\n')));
                co_return false;
            }
            auto telling = m_dialogs->errorDetails(QStringLiteral("Not enough stock"), summary, statements);
            co_await fw::guarded(life, std::move(telling));
            co_return false;
        }
        // The first text that is not blank is shown: the message meant for users, then the plain
        // error message, then a fixed sentence.
        QString text = error.userMessage().trimmed();
        if (text.isEmpty())
            text = error.message().trimmed();
        if (text.isEmpty())
            text = QStringLiteral("Error While requesting");
        fw::toastError(text);
        co_return false;
    }
    // A reply that succeeds but lists no created record counts as a failure, so the selection is
    // not cleared for waste that was never booked.
    if (!reply.data() || reply.data()->created.empty()) {
        fw::toastError(QStringLiteral("Nothing was saved."));
        co_return false;
    }
    // Saved: the selection goes at once, so no other way out of the message books it again.
    bundles.clear();
    // Asked only of a business that has its inventory checked. The waste itself is recorded, so
    // the user is warned and the save still counts as done.
    if (m_business.checkAndUpdateInventory && !reply.data()->inventoryApplied)
        fw::toastError(QStringLiteral("Waste saved, but inventory was not updated. Enable inventory tracking on this business, "
                                      "then re-login and try again."));
    // Sent only after a recorded save, so listeners do not refresh for nothing.
    DashboardRefreshBus::emit(DashboardRefreshEvent::waste);
    co_return true;
}
