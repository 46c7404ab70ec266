#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"
#include "app/core/utils/business_date_time.h"

#include "app/core/compute/background_compute.h"
#include "app/core/constants/translation_keys.h"
#include "app/core/inventory/pos_stock_enforcement.h"
#include "app/core/session/session_view.h"
#include "app/core/utils/pos_cart_calculations.h"
#include "app/core/utils/pos_line_readers.h"
#include "app/models/business.h"
#include "app/models/offline_order_util.h"
#include "app/models/product_sellable.h"
#include "app/models/user.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_source.h"
#include "app/modules/pos/shared/controllers/pos_host.h"
#include "framework/feedback.h"
#include "framework/async.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <QtCore/QSet>
#include <QtCore/QTimer>

#include <algorithm>
#include <tuple>

namespace {

using RowPtr = PosCatalogueRowPtr;

const QString& kAll = OfflineOrderUtilTest::kAllSubCategories;
const QString& kRaw = OfflineOrderUtilTest::kRawItemsSubCategory;

bool sortsBefore(const SubCategory& a, const SubCategory& b)
{
    if (a.effectiveOrder() != b.effectiveOrder())
        return a.effectiveOrder() < b.effectiveOrder();
    return a.name < b.name; // plain text comparison: "Drinks" before "drinks"
}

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

RowPtr rowOf(QString baseId, std::vector<Product> products)
{
    const bool isList = products.size() > 1;
    return std::make_shared<PosCatalogueRow>(std::move(products), isList, std::move(baseId));
}

// The text a row is found by: each product's name and code, joined by blanks.
QString rowSearchText(const PosCatalogueRow& row)
{
    QStringList parts;
    for (const Product::ListingEntry& entry : row.entries())
        parts << pos_search::productSearchText(entry);
    return parts.join(QLatin1Char(' '));
}

using ListingLookup = QHash<QString, RowPtr>;

// The rows of a tab by the ids a product is matched under.
std::shared_ptr<const ListingLookup> buildListingLookup(const std::vector<RowPtr>& tabRows)
{
    auto built = std::make_shared<ListingLookup>();
    ListingLookup& lookup = *built;
    lookup.reserve(qsizetype(tabRows.size()));
    for (const RowPtr& row : tabRows) {
        if (!row->isList) {
            const QString id = row->frontId();
            lookup.insert(id, row);
            const QString canonical = pos_line_id::canonicalId(id);
            if (!lookup.contains(canonical))
                lookup.insert(canonical, row);
            continue;
        }
        const std::vector<Product::ListingEntry> entries = row->entries();
        for (const Product::ListingEntry& entry : entries)
            lookup.insert(entry.id, row);
        const QString base = pos_line_id::baseProductId(entries.front().id);
        if (!lookup.contains(base))
            lookup.insert(base, row);
    }
    return built;
}

// The index of a tab and the row of each of its entries (rows without a search text have none),
// with the tab's listing lookup, both made on a worker when the tab's rows change.
struct BuiltIndex {
    std::shared_ptr<const PosSearchIndex> index;
    std::vector<RowPtr> rows;
    std::shared_ptr<const ListingLookup> lookup;
};

std::shared_ptr<const BuiltIndex> buildIndex(std::vector<RowPtr> tabRows)
{
    auto built = std::make_shared<BuiltIndex>();
    built->lookup = buildListingLookup(tabRows);
    QStringList keys;
    for (RowPtr& row : tabRows) {
        QString key = rowSearchText(*row);
        if (key.isEmpty())
            continue;
        keys << std::move(key);
        built->rows.push_back(std::move(row));
    }
    built->index = std::make_shared<const PosSearchIndex>(keys);
    return built;
}

QString listingRowKey(const PosCatalogueRow& row)
{
    if (!row.isList)
        return row.frontId();
    const QString canonical = pos_line_id::canonicalId(row.frontId());
    const qsizetype cut = canonical.indexOf(QLatin1Char('_'));
    return cut < 0 ? canonical : canonical.left(cut);
}

// `text` without the white space around it, as a view: the usual text without any costs no call.
QStringView trimmedView(const QString& text)
{
    if (text.isEmpty() || (!text.front().isSpace() && !text.back().isSpace()))
        return text;
    return QStringView(text).trimmed();
}

// The tab a product is filed under among `posSubCategories`, read once per pass instead of once per
// product: the first tab (in order) whose id or trimmed key is a given value, and the trimmed names.
class BucketIndex {
public:
    explicit BucketIndex(const std::vector<SubCategory>& posSubCategories)
    {
        m_byIdOrKey.reserve(qsizetype(posSubCategories.size() * 2));
        m_names.reserve(posSubCategories.size());
        for (const SubCategory& s : posSubCategories) {
            if (!m_byIdOrKey.contains(s.id))
                m_byIdOrKey.insert(s.id, s.id);
            const QString key = s.key.trimmed();
            if (!m_byIdOrKey.contains(key))
                m_byIdOrKey.insert(key, s.id);
            m_names.emplace_back(s.name.trimmed(), s.id);
        }
    }

    QString bucketOf(const Product& product) const
    {
        // Read as views: a product's fields seldom carry white space, and tens of thousands are filed.
        if (const QStringView id = trimmedView(product.subCategory.id); !id.isEmpty())
            return tabOf(product.subCategory.id, id, true);
        if (const QStringView key = trimmedView(product.subCategory.key); !key.isEmpty())
            return tabOf(product.subCategory.key, key, true);
        if (const QStringView name = trimmedView(product.subCategory.name); !name.isEmpty())
            for (const auto& [tabName, tabId] : m_names)
                if (QStringView(tabName).compare(name, Qt::CaseInsensitive) == 0)
                    return tabId;
        if (const QStringView categoryId = trimmedView(product.categoryId); !categoryId.isEmpty())
            return tabOf(product.categoryId, categoryId, false);
        return {};
    }

private:
    // The tab whose id or key is `trimmed` (a view into `whole`); else `trimmed` itself when
    // `orItself`, or no tab.
    QString tabOf(const QString& whole, QStringView trimmed, bool orItself) const
    {
        const QString value = trimmed.size() == whole.size() ? whole : trimmed.toString();
        const auto found = m_byIdOrKey.constFind(value);
        if (found != m_byIdOrKey.constEnd())
            return *found;
        return orItself ? value : QString();
    }

    QHash<QString, QString> m_byIdOrKey;
    std::vector<std::pair<QString, QString>> m_names; // trimmed name, id
};

using Buckets = std::vector<std::pair<QString, OfflineOrderUtilTest::BucketProducts>>;

// Appends rows to buckets, keeping the positions of the buckets and of each bucket's rows, so a
// catalogue of thousands of products is grouped in one pass rather than by searching the lists
// for every product. A bucket that already holds a row's base id gets one row holding both.
class BucketAppender {
public:
    explicit BucketAppender(Buckets& buckets) : m_buckets(buckets)
    {
        for (size_t b = 0; b < buckets.size(); ++b) {
            m_bucketAt.insert(buckets[b].first, b);
            m_rowAt.emplace_back();
            for (size_t r = 0; r < buckets[b].second.size(); ++r)
                m_rowAt.back().insert(buckets[b].second[r]->baseId, r);
        }
    }

    void append(const QString& bucketId, const RowPtr& row)
    {
        auto b = m_bucketAt.constFind(bucketId);
        if (b == m_bucketAt.constEnd()) {
            b = m_bucketAt.insert(bucketId, m_buckets.size());
            m_buckets.emplace_back(bucketId, OfflineOrderUtilTest::BucketProducts{});
            m_rowAt.emplace_back();
        }
        auto& rows = m_buckets[*b].second;
        auto& index = m_rowAt[*b];
        const auto r = index.constFind(row->baseId);
        if (r == index.constEnd()) {
            index.insert(row->baseId, rows.size());
            rows.push_back(row);
            return;
        }
        std::vector<Product> both = rows[*r]->products();
        both.insert(both.end(), row->products().begin(), row->products().end());
        rows[*r] = rowOf(row->baseId, std::move(both));
    }

    void reserve(size_t rows)
    {
        for (auto& [id, bucket] : m_buckets)
            bucket.reserve(rows);
        for (auto& index : m_rowAt)
            index.reserve(qsizetype(rows));
    }

private:
    Buckets& m_buckets;
    QHash<QString, size_t> m_bucketAt;
    std::vector<QHash<QString, size_t>> m_rowAt;
};

bool soldAsRawItem(const Product& product)
{
    return product.productType == QLatin1String("RM") && product.sellRawProductAsIndividual;
}

// Adds one row per group to the All bucket, to its sub-category's and to the raw items' one;
// `each` sees every product once. The products of a group nearly always land in the same tabs:
// their row is then made once and shared by those tabs, so no product is copied.
void appendToBuckets(Buckets& buckets, Product::ProductGroups groups, bool initQty,
                     const std::vector<SubCategory>& posSubCategories, const std::function<void(const Product&)>& each)
{
    BucketAppender appender(buckets);
    const BucketIndex tabs(posSubCategories);
    // The products of `products` whose key is `key`, as one row.
    auto subset = [](const QString& baseId, const std::vector<Product>& products, const auto& keyOf, const auto& key) {
        std::vector<Product> picked;
        for (size_t i = 0; i < products.size(); ++i)
            if (keyOf[i] == key)
                picked.push_back(products[i]);
        return rowOf(baseId, std::move(picked));
    };
    for (auto& [baseId, products] : groups) {
        if (products.empty())
            continue;
        std::vector<QString> tabOf;
        std::vector<bool> rawOf;
        tabOf.reserve(products.size());
        rawOf.reserve(products.size());
        for (Product& product : products) {
            if (initQty)
                product.selectedQuantity.set(0);
            tabOf.push_back(tabs.bucketOf(product));
            rawOf.push_back(soldAsRawItem(product));
            each(product);
        }
        const bool oneTab = std::all_of(tabOf.begin(), tabOf.end(), [&](const QString& t) { return t == tabOf.front(); });
        const bool allRaw = std::all_of(rawOf.begin(), rawOf.end(), [](bool r) { return r; });
        const bool noneRaw = std::none_of(rawOf.begin(), rawOf.end(), [](bool r) { return r; });
        if (oneTab && (allRaw || noneRaw)) {
            const RowPtr row = rowOf(baseId, std::move(products));
            appender.append(kAll, row);
            appender.append(tabOf.front(), row);
            if (allRaw)
                appender.append(kRaw, row);
            continue;
        }
        appender.append(kAll, rowOf(baseId, products));
        std::vector<QString> tabsDone;
        for (const QString& tab : tabOf) {
            if (std::find(tabsDone.begin(), tabsDone.end(), tab) != tabsDone.end())
                continue;
            tabsDone.push_back(tab);
            appender.append(tab, subset(baseId, products, tabOf, tab));
        }
        if (!noneRaw)
            appender.append(kRaw, subset(baseId, products, rawOf, true));
    }
}

// The tabs of a business that stores none: its own available sub-categories (sorted) that hold a
// product, then a tab for each other bucket a product is filed under, made from its first product.
std::vector<SubCategory> subCategoriesFromProducts(const std::vector<SubCategory>& businessSubCategories,
                                                   const std::vector<const Product*>& products)
{
    QHash<QString, SubCategory> index;
    for (const SubCategory& s : businessSubCategories) {
        SubCategory entry = SubCategory::normalizeForPos(s);
        if (entry.id.isEmpty())
            continue;
        index.insert(entry.id, entry);
        const QString key = entry.key.trimmed();
        if (!key.isEmpty() && !index.contains(key))
            index.insert(key, entry);
    }
    const BucketIndex tabs(businessSubCategories);
    std::vector<SubCategory> taken;
    QSet<QString> takenIds;
    for (const Product* p : products) {
        const QString bucket = tabs.bucketOf(*p);
        if (bucket.isEmpty() || takenIds.contains(bucket))
            continue;
        takenIds.insert(bucket);
        if (index.contains(bucket)) {
            taken.push_back(index.value(bucket));
            continue;
        }
        SubCategory made;
        made.id = bucket;
        made.key = p->subCategory.key;
        made.emoji = p->subCategory.emoji;
        made.orderIndex = p->subCategory.orderIndex;
        made.source = p->subCategory.source;
        made.name = p->subCategory.name.isEmpty() ? bucket : p->subCategory.name;
        made.showOrder = p->subCategory.showOrder < 1 ? 999999 : p->subCategory.showOrder;
        made.isAvailable = true;
        made.categoryId = p->subCategory.categoryId.isEmpty() ? p->categoryId : p->subCategory.categoryId;
        taken.push_back(made);
    }
    std::stable_sort(taken.begin(), taken.end(), sortsBefore);
    return taken;
}

// What a pass sells and the tabs it files them under, picked at one moment: the part of a pass
// before the grouping that reads every product, so a large catalogue's runs on a worker.
struct SellableInput {
    PosCatalogSnapshot catalogue;
    QDateTime moment;                      // read on the UI thread, where the clock lives
    QTimeZone zone;                        // the business's clock a time deal is judged on
    std::vector<SubCategory> stored;       // the business's stored tabs
    std::vector<SubCategory> businessTabs; // its own available tabs, sorted, for when none are stored
};

struct SellablePick {
    std::vector<const Product*> products; // into the input's catalogue
    std::vector<SubCategory> posSubCategories;
    bool hasTimeDeal = false;
};

SellablePick pickSellable(SellableInput input)
{
    SellablePick out;
    const std::vector<Product>& all = *input.catalogue;
    out.products.reserve(all.size());
    for (const Product& p : all) {
        out.hasTimeDeal = out.hasTimeDeal || p.isTimeDealProduct;
        if (product_rules::sellableInCatalogAt(p, input.moment, input.zone) && Product::isPosSellableCatalogProduct(p))
            out.products.push_back(&p);
    }
    out.posSubCategories =
        input.stored.empty() ? subCategoriesFromProducts(input.businessTabs, out.products) : std::move(input.stored);
    return out;
}

// A catalogue pass's products grouped into tabs of shared rows, every product at quantity 0: the
// part of a pass that touches every product, so it runs on a worker for a large catalogue.
struct GroupingInput {
    PosCatalogSnapshot catalogue;         // holds what `products` points into
    std::vector<const Product*> products; // the pass's sellable products
    std::vector<SubCategory> posSubCategories;
};

// Every field a tab or a product's bucket is read from.
bool sameSubCategories(const std::vector<SubCategory>& a, const std::vector<SubCategory>& b)
{
    auto fields = [](const SubCategory& s) {
        return std::tie(s.id, s.key, s.name, s.emoji, s.showOrder, s.isAvailable, s.categoryId, s.orderIndex, s.source);
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&fields](const SubCategory& x, const SubCategory& y) { return fields(x) == fields(y); });
}

struct GroupedCatalogue {
    Buckets buckets;
    QSet<QString> ids; // of the input's products
};

// The same rows appendToBuckets makes of splitAllVariantsIntoListPutIntoMap's groups, each over
// its stored product: a group's products are the stored product or its variants, which share its
// sub-category and type, so a group always lands whole in the All tab, its own tab and, for a raw
// item, the raw items' tab.
GroupedCatalogue groupCatalogue(GroupingInput input)
{
    GroupedCatalogue out;
    out.buckets.emplace_back(kAll, OfflineOrderUtilTest::BucketProducts{});
    // Each id in the order first met, grouped from its last stored product (a later entry of the
    // same id replaces an earlier one).
    std::vector<std::pair<QString, const Product*>> groups;
    QHash<QString, size_t> groupAt;
    groups.reserve(input.products.size());
    groupAt.reserve(qsizetype(input.products.size()));
    for (const Product* p : input.products) {
        if (!Product::entersListingGroups(*p, true))
            continue;
        const auto found = groupAt.constFind(p->id);
        if (found != groupAt.constEnd()) {
            groups[*found].second = p;
            continue;
        }
        groupAt.insert(p->id, groups.size());
        groups.emplace_back(p->id, p);
    }
    BucketAppender appender(out.buckets);
    appender.reserve(groups.size());
    const BucketIndex tabs(input.posSubCategories);
    for (const auto& [baseId, stored] : groups) {
        if (Product::listingGroupSize(*stored) == 0)
            continue;
        const RowPtr row = std::make_shared<const PosCatalogueRow>(input.catalogue, *stored, baseId);
        appender.append(kAll, row);
        appender.append(tabs.bucketOf(*stored), row);
        if (soldAsRawItem(*stored))
            appender.append(kRaw, row);
    }
    out.ids.reserve(static_cast<qsizetype>(input.products.size()));
    for (const Product* p : input.products)
        out.ids.insert(p->id);
    return out;
}

} // namespace

// The last catalogue grouped and what it was grouped from.
struct PointOfSaleSelectItemsListingBaseController::GroupedPass {
    PosCatalogSnapshot catalogue;
    std::vector<const Product*> products;
    std::vector<SubCategory> posSubCategories;
    GroupedCatalogue grouped;
};

// The search index of the selected tab, built once per tab on a worker; keystrokes share it.
struct PointOfSaleSelectItemsListingBaseController::IndexedTab {
    uint64_t version = 0;
    // What the index was built over, shared with the worker that builds it (no second copy of a
    // tab's tens of thousands of rows on this thread).
    std::shared_ptr<const std::vector<RowPtr>> rows;
    fw::SharedTask<std::shared_ptr<const BuiltIndex>> build;
    std::shared_ptr<const BuiltIndex> ready;
};

PointOfSaleSelectItemsListingBaseController::PointOfSaleSelectItemsListingBaseController(
    std::shared_ptr<PosCatalogueSource> source, std::shared_ptr<IPosHost> host, PosCatalogueRouteArguments arguments)
    : m_source(std::move(source)),
      m_host(std::move(host)),
      m_sale(OfflineOrderUtilTest::getInstance()),
      m_arguments(std::move(arguments))
{}

PointOfSaleSelectItemsListingBaseController::~PointOfSaleSelectItemsListingBaseController()
{
    m_timeDealTimer.cancel();
    m_searchDebounce.cancel();
    for (auto& timer : m_pillTimers)
        timer.cancel();
    // A server search still on its way ends now rather than keep its coroutine waiting on a reply
    // nobody reads; counted stale first, so its end touches nothing else here.
    ++m_remoteSearchGeneration;
    if (m_remoteSearchToken)
        m_remoteSearchToken->cancel(QStringLiteral("cancelled"));
}

void PointOfSaleSelectItemsListingBaseController::onInit()
{
    fw::Controller::onInit();
    isLoading.set(true);
}

void PointOfSaleSelectItemsListingBaseController::onClose()
{
    m_timeDealTimer.cancel();
    for (auto& timer : m_pillTimers)
        timer.cancel();
    m_pillTimers.clear();
    m_searchDebounce.cancel();
    ++m_localSearchGeneration;
    ++m_remoteSearchGeneration;
    if (m_remoteSearchToken)
        m_remoteSearchToken->cancel(QStringLiteral("cancelled"));
    fw::Controller::onClose();
}

void PointOfSaleSelectItemsListingBaseController::setArguments(PosCatalogueRouteArguments arguments)
{
    m_arguments = std::move(arguments);
    m_resumeMerged = false;
    // A pass still being picked or grouped was begun for the sale before this opening: applied
    // now, it would lay that sale's lines (none, after a hold) over the order being opened and the
    // cart would be taken from them. It is dropped; its caller is told when this opening's pass lands.
    m_passes.next();
    ++m_pickGeneration;
}

// ---- order preparation -------------------------------------------------------------------------

void PointOfSaleSelectItemsListingBaseController::initValues()
{
    cartTotalText.set(QStringLiteral("0"));
    cartItemCountText.set(QStringLiteral("0"));
    isLoading.set(true);
    setSenderInfo();
    initCartData();
    const Business* business = session_view::defaultBusiness();
    if (business)
        addBusinessInfoToCart(*business);
    if (!m_arguments.isResumeOrderData)
        return;
    const Order order = m_arguments.order.value_or(Order::empty());
    m_sale->orderBeforeModification = m_arguments.isOrderForModification ? order : Order::empty();
    m_sale->currentOrder.set(order);
    m_sale->allowOnlyAdditionsInModification = m_arguments.allowOnlyAdditionsInModification;
    // The order carries the customer's name and phone: the log names it by id only.
    qCDebug(lcBusiness).noquote() << "POS resumed order" << order.id;
    cartTotalText.set(QString::number(order.cart.productsTotalAmount));
    cartItemCountText.set(QString::number(order.cart.totalItemInCart));
    if (business)
        addBusinessInfoToCart(*business);
}

void PointOfSaleSelectItemsListingBaseController::setSenderInfo()
{
    const Business* business = session_view::defaultBusiness();
    SenderInfo sender;
    if (business) {
        sender.id = business->id;
        sender.name = business->name;
        sender.phoneNo = business->phoneNo;
        sender.imageUrl = business->imageUrl;
    }
    m_sale->currentOrder.update([&](Order& order) { order.senderInfo = sender; });
}

void PointOfSaleSelectItemsListingBaseController::initCartData()
{
    const User* user = session_view::signedInUser();
    m_sale->currentOrder.update([&](Order& order) {
        order.salesPersonInfo =
            SalesPersonInfo{user ? user->role : QString(), user ? user->name : QString(), user ? user->id : QString()};
        order.cart.productsTotalAmount = 0;
        order.cart.cartGrandTotalAmount = 0;
        order.cart.productsList.clear();
        order.cart.dealsList.clear();
    });
    const Cart& cart = m_sale->currentOrder.value().cart;
    cartTotalText.set(QString::number(cart.productsTotalAmount));
    cartItemCountText.set(QString::number(cart.totalItemInCart));
}

void PointOfSaleSelectItemsListingBaseController::addBusinessInfoToCart(const Business& business)
{
    const User* user = session_view::signedInUser();
    m_sale->currentOrder.update([&](Order& order) {
        order.salesPersonInfo =
            SalesPersonInfo{user ? user->role : QString(), user ? user->name : QString(), user ? user->id : QString()};
        order.cart.izTaxAppliedOnProducts = business.izTaxAppliedOnProducts;
        order.cart.salesTaxOnCash = business.izTaxAppliedOnProducts ? business.salesTaxOnCash : Decimal();
        order.cart.taxOnCardOrBankTransfer = business.izTaxAppliedOnProducts ? business.taxOnCardOrBankTransfer : Decimal();
        order.cart.taxType = business.taxType;
    });
}

// ---- catalogue ---------------------------------------------------------------------------------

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

std::vector<Product> PointOfSaleSelectItemsListingBaseController::liveSaleLines() const
{
    std::vector<Product> lines;
    for (const auto& [id, product] : m_sale->selectedProducts)
        if (product.selectedQuantity.value() > 0)
            lines.push_back(product);
    return lines;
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
    // to the previous pass's rows would otherwise free tens of thousands of products here.
    struct Replaced {
        std::vector<std::pair<QString, OfflineOrderUtilTest::BucketProducts>> buckets;
        std::vector<RowPtr> tabRows;
        std::vector<RowPtr> visibleRows;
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
        replaced.visibleRows = visibleRows.value();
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
            listed.push_back(*p);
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
        tabs.push_back(fixedTab(kRaw, TranslationKeys::textRawItemsTab(), QStringLiteral("🧪")));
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

// ---- resuming ----------------------------------------------------------------------------------

std::vector<Product> PointOfSaleSelectItemsListingBaseController::changeVarientToOriginal() const
{
    std::vector<Product> kept;
    QHash<QString, size_t> position;
    for (const Product& line : m_sale->currentOrder.value().cart.productsList) {
        Product copy = line.clone();
        const auto found = position.constFind(copy.id);
        if (found == position.constEnd()) {
            position.insert(copy.id, kept.size());
            kept.push_back(std::move(copy));
            continue;
        }
        if (copy.hasCatalogVariations() && copy.fixedItems.empty() && copy.selectedOptionGroups.empty()) {
            for (const CombinedVariant& v : copy.variations.combinedVariants)
                if (v.isAvailable) {
                    kept[*found].variations.combinedVariants.push_back(v);
                    break;
                }
        }
    }
    return kept;
}

std::vector<Product>
PointOfSaleSelectItemsListingBaseController::prepareResumeProductsForPosMerge(const std::vector<Product>& lines,
                                                                              const std::vector<Product>& catalogue)
{
    QHash<QString, const Product*> byId;
    for (const Product& p : catalogue)
        byId.insert(p.id, &p);
    for (const Product& p : catalogue) {
        const QString canonical = pos_line_id::canonicalId(p.id);
        if (!byId.contains(canonical))
            byId.insert(canonical, &p);
    }
    std::vector<Product> out;
    for (const Product& input : lines) {
        Product line = input.clone();
        const Product* match = byId.value(line.id, nullptr);
        if (!match)
            match = byId.value(pos_line_id::canonicalId(line.id), nullptr);
        if (match)
            line = mergeResumeLineWithCatalogProduct(line, *match);
        normalizeThinCartProductForResume(line);
        out.push_back(std::move(line));
    }
    return out;
}

Product PointOfSaleSelectItemsListingBaseController::mergeResumeLineWithCatalogProduct(const Product& line,
                                                                                       const Product& catalogueProduct)
{
    const int64_t quantity = std::max<int64_t>(1, line.selectedQuantity.value());
    Product copy = catalogueProduct.clone();
    if (line.hasCatalogVariations()) {
        const CombinedVariant& chosen = line.variations.combinedVariants.front();
        CombinedVariant picked = chosen;
        for (const CombinedVariant& v : catalogueProduct.variations.combinedVariants) {
            if ((!v.id.isEmpty() && v.id == chosen.id) || (!v.combinedTitle.isEmpty() && v.combinedTitle == chosen.combinedTitle)
                || (!v.displayName.isEmpty() && v.displayName == chosen.displayName)) {
                picked = v;
                break;
            }
        }
        picked.selectedQuantity.set(quantity);
        copy.variations.combinedVariants = {picked};
    } else {
        copy.id = line.id;
    }
    copy.selectedQuantity.set(quantity);
    copy.selectedOptionGroups = line.selectedOptionGroups;
    copy.fixedItems = line.fixedItems;
    copy.orderModificationTag = line.orderModificationTag;
    copy.initialOrderQty = line.initialOrderQty;
    copy.workflowLineExtras = line.workflowLineExtras;
    if (line.sellingPrice > 0)
        copy.sellingPrice = line.sellingPrice;
    return copy;
}

void PointOfSaleSelectItemsListingBaseController::normalizeThinCartProductForResume(Product& product)
{
    if (product.productType.trimmed().isEmpty())
        product.productType = QStringLiteral("G");
    if (!Product::isStoredStatusActive(product.status))
        product.status = QStringLiteral("01");
    if (product.selectedQuantity.value() < 1)
        product.selectedQuantity.set(1);
    for (CombinedVariant& v : product.variations.combinedVariants) {
        v.isAvailable = true;
        if (v.selectedQuantity.value() < 1 && product.selectedQuantity.value() > 0)
            v.selectedQuantity.set(product.selectedQuantity.value());
    }
}

void PointOfSaleSelectItemsListingBaseController::mergeSaleLines(const std::vector<Product>& resumed,
                                                                 const std::vector<Product>& catalogue)
{
    QSet<QString> resumedIds;
    QSet<QString> resumedCanonical;
    for (const Product& line : resumed) {
        resumedIds.insert(line.id);
        resumedCanonical.insert(pos_line_id::canonicalId(line.id));
    }
    std::vector<Product> merged;
    QHash<QString, size_t> position;
    auto put = [&](const Product& p) {
        const auto found = position.constFind(p.id);
        if (found != position.constEnd()) {
            merged[*found] = p.clone();
            return;
        }
        position.insert(p.id, merged.size());
        merged.push_back(p.clone());
    };
    for (const Product& p : catalogue)
        if (!resumedCanonical.contains(pos_line_id::canonicalId(p.id)) || resumedIds.contains(p.id))
            put(p);
    for (const Product& line : resumed)
        put(line);

    initMaps();
    m_sale->selectedProducts.clear();
    Product::ProductGroups groups = Product::splitAllVariantsIntoListPutIntoMap(merged, true);
    for (const Product& line : resumed) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == line.id; });
        if (group == groups.end())
            groups.emplace_back(line.id, std::vector<Product>{line.clone()});
        else if (group->second.empty())
            group->second.push_back(line.clone());
    }
    addProdustAndDealsIntoMap(std::move(groups), false);
    ensureResumeCartVisibleInSidePanel(resumed);
}

void PointOfSaleSelectItemsListingBaseController::ensureResumeCartVisibleInSidePanel(const std::vector<Product>& lines)
{
    if (lines.empty())
        return;
    for (const auto& [id, product] : m_sale->selectedProducts)
        if (product.selectedQuantity.value() > 0)
            return;
    for (const Product& input : lines) {
        Product line = input.clone();
        normalizeThinCartProductForResume(line);
        const QString quantity = QString::number(line.selectedQuantity.value());
        m_sale->selectedProducts.insert(line.id, line);
        m_sale->quantityControllers.insert(line.id, std::make_shared<QuantityField>(quantity));
    }
}

// ---- search ------------------------------------------------------------------------------------

void PointOfSaleSelectItemsListingBaseController::showRows(std::vector<RowPtr> rows)
{
    visibleRows.set(std::move(rows));
}

void PointOfSaleSelectItemsListingBaseController::clearSearchCache()
{
    m_lastQuery.clear();
    m_lastResultIndices.clear();
}

void PointOfSaleSelectItemsListingBaseController::rebuildSearchIndex()
{
    // A local answer over the previous rows must not land on these.
    ++m_localSearchGeneration;
    const uint64_t version = m_tabVersion;
    clearSearchCache();
    if (m_indexed && *m_indexed->rows == tabRows) {
        // Rows never change once built, so the same rows (a pass over an unchanged catalogue, the
        // same tab chosen again) keep their index.
        m_indexed->version = version;
        return;
    }
    auto indexed = std::make_shared<IndexedTab>();
    indexed->version = version;
    indexed->rows = std::make_shared<const std::vector<RowPtr>>(tabRows);
    const int count = static_cast<int>(tabRows.size());
    auto indexOf = [](std::shared_ptr<const std::vector<RowPtr>> rows) { return buildIndex(*rows); };
    indexed->build =
        fw::SharedTask<std::shared_ptr<const BuiltIndex>>(compute::runInBackgroundCompute(indexOf, indexed->rows, count));
    m_indexed = indexed;
    fw::spawn(keepBuiltIndex(indexed), QStringLiteral("pos.search.index"));
}

QCoro::Task<> PointOfSaleSelectItemsListingBaseController::keepBuiltIndex(std::shared_ptr<IndexedTab> indexed)
{
    const fw::LifeToken life = lifeToken();
    auto waiting = indexed->build.get();
    std::shared_ptr<const BuiltIndex> built = co_await fw::guarded(life, std::move(waiting));
    indexed->ready = std::move(built);
}

void PointOfSaleSelectItemsListingBaseController::invalidatePendingSearch()
{
    m_searchDebounce.cancel();
    if (m_remoteSearchToken)
        m_remoteSearchToken->cancel(QStringLiteral("cancelled"));
    ++m_localSearchGeneration;
    ++m_remoteSearchGeneration;
}

void PointOfSaleSelectItemsListingBaseController::onCategoryListingScopeChanged()
{
    invalidatePendingSearch();
    clearSearchCache();
}

void PointOfSaleSelectItemsListingBaseController::filterList(const QString& text)
{
    m_searchDebounce.cancel();
    const QString query = text.trimmed();
    if (query.isEmpty()) {
        invalidatePendingSearch();
        clearSearchCache();
        isRemoteSearching.set(false);
        showRows(tabRows);
        return;
    }
    fw::spawn(performSearch(query), QStringLiteral("pos.search.local"));
    m_searchDebounce = fw::Clock::instance().singleShot(
        kSearchDebounce, nullptr, [this, query] { fw::spawn(performRemoteSearch(query), QStringLiteral("pos.search.remote")); });
}

QCoro::Task<> PointOfSaleSelectItemsListingBaseController::performSearch(QString query)
{
    if (query.isEmpty()) {
        showRows(tabRows);
        clearSearchCache();
        co_return;
    }
    if (m_lastQuery.compare(query, Qt::CaseInsensitive) == 0)
        co_return;
    if (tabRows.empty()) {
        showRows({});
        m_lastQuery = query;
        co_return;
    }
    if (!m_indexed || m_indexed->version != m_tabVersion)
        rebuildSearchIndex();
    const uint64_t generation = ++m_localSearchGeneration;
    const fw::LifeToken life = lifeToken();
    const std::shared_ptr<IndexedTab> indexed = m_indexed;
    ++m_localSearchesRunning;
    struct Running {
        fw::LifeToken life;
        int* count;
        ~Running()
        {
            if (life.alive())
                --*count;
        }
    } running{life, &m_localSearchesRunning};
    bool failed = false;
    std::optional<PosSearchFilterResult> result;
    try {
        auto waiting = indexed->build.get();
        std::shared_ptr<const BuiltIndex> built = co_await fw::guarded(life, std::move(waiting));
        if (generation != m_localSearchGeneration)
            co_return;
        indexed->ready = built;
        PosSearchFilterData data;
        data.index = built->index;
        data.query = query;
        data.previousQuery = m_lastQuery;
        data.previousIndices = m_lastResultIndices;
        auto filtering = pos_search::runPosSearchFilterCompute(std::move(data));
        result = co_await fw::guarded(life, std::move(filtering));
    } catch (const fw::OwnerGone&) {
        throw;
    } catch (...) {
        failed = true;
    }
    if (!life.alive() || generation != m_localSearchGeneration)
        co_return;
    if (failed || !indexed->ready) {
        qCWarning(lcUi) << "POS search: the background filter failed; searching on the UI thread";
        performSearchInline(query);
        co_return;
    }
    std::vector<RowPtr> rows;
    rows.reserve(result->indices.size());
    for (int position : result->indices)
        rows.push_back(indexed->ready->rows[static_cast<size_t>(position)]);
    m_lastResultIndices = std::move(result->indices);
    m_lastQuery = query;
    showRows(std::move(rows));
}

void PointOfSaleSelectItemsListingBaseController::performSearchInline(const QString& query)
{
    std::shared_ptr<const BuiltIndex> built = m_indexed && m_indexed->ready ? m_indexed->ready : buildIndex(tabRows);
    PosSearchFilterData data;
    data.index = built->index;
    data.query = query;
    data.previousQuery = m_lastQuery;
    data.previousIndices = m_lastResultIndices;
    PosSearchFilterResult result = pos_search::filterPosSearchKeys(std::move(data));
    std::vector<RowPtr> rows;
    for (int position : result.indices)
        rows.push_back(built->rows[static_cast<size_t>(position)]);
    m_lastResultIndices = std::move(result.indices);
    m_lastQuery = query;
    showRows(std::move(rows));
}

QCoro::Task<> PointOfSaleSelectItemsListingBaseController::performRemoteSearch(QString query)
{
    const uint64_t generation = ++m_remoteSearchGeneration;
    if (m_remoteSearchToken)
        m_remoteSearchToken->cancel(QStringLiteral("cancelled"));
    m_remoteSearchToken = remote::CancelToken();
    const QString businessId = session_view::defaultBusinessId();
    if (businessId.isEmpty()) {
        isRemoteSearching.set(false);
        co_return;
    }
    isRemoteSearching.set(true);
    const fw::LifeToken life = lifeToken();
    auto running = m_source->searchRemote(businessId, *m_remoteSearchToken, query);
    PosCatalogueSource::ProductsResult result = co_await fw::guarded(life, std::move(running));
    if (generation != m_remoteSearchGeneration)
        co_return;
    isRemoteSearching.set(false);
    if (result.isFailure())
        co_return; // the local answer stays
    std::vector<Product> sellable;
    for (const Product& p : result.data().value_or(std::vector<Product>{}))
        if (p.isSellableInCatalogNow(BusinessDateTime::defaultBusinessZone()))
            sellable.push_back(p);
    std::vector<RowPtr> rows;
    for (auto& [baseId, group] : Product::splitAllVariantsIntoListPutIntoMap(sellable, true))
        if (!group.empty())
            rows.push_back(rowOf(baseId, std::move(group)));
    showRows(scopeSearchResultsToCategoryListing(rows));
    m_lastQuery = query;
    m_lastResultIndices.clear();
}

const QHash<QString, RowPtr>& PointOfSaleSelectItemsListingBaseController::categoryListingLookup() const
{
    // Every tap of a product not yet in the sale asks for it: built once per tab's rows, not once
    // per tap over tens of thousands of rows.
    if (m_listingLookup && m_listingLookup->rows == tabRows)
        return *m_listingLookup->lookup;
    auto cached = std::make_shared<ListingLookupOf>();
    cached->rows = tabRows;
    // The tab's index made it on a worker already, unless a tap came first.
    const bool indexed = m_indexed && m_indexed->ready && *m_indexed->rows == tabRows;
    cached->lookup = indexed ? m_indexed->ready->lookup : buildListingLookup(tabRows);
    compute::releaseInBackground(std::exchange(m_listingLookup, std::move(cached)));
    return *m_listingLookup->lookup;
}

RowPtr PointOfSaleSelectItemsListingBaseController::matchRowToCategoryListing(const QHash<QString, RowPtr>& lookup,
                                                                              const PosCatalogueRow& row) const
{
    const QString id = row.frontId();
    if (RowPtr hit = lookup.value(id))
        return hit;
    if (RowPtr hit = lookup.value(pos_line_id::canonicalId(id)))
        return hit;
    if (id.contains(QLatin1Char('_')) && !id.contains(QLatin1String("_opt_")))
        return lookup.value(pos_line_id::baseProductId(id));
    return nullptr;
}

std::vector<RowPtr>
PointOfSaleSelectItemsListingBaseController::scopeSearchResultsToCategoryListing(const std::vector<RowPtr>& rows) const
{
    if (rows.empty() || tabRows.empty())
        return rows;
    const QHash<QString, RowPtr>& lookup = categoryListingLookup();
    std::vector<RowPtr> out;
    QSet<QString> seen;
    for (const RowPtr& row : rows) {
        RowPtr match = matchRowToCategoryListing(lookup, *row);
        if (!match)
            continue;
        const QString key = listingRowKey(*match);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        out.push_back(std::move(match));
    }
    return out;
}

// ---- adding to the sale ------------------------------------------------------------------------

bool PointOfSaleSelectItemsListingBaseController::isSimpleProduct(const PosCatalogueRow& row)
{
    return !row.isList && row.front().isSimple();
}

int64_t PointOfSaleSelectItemsListingBaseController::getItemCartCount(const Product& product) const
{
    const QString canonical = pos_line_id::canonicalId(product.id);
    int64_t count = 0;
    if (product.hasCatalogVariations()) {
        const QString target = pos_line_id::baseProductId(product.id);
        for (const auto& [id, line] : m_sale->selectedProducts) {
            const QString lineCanonical = pos_line_id::canonicalId(line.id);
            const qsizetype cut = lineCanonical.indexOf(QLatin1Char('_'));
            if ((cut < 0 ? lineCanonical : lineCanonical.left(cut)) == target)
                count += line.selectedQuantity.value();
        }
        return count;
    }
    for (const auto& [id, line] : m_sale->selectedProducts)
        if (pos_line_id::canonicalId(line.id) == canonical)
            count += line.selectedQuantity.value();
    return count;
}

std::optional<Product> PointOfSaleSelectItemsListingBaseController::findCanonicalListingProduct(const Product& product) const
{
    const QHash<QString, RowPtr>& lookup = categoryListingLookup();
    const PosCatalogueRow probe({product}, false);
    const RowPtr row = matchRowToCategoryListing(lookup, probe);
    if (!row)
        return std::nullopt;
    if (!row->isList)
        return row->front();
    for (const Product& member : row->products())
        if (member.id == product.id)
            return member;
    return row->front();
}

Product PointOfSaleSelectItemsListingBaseController::resolveProductForCartOps(const Product& product)
{
    if (const Product* line = m_sale->selectedProducts.find(product.id))
        return *line;
    Product canonical = findCanonicalListingProduct(product).value_or(product);
    // The line's own quantity: units on the product's other lines (options, variants) stay on
    // those lines, so they are not folded into this one.
    const Product* existing = m_sale->selectedProducts.find(canonical.id);
    canonical.selectedQuantity.set(existing ? existing->selectedQuantity.value() : 0);
    return canonical;
}

bool PointOfSaleSelectItemsListingBaseController::assertTimeDealSellableOrToast(const Product& product) const
{
    if (!product.isTimeDealProduct || product.isSellableInCatalogNow(BusinessDateTime::defaultBusinessZone()))
        return true;
    fw::toastError(kTimeDealClosedText);
    return false;
}

int64_t PointOfSaleSelectItemsListingBaseController::getProductTotalPriceWithOptions(const Product& product) const
{
    return pos_lines::unitPriceWithOptions(product);
}

bool PointOfSaleSelectItemsListingBaseController::addToCart(const RowPtr& row)
{
    if (!row)
        return false;
    if (!isSimpleProduct(*row)) {
        if (m_host)
            m_host->openProductPopup(row);
        return false;
    }
    const Product& product = row->front();
    if (!assertTimeDealSellableOrToast(product))
        return false;
    Product line = resolveProductForCartOps(product);
    return addUnit(line);
}

bool PointOfSaleSelectItemsListingBaseController::increaseLine(const QString& lineId)
{
    const Product* line = m_sale->selectedProducts.find(lineId);
    if (!line)
        return false;
    Product copy = *line;
    return addUnit(copy);
}

bool PointOfSaleSelectItemsListingBaseController::addUnit(Product& line)
{
    // Stock belongs to the product (or its variant), so every line drawing on it counts.
    const QString stock = PosStockEnforcement::stockKey(line.id);
    int64_t drawn = 0;
    for (const auto& [id, other] : m_sale->selectedProducts)
        if (id != line.id && PosStockEnforcement::stockKey(id) == stock)
            drawn += other.selectedQuantity.value();
    const int64_t quantity = line.selectedQuantity.value() + 1;
    const bool enforced = PosStockEnforcement::isEnabledForDefaultBusiness();
    if (auto message = PosStockEnforcement::blockMessage(line, drawn + quantity, enforced)) {
        fw::toastError(*message);
        return false;
    }
    line.selectedQuantity.set(quantity);
    m_sale->selectedProducts.insert(line.id, line);
    setQuantityField(line.id, quantity);
    syncCartFromSale();
    cartChanged.emit(line.id);
    cancelPillTimer(line.id);
    showPill(line.id);
    return true;
}

void PointOfSaleSelectItemsListingBaseController::putConfiguredLine(const Product& line, const QStringList& removedLineIds)
{
    for (const QString& id : removedLineIds) {
        if (id == line.id || !m_sale->selectedProducts.remove(id))
            continue;
        setQuantityField(id, 0);
        cartChanged.emit(id);
    }
    m_sale->selectedProducts.insert(line.id, line);
    setQuantityField(line.id, line.selectedQuantity.value());
    syncCartFromSale();
    cartChanged.emit(line.id);
}

void PointOfSaleSelectItemsListingBaseController::setQuantityField(const QString& lineId, int64_t quantity)
{
    const auto* field = m_sale->quantityControllers.find(lineId);
    if (field && *field)
        (*field)->text.set(QString::number(quantity));
    else
        m_sale->quantityControllers.insert(lineId, std::make_shared<QuantityField>(QString::number(quantity)));
}

void PointOfSaleSelectItemsListingBaseController::syncCartFromSale()
{
    // The subtotal is derived from the lines each time, never kept as a running sum, so it cannot
    // drift from what the lines say.
    std::vector<Product> lines = liveSaleLines();
    int64_t items = 0;
    for (const Product& line : lines)
        items += line.selectedQuantity.value();
    int64_t total = 0;
    m_sale->currentOrder.update([&](Order& order) {
        total = PosCartCalculations::productsSubtotal(lines, order.cart);
        order.cart.productsList = std::move(lines);
        order.cart.productsTotalAmount = total;
        order.cart.totalItemInCart = items;
    });
    cartTotalText.set(QString::number(total));
    cartItemCountText.set(QString::number(items));
    if (m_host)
        m_host->setUpOrderCalculations();
}

void PointOfSaleSelectItemsListingBaseController::showPill(const QString& lineId)
{
    pillVisible.insert(lineId, true);
    cancelPillTimer(lineId);
    m_pillTimers.insert(lineId, fw::Clock::instance().singleShot(kPillVisible, nullptr, [this, lineId] { hidePill(lineId); }));
}

void PointOfSaleSelectItemsListingBaseController::hidePill(const QString& lineId)
{
    pillVisible.insert(lineId, false);
    cancelPillTimer(lineId);
}

void PointOfSaleSelectItemsListingBaseController::cancelPillTimer(const QString& lineId)
{
    auto found = m_pillTimers.find(lineId);
    if (found == m_pillTimers.end())
        return;
    found->cancel();
    m_pillTimers.erase(found);
}
