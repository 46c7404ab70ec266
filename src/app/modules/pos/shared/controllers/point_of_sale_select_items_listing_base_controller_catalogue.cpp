// The catalogue passes of the catalogue screens' base controller: the stored catalogue shown at
// once and the fresh one after it, each pass grouped into tabs (on a worker for a large one) with
// the sale's lines laid over it, the tabs and their filter, the selected tab's rows, and the
// time-deal ticks that run a pass again.
#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"

#include "app/core/compute/background_compute.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/business_date_time.h"
#include "app/models/business.h"
#include "app/models/product_sellable.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_grouping.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_source.h"
#include "app/modules/pos/shared/controllers/pos_host.h"
#include "framework/async.h"
#include "framework/log.h"

#include <QtCore/QSet>
#include <QtCore/QTimer>

#include <algorithm>

using pos_catalogue_grouping::appendToBuckets;
using pos_catalogue_grouping::groupCatalogue;
using pos_catalogue_grouping::GroupedCatalogue;
using pos_catalogue_grouping::GroupingInput;
using pos_catalogue_grouping::pickSellable;
using pos_catalogue_grouping::sameSubCategories;
using pos_catalogue_grouping::SellableInput;
using pos_catalogue_grouping::SellablePick;
using pos_catalogue_grouping::sortsBefore;

namespace {

using RowPtr = PosCatalogueRowPtr;

const QString& kAll = OfflineOrderUtilTest::kAllSubCategories;
const QString& kRaw = OfflineOrderUtilTest::kRawItemsSubCategory;

SubCategory fixedTab(const QString& id, const QString& name, const QString& emoji)
{
    SubCategory tab;
    tab.id = id;
    tab.name = name;
    tab.emoji = emoji;
    tab.isAvailable = true;
    return tab;
}

bool hasTimeDeal(const PosCatalogSnapshot& products)
{
    return products && std::any_of(products->begin(), products->end(), [](const Product& p) { return p.isTimeDealProduct; });
}

} // namespace

// The last catalogue grouped and what it was grouped from.
struct PointOfSaleSelectItemsListingBaseController::GroupedPass {
    PosCatalogSnapshot catalogue;
    std::vector<const Product*> products;
    std::vector<SubCategory> posSubCategories;
    GroupedCatalogue grouped;
};

QCoro::Task<> PointOfSaleSelectItemsListingBaseController::fetchDataFromServer(OnLoaded onLoaded, bool forceFullSync,
                                                                               bool showProgressDialog)
{
    const fw::LifeToken life = lifeToken();
    const QString businessId = session_view::defaultBusinessId();
    // The first read of a large stored catalogue runs on a worker; the screen shows its loading
    // state meanwhile and takes the catalogue whole when it is back.
    auto opening = m_source->openCachedOffThread(businessId);
    const PosCatalogSnapshot cached = co_await fw::guarded(life, std::move(opening));
    const bool hasCached = cached && !cached->empty();
    // The stored catalogue is shown first on a full sync too (after every sale, and on Refresh):
    // it is what the till falls back to when the sync fails anyway, and the sync of a back end
    // that does not answer would otherwise keep the till on its loading state until the request
    // times out, with the cashier unable to ring the next customer.
    if (hasCached) {
        auto cachedPass = proceedWithListData(cached, [](bool) {});
        co_await fw::guarded(life, std::move(cachedPass));
        // A large catalogue's pass is a long stretch of this thread's time: the window paints
        // the cached one before the fresh one is read and applied.
        if (compute::runsOnWorker(int(cached->size())))
            co_await fw::guarded(life, fw::nextFrame());
    }
    auto fresh = m_source->ensureFresh(businessId, showProgressDialog, forceFullSync);
    PosCatalogueSource::CatalogueResult result = co_await fw::guarded(life, std::move(fresh));
    if (result.isSuccess()) {
        auto freshPass = proceedWithListData(result.data().value_or(PosCatalogSnapshot{}), onLoaded);
        co_await fw::guarded(life, std::move(freshPass));
        co_return;
    }
    const remote::ApiError& error = *result.error();
    qCDebug(lcBusiness).noquote() << QStringLiteral("Error fetching v1 catalog: ")
            + (error.userMessage().isEmpty() ? error.message() : error.userMessage());
    if (!hasCached) {
        isLoading.set(false);
        co_return;
    }
    auto fallback = proceedWithListData(cached, onLoaded);
    co_await fw::guarded(life, std::move(fallback));
}

QCoro::Task<> PointOfSaleSelectItemsListingBaseController::proceedWithListData(PosCatalogSnapshot products, OnLoaded onLoaded)
{
    if (!products)
        products = std::make_shared<const std::vector<Product>>();
    if (products->empty()) {
        const Cart& cart = m_sale->currentOrder.value().cart;
        if (!(m_arguments.isResumeOrderData && (!cart.productsList.empty() || !cart.dealsList.empty()))) {
            isLoading.set(false);
            if (m_host)
                m_host->showNoProductDialog();
            co_return;
        }
        auto pass = updateProductList(std::move(products), {}, std::move(onLoaded));
        co_await std::move(pass);
        co_return;
    }
    rawCatalogue = products;
    // The sellable products are picked at the moment read here, where the clock is read.
    SellableInput input{products,
                        fw::Clock::instance().now(),
                        BusinessDateTime::defaultBusinessZone(),
                        m_source->storedSubCategories(session_view::defaultBusinessId()),
                        {}};
    if (input.stored.empty()) {
        if (const Business* business = session_view::defaultBusiness())
            for (const SubCategory& s : business->businessSubCategories)
                if (s.isAvailable)
                    input.businessTabs.push_back(s);
        std::stable_sort(input.businessTabs.begin(), input.businessTabs.end(), sortsBefore);
    }
    const int count = static_cast<int>(products->size());
    // Every pass counts, so a large pass still being picked never lands over a later small one.
    const uint64_t generation = ++m_pickGeneration;
    SellablePick picked;
    if (compute::runsOnWorker(count)) {
        // The opening shows the first tiles from the stored rows while the whole catalogue is
        // picked and grouped: the cashier can sell at once, the tabs and the rest follow.
        const bool mergesResumedLines = m_arguments.isResumeOrderData && !m_resumeMerged;
        if (!mergesResumedLines && !m_firstTabSelected && visibleRows.empty())
            showOpeningRows(products, input.moment, input.zone);
        // Reading every product of a large catalogue is a long stretch of this thread's time. A pass
        // that started later and was picked sooner wins; the caller of one left behind is told when
        // the pass that took over is applied.
        m_waitingOnLoaded.push_back(std::move(onLoaded));
        const fw::LifeToken life = lifeToken();
        auto picking = compute::runInBackgroundCompute(&pickSellable, std::move(input), count);
        picked = co_await fw::guarded(life, std::move(picking));
        if (generation != m_pickGeneration)
            co_return;
    } else {
        picked = pickSellable(std::move(input));
    }
    posSubCategories = std::move(picked.posSubCategories);
    updateTimeDealTimer(picked.hasTimeDeal);
    auto pass = updateProductList(std::move(products), std::move(picked.products), std::move(onLoaded));
    co_await std::move(pass);
}

QCoro::Task<> PointOfSaleSelectItemsListingBaseController::updateProductList(PosCatalogSnapshot catalogue,
                                                                             std::vector<const Product*> products,
                                                                             OnLoaded onLoaded)
{
    m_waitingOnLoaded.push_back(std::move(onLoaded));
    const fw::RequestGuard::Ticket ticket = m_passes.next();
    // The first pass of a resumed order groups the catalogue together with the order's lines below.
    const bool mergeResumed = m_arguments.isResumeOrderData && !m_resumeMerged;
    std::optional<GroupedCatalogue> grouped;
    // The grouping whose rows the sale holds already: the pass changes no row (nothing to copy,
    // nothing to free), only the sale's lines are checked against it again.
    std::shared_ptr<const GroupedPass> inPlace;
    if (!mergeResumed) {
        const std::shared_ptr<const GroupedPass> last = m_lastGrouping;
        if (last && last->catalogue == catalogue && last->products == products
            && sameSubCategories(last->posSubCategories, posSubCategories)) {
            // The cached pass and the fresh one usually read the very same stored catalogue: its
            // rows are immutable and would group the same, so they are shared instead of rebuilt.
            if (m_sale->catalogueBuckets.value() == last->grouped.buckets)
                inPlace = last;
            else
                grouped = last->grouped;
        } else {
            auto pass = std::make_shared<GroupedPass>();
            pass->catalogue = catalogue;
            pass->products = products;
            pass->posSubCategories = posSubCategories;
            const int count = static_cast<int>(products.size());
            GroupingInput input{catalogue, std::move(products), posSubCategories};
            if (compute::runsOnWorker(count)) {
                const fw::LifeToken life = lifeToken();
                // The worker also makes the copy the pass keeps, so this thread copies no row.
                auto groupTwice = [](GroupingInput in) {
                    std::pair<GroupedCatalogue, GroupedCatalogue> both;
                    both.first = groupCatalogue(std::move(in));
                    both.second = both.first;
                    return both;
                };
                auto running = compute::runInBackgroundCompute(groupTwice, std::move(input), count);
                std::pair<GroupedCatalogue, GroupedCatalogue> result = co_await fw::guarded(life, std::move(running));
                if (!ticket.isCurrent())
                    co_return; // a newer pass (or the screen's closing) took over
                grouped = std::move(result.first);
                pass->grouped = std::move(result.second);
            } else {
                // A few products are grouped at once, so a small pass is shown before the caller's next line.
                grouped = groupCatalogue(std::move(input));
                pass->grouped = *grouped;
            }
            compute::releaseInBackground(std::exchange(m_lastGrouping, std::move(pass)));
        }
    }

    // What the pass replaces is let go on a worker once the pass is applied: the last references
    // to the previous pass's rows would otherwise free tens of thousands of products here (the
    // rows shown before go the same way when new rows are shown).
    struct Replaced {
        std::vector<std::pair<QString, OfflineOrderUtilTest::BucketProducts>> buckets;
        std::vector<RowPtr> tabRows;
        std::optional<GroupedCatalogue> grouped; // what the pass did not take over
    } replaced;
    if (!inPlace) {
        // A grouped pass takes the previous buckets over whole below (no copy of tens of
        // thousands of rows here); a resumed order's first pass rebuilds them line by line.
        if (!grouped)
            replaced.buckets = m_sale->catalogueBuckets.value();
        // The tab's rows are taken, not copied: the tab is filled from the new buckets below,
        // and nothing reads them before (the tiles look at them when the shown rows change).
        replaced.tabRows = std::exchange(tabRows, {});
    }

    // The sale as it stands when the pass is applied (taps made while it was grouped included):
    // the pass rebuilds the catalogue around it.
    const std::vector<Product> sale = liveSaleLines();
    const auto previousFields = m_sale->quantityControllers.value();

    // Quantity fields exist for the sale's lines only (a line gets one when it gains units): a
    // field per catalogue product would cost a pass tens of thousands of objects and their index
    // on this thread, for tiles that show quantities from the sale anyway.
    if (grouped)
        replaced.buckets = m_sale->catalogueBuckets.exchange(std::move(grouped->buckets));

    if (mergeResumed) {
        // The stored lines are merged once per opening; later passes keep what the cashier made of them.
        m_resumeMerged = true;
        std::vector<Product> listed;
        listed.reserve(products.size());
        for (const Product* p : products)
            listed.push_back(p->completed()); // matched and merged by every field
        mergeSaleLines(prepareResumeProductsForPosMerge(changeVarientToOriginal(), listed), listed);
    } else {
        m_sale->selectedProducts.clear();
        const QSet<QString>& catalogueIds = inPlace ? inPlace->grouped.ids : grouped->ids;
        for (const Product& line : sale) {
            const bool listed = catalogueIds.contains(line.id) || catalogueIds.contains(pos_line_id::canonicalId(line.id))
                || catalogueIds.contains(pos_line_id::baseProductId(line.id));
            if (!listed)
                addProdustAndDealsIntoMap({{line.id, {line}}}, false); // a line the catalogue no longer lists keeps a tile
            else
                m_sale->selectedProducts.insert(line.id, line);
        }
    }

    // A quantity field the screens already hold stays the line's field; fields of ids gone are disposed.
    for (const auto& [id, field] : previousFields) {
        if (!field)
            continue;
        const auto* now = m_sale->quantityControllers.find(id);
        if (now && *now && now->get() != field.get()) {
            field->text.set((*now)->text.value());
            m_sale->quantityControllers.insert(id, field);
        }
    }
    for (const auto& [id, field] : previousFields) {
        if (!field)
            continue;
        const auto* now = m_sale->quantityControllers.find(id);
        if (!(now && now->get() == field.get()))
            field->dispose();
    }
    for (const auto& [id, line] : m_sale->selectedProducts) {
        const auto* field = m_sale->quantityControllers.find(id);
        if (field && *field)
            (*field)->text.set(QString::number(line.selectedQuantity.value()));
        else
            m_sale->quantityControllers.insert(id,
                                               std::make_shared<QuantityField>(QString::number(line.selectedQuantity.value())));
    }

    applyPosSubCategoryTabsFromSnapshot();
    if (!m_firstTabSelected) {
        // The first tab is chosen on the first load only: a later pass keeps the cashier's tab and search.
        m_firstTabSelected = true;
        selectSubCategory(subCategoryTabs.empty() ? kAll : subCategoryTabs.at(0).id);
    } else {
        selectSubCategory(selectedSubCategoryId.value());
    }
    replaced.grouped = std::move(grouped);
    compute::releaseInBackground(std::move(replaced));
    showsOpeningRows.set(false);
    isLoading.set(false);
    const std::vector<OnLoaded> waiting = std::exchange(m_waitingOnLoaded, {});
    for (const OnLoaded& loaded : waiting)
        if (loaded)
            loaded(true);
}

void PointOfSaleSelectItemsListingBaseController::showOpeningRows(const PosCatalogSnapshot& catalogue, const QDateTime& moment,
                                                                  const QTimeZone& zone)
{
    // The rows the grouping puts first in the All tab (the catalogue's first sellable products,
    // one row each; the store holds one product per id), a few pages of them: making tens of
    // thousands of rows here would hold the window up as long as the grouping it is there to
    // bridge, so only the catalogue's head is read.
    constexpr size_t kOpeningRows = 120;
    std::vector<RowPtr> rows;
    rows.reserve(kOpeningRows);
    QSet<QString> seen;
    seen.reserve(qsizetype(kOpeningRows));
    for (const Product& p : *catalogue) {
        if (rows.size() == kOpeningRows)
            break;
        if (!product_rules::sellableInCatalogAt(p, moment, zone) || !Product::isPosSellableCatalogProduct(p))
            continue;
        if (!Product::entersListingGroups(p, true) || Product::listingGroupSize(p) == 0 || seen.contains(p.id))
            continue;
        seen.insert(p.id);
        rows.push_back(std::make_shared<const PosCatalogueRow>(catalogue, p, p.id));
    }
    if (rows.empty())
        return;
    showsOpeningRows.set(true);
    showRows(std::move(rows));
}

void PointOfSaleSelectItemsListingBaseController::initMaps()
{
    m_sale->quantityControllers.set({});
    OfflineOrderUtilTest::BucketProducts empty;
    m_sale->catalogueBuckets.set({{kAll, empty}});
}

void PointOfSaleSelectItemsListingBaseController::addProdustAndDealsIntoMap(Product::ProductGroups groups, bool initQty)
{
    auto buckets = m_sale->catalogueBuckets.value();
    appendToBuckets(buckets, std::move(groups), initQty, posSubCategories, [&](const Product& product) {
        const int64_t quantity = product.selectedQuantity.value();
        // Only a line with units is part of the sale, with a quantity field; a tile at 0 is not a line.
        if (!initQty && quantity > 0) {
            m_sale->quantityControllers.insert(product.id, std::make_shared<QuantityField>(QString::number(quantity)));
            m_sale->selectedProducts.insert(product.id, product);
        }
    });
    m_sale->catalogueBuckets.set(std::move(buckets));
}

void PointOfSaleSelectItemsListingBaseController::applyPosSubCategoryTabsFromSnapshot()
{
    const SubCategory all = fixedTab(kAll, TranslationKeys::textAll(), QStringLiteral("📋"));
    std::vector<SubCategory> tabs;
    if (posSubCategories.empty()) {
        tabs.push_back(all);
    } else {
        QSet<QString> withProducts;
        for (const auto& [id, groups] : m_sale->catalogueBuckets) {
            const QString trimmed = id.trimmed();
            if (!trimmed.isEmpty() && trimmed != kAll && trimmed != kRaw && !groups.empty())
                withProducts.insert(trimmed);
        }
        for (const SubCategory& s : posSubCategories) {
            SubCategory tab = SubCategory::normalizeForPos(s);
            if (tab.isAvailable && !tab.id.isEmpty() && withProducts.contains(tab.id))
                tabs.push_back(tab);
        }
        std::stable_sort(tabs.begin(), tabs.end(), sortsBefore);
        tabs.insert(tabs.begin(), all);
    }
    const auto* raw = m_sale->catalogueBuckets.find(kRaw);
    if (raw && !raw->empty())
        tabs.push_back(AppUtils::rawItemsSubCategoriesOption());
    subCategoryTabs.set(std::move(tabs));
    filterCategoryList(categoryFilterField.text.value(), false);
}

void PointOfSaleSelectItemsListingBaseController::filterCategoryList(const QString& text, bool defer)
{
    auto apply = [this, text] {
        const QString needle = text.trimmed().toLower();
        std::vector<SubCategory> shown;
        for (const SubCategory& tab : subCategoryTabs)
            if (needle.isEmpty() || tab.name.toLower().contains(needle))
                shown.push_back(tab);
        filteredSubCategoryTabs.set(std::move(shown));
    };
    if (!defer) {
        apply();
        return;
    }
    const fw::LifeToken life = lifeToken();
    QTimer::singleShot(0, [life, apply] {
        if (life.alive())
            apply();
    });
}

void PointOfSaleSelectItemsListingBaseController::fillTabRows()
{
    // A pass over an unchanged catalogue gives the tab the very rows it holds: they are kept
    // rather than copied again.
    if (const auto* bucket = m_sale->catalogueBuckets.find(selectedSubCategoryId.value())) {
        if (*bucket != tabRows)
            tabRows = *bucket;
    } else {
        tabRows.clear();
    }
    ++m_tabVersion;
}

void PointOfSaleSelectItemsListingBaseController::selectSubCategory(const QString& id)
{
    onCategoryListingScopeChanged();
    selectedSubCategoryId.set(id);
    fillTabRows();
    rebuildSearchIndex();
    const QString text = productSearchField.text.value().trimmed();
    clearSearchCache();
    if (!text.isEmpty())
        filterList(text);
    else if (visibleRows.value() != tabRows) // the same rows shown again would change nothing
        showRows(tabRows);
}

void PointOfSaleSelectItemsListingBaseController::updateTimeDealTimer(bool catalogueHasTimeDeal)
{
    if (!catalogueHasTimeDeal) {
        m_timeDealTimer.cancel();
        return;
    }
    if (m_timeDealTimer.active())
        return;
    m_timeDealTimer = fw::Clock::instance().every(kTimeDealRefresh, nullptr,
                                                  [this] { fw::spawn(refreshTimeDeals(), QStringLiteral("pos.timeDeals")); });
}

QCoro::Task<> PointOfSaleSelectItemsListingBaseController::refreshTimeDeals()
{
    if (m_isRefreshingTimeDeals || !hasTimeDeal(rawCatalogue))
        co_return;
    m_isRefreshingTimeDeals = true;
    const fw::LifeToken life = lifeToken();
    struct Clear {
        fw::LifeToken life;
        bool* flag;
        ~Clear()
        {
            if (life.alive())
                *flag = false;
        }
    } clear{life, &m_isRefreshingTimeDeals};
    auto pass = proceedWithListData(rawCatalogue, [](bool) {});
    co_await fw::guarded(life, std::move(pass));
}
