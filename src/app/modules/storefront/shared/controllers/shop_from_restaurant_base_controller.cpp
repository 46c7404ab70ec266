#include "app/modules/storefront/shared/controllers/shop_from_restaurant_base_controller.h"
#include "app/core/utils/business_date_time.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/utils/storefront_cart_rules.h"
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "framework/async.h"
#include "framework/log.h"

#include <algorithm>
#include <map>

namespace {

// The title of a product's group inside one sub-category's tab: its own sub-category's name, else
// its category, else none.
QString tabGroupTitleOf(const Product& p)
{
    if (!p.subCategory.id.trimmed().isEmpty() && !p.subCategory.name.trimmed().isEmpty())
        return p.subCategory.name;
    if (!p.categoryId.trimmed().isEmpty())
        return QStringLiteral("Category ") + p.categoryId;
    return ShopFromRestaurantBaseController::kUncategorized;
}

QString searchNameOf(const Product& p)
{
    const QString base = p.baseCatalogProductName.trimmed();
    return base.isEmpty() ? p.productName : base;
}

} // namespace

ShopFromRestaurantBaseController::ShopFromRestaurantBaseController(std::shared_ptr<StorefrontSource> source)
    : m_source(std::move(source))
{}

QCoro::Task<bool> ShopFromRestaurantBaseController::fetchDataFromServer(Business selectedBusiness)
{
    auto ticket = m_loadGuard.next();
    m_menuZone = BusinessDateTime::zoneOf(selectedBusiness);
    isLoading.set(true);
    loadError.set({});
    auto request = m_source->menu(selectedBusiness.id);
    auto reply = co_await std::move(request);
    if (!ticket.isCurrent())
        co_return false;
    isLoading.set(false);
    if (!reply.isSuccess()) {
        qCWarning(lcBusiness).noquote() << QStringLiteral("Error fetching products with inventory: ") + reply.error()->message();
        loadError.set(reply.error()->userMessage());
        co_return false;
    }
    // The reply's products move into one shared list that the menu's entries read in place.
    StorefrontMenuPage& menu = *reply.data();
    menuBusiness = menu.business;
    updateProductList(std::make_shared<const std::vector<Product>>(std::move(menu.products)), menu.subCategories);
    fw::spawn(loadBusinessReviewsPreview(selectedBusiness.id), QStringLiteral("storefront.menu.reviews"));
    co_return true;
}

QCoro::Task<void> ShopFromRestaurantBaseController::loadBusinessReviewsPreview(QString businessId)
{
    if (businessId.isEmpty())
        co_return;
    auto ticket = m_reviewsGuard.next();
    auto request = m_source->latestReviews(businessId, 5);
    auto reply = co_await std::move(request);
    if (!ticket.isCurrent())
        co_return;
    std::vector<Reviews> latest;
    if (reply.isSuccess())
        latest = *reply.data();
    if (latest.size() > 5)
        latest.resize(5);
    reviewsPreview.set(std::move(latest));
}

void ShopFromRestaurantBaseController::updateProductList(const std::vector<Product>& products,
                                                         const std::vector<MenuSubCategory>& sections)
{
    updateProductList(std::make_shared<const std::vector<Product>>(products), sections);
}

namespace {

// The entry the menu offers for product `index` of `all`: none for what cannot be sold, the
// product itself read in place, or its sellable variations (cheapest first) made into products
// of their own. What the menu shows starts with nothing chosen: a product that arrived with a
// quantity is copied without it rather than changed where others read it.
MenuEntry offeredEntry(const std::shared_ptr<const std::vector<Product>>& all, size_t index)
{
    const Product& stored = (*all)[index];
    if (!Product::listsEachVariant(stored)) {
        if (Product::listingGroupSize(stored) == 0 || !storefront::isSellable(stored))
            return {};
        if (stored.selectedQuantity.value() == 0)
            return MenuEntry(all, index);
        Product fresh = stored;
        fresh.selectedQuantity.set(0);
        return MenuEntry(std::vector<Product>{std::move(fresh)});
    }
    std::vector<Product> list = Product::listingGroupOf(stored);
    std::erase_if(list, [](const Product& p) { return !storefront::isSellable(p); });
    for (Product& p : list)
        p.selectedQuantity.set(0);
    return MenuEntry(std::move(list));
}

} // namespace

void ShopFromRestaurantBaseController::updateProductList(std::shared_ptr<const std::vector<Product>> products,
                                                         const std::vector<MenuSubCategory>& sections)
{
    const std::vector<Product>& all = *products;
    // Every product is a variation list of one base; a base without a positive price (or a
    // variation without one) is not offered at all. A base's place is where its id first came;
    // a later product of the same id takes that place.
    bool anyPopular = false;
    std::vector<std::pair<QString, size_t>> split;
    split.reserve(all.size());
    QHash<QString, size_t> slotOf;
    slotOf.reserve(qsizetype(all.size()));
    for (size_t i = 0; i < all.size(); ++i) {
        const Product& p = all[i];
        if (!p.isSellableInCatalogNow(m_menuZone) || !p.sellOnline)
            continue;
        anyPopular = anyPopular || p.isPopular;
        if (!Product::entersListingGroups(p, true))
            continue;
        // One look-up per product: its slot is made (as 0) when its id is new, and then holds
        // the place in `split` plus one.
        size_t& slot = slotOf[p.id];
        if (slot != 0) {
            split[slot - 1].second = i;
        } else {
            split.emplace_back(p.id, i);
            slot = split.size();
        }
    }
    OnlineOrderUtil::CategoryProducts catalogue;
    catalogue.push_back({kAll, {}});
    if (anyPopular)
        catalogue.push_back({kPopular, {}});
    // The tabs' entries, in the catalogue's order: a menu has a few dozen groups and thousands of
    // entries to file into them.
    m_tabEntries.clear();
    m_tabEntries.reserve(catalogue.size());
    QHash<QString, size_t> placeOf;
    for (size_t i = 0; i < catalogue.size(); ++i) {
        placeOf.insert(catalogue[i].first, i);
        m_tabEntries.push_back({catalogue[i].first, {}});
    }
    const auto placeOfKey = [&](const QString& key) {
        auto place = placeOf.constFind(key);
        if (place == placeOf.constEnd()) {
            place = placeOf.insert(key, catalogue.size());
            catalogue.push_back({key, {}});
            m_tabEntries.push_back({key, {}});
        }
        return *place;
    };
    const auto file = [&](size_t place, const QString& baseId, const MenuEntry& entry) {
        catalogue[place].second.emplace_back(baseId, entry);
        m_tabEntries[place].second.push_back(entry);
    };
    // The All view's groups are the restaurant's own sub-categories, in its order (by rank, equal
    // ranks by name), then the products filed under neither a sub-category nor a category. A
    // product of a sub-category the restaurant does not list, or of a category alone, has its
    // sub-category's tab or none but no group in the All view.
    std::vector<const MenuSubCategory*> listed;
    for (const MenuSubCategory& section : sections)
        if (!section.id.trimmed().isEmpty())
            listed.push_back(&section);
    std::stable_sort(listed.begin(), listed.end(), [](const MenuSubCategory* a, const MenuSubCategory* b) {
        if (a->rank != b->rank)
            return a->rank < b->rank;
        return a->name < b->name;
    });
    m_groupTitles.clear();
    m_groupKeys.clear();
    m_groupOfEntry.clear();
    m_groupOfEntry.reserve(qsizetype(split.size()));
    QHash<QString, int> listedOrdinal;
    for (const MenuSubCategory* section : listed) {
        if (listedOrdinal.contains(section->id))
            continue;
        listedOrdinal.insert(section->id, int(m_groupKeys.size()));
        m_groupKeys.push_back(subCategoryKey(section->id));
        m_groupTitles.insert(m_groupKeys.back(), section->name.trimmed().isEmpty() ? QString() : section->name);
    }
    const int uncategorized = int(m_groupKeys.size());
    m_groupKeys.push_back(kUncategorized);
    m_groupTitles.insert(kUncategorized, kUncategorized);
    std::vector<bool> groupHasEntries(m_groupKeys.size(), false);
    // All holds every entry.
    catalogue.front().second.reserve(split.size());
    m_tabEntries.front().second.reserve(split.size());
    const size_t allPlace = 0;
    const size_t popularPlace = anyPopular ? 1 : 0;
    for (const auto& [baseId, index] : split) {
        const MenuEntry list = offeredEntry(products, index);
        if (list.empty())
            continue;
        const Product& first = list.front();
        const bool hasSubCategory = !first.subCategory.id.trimmed().isEmpty();
        int ordinal = -1;
        if (hasSubCategory)
            ordinal = listedOrdinal.value(first.subCategory.id, -1);
        else if (first.categoryId.trimmed().isEmpty())
            ordinal = uncategorized;
        if (ordinal >= 0) {
            groupHasEntries[size_t(ordinal)] = true;
            QString& title = m_groupTitles[m_groupKeys[size_t(ordinal)]];
            if (title.isEmpty() && !first.subCategory.name.trimmed().isEmpty())
                title = first.subCategory.name;
        }
        m_groupOfEntry.insert(&first, ordinal);
        file(allPlace, baseId, list);
        if (anyPopular && first.isPopular)
            file(popularPlace, baseId, list);
        // Products without a sub-category are filed under the empty key.
        file(placeOfKey(hasSubCategory ? subCategoryKey(first.subCategory.id) : QString()), baseId, list);
    }
    for (QString& title : m_groupTitles)
        if (title.isEmpty())
            title = kUncategorized;
    std::vector<Tab> tabs;
    if (!split.empty()) {
        tabs.push_back({kAll, QStringLiteral("All")});
        if (anyPopular)
            tabs.push_back({kPopular, kPopular});
        for (size_t i = 0; i + 1 < m_groupKeys.size(); ++i)
            if (groupHasEntries[i])
                tabs.push_back({m_groupKeys[i], m_groupTitles.value(m_groupKeys[i])});
    }
    m_allTabs = tabs;
    subCategoryTabs.set(std::move(tabs));
    OnlineOrderUtil::getInstance().onlineCategoryProducts.set({std::move(catalogue)});
}

void ShopFromRestaurantBaseController::onSubCategoryClick(const QString& key, bool chunked)
{
    selectedSubCategoryKey.set(key);
    subCategoryItems.clear();
    for (const auto& [k, entries] : m_tabEntries)
        if (k == key)
            subCategoryItems.insert(subCategoryItems.end(), entries.begin(), entries.end());
    searchText.clear();
    visibleItems = subCategoryItems;
    if (key == kAll && chunked)
        groupProductsByCategoryChunked();
    else
        groupProductsByCategory();
}

void ShopFromRestaurantBaseController::filterList(const QString& text)
{
    searchText = text;
    visibleItems.clear();
    for (const auto& entry : subCategoryItems)
        if (!entry.empty() && matchesSearchQuery(text, searchNameOf(entry.front())))
            visibleItems.push_back(entry);
    groupProductsByCategory();
}

std::vector<MenuCategoryGroup> ShopFromRestaurantBaseController::buildCategoryGroups() const
{
    std::vector<MenuCategoryGroup> out;
    const QString selected = selectedSubCategoryKey.value();
    if (selected == kPopular) {
        if (!visibleItems.empty())
            out.push_back({kPopular, visibleItems, true});
        return out;
    }
    // The menu's own order inside a group; the entries come in it already, sorted only when not.
    const auto inMenuOrder = [](std::vector<MenuEntry>& items) {
        const auto byIndex = [](const auto& a, const auto& b) { return a.front().orderIndex < b.front().orderIndex; };
        if (!std::is_sorted(items.begin(), items.end(), byIndex))
            std::stable_sort(items.begin(), items.end(), byIndex);
    };
    if (selected != kAll) {
        // One sub-category's tab: its entries under their own titles, "Deals" first, then by title.
        std::map<QString, std::vector<MenuEntry>> byTitle;
        for (const auto& entry : visibleItems)
            if (!entry.empty())
                byTitle[tabGroupTitleOf(entry.front())].push_back(entry);
        const auto take = [&](std::map<QString, std::vector<MenuEntry>>::iterator at) {
            inMenuOrder(at->second);
            out.push_back({at->first, std::move(at->second), false});
            return byTitle.erase(at);
        };
        if (const auto deals = byTitle.find(QStringLiteral("Deals")); deals != byTitle.end())
            take(deals);
        for (auto at = byTitle.begin(); at != byTitle.end();)
            at = take(at);
        return out;
    }
    // Each group's entries by the group's ordinal: one look-up per entry, by where its first
    // product is held (every entry shown is a copy of one filed, sharing its products).
    std::vector<std::vector<MenuEntry>> byGroup(m_groupKeys.size());
    std::vector<MenuEntry> popular;
    for (const auto& entry : visibleItems) {
        if (entry.empty())
            continue;
        const int ordinal = m_groupOfEntry.value(&entry.front(), -1);
        if (ordinal >= 0)
            byGroup[size_t(ordinal)].push_back(entry);
        if (entry.front().isPopular)
            popular.push_back(entry);
    }
    if (!popular.empty())
        out.push_back({kPopular, popular, true});
    for (size_t i = 0; i < m_groupKeys.size(); ++i) {
        if (byGroup[i].empty())
            continue;
        auto items = std::move(byGroup[i]); // each group is read once
        inMenuOrder(items);
        out.push_back({m_groupTitles.value(m_groupKeys[i], kUncategorized), std::move(items), false});
    }
    return out;
}

ShopFromRestaurantBaseController::EmptyMenuTexts ShopFromRestaurantBaseController::emptyMenuTexts() const
{
    if (!searchText.trimmed().isEmpty())
        return {TranslationKeys::textNoResult(), QStringLiteral("Try a different keyword.")};
    return {QStringLiteral("No products available"), QStringLiteral("No products are available right now.")};
}

bool ShopFromRestaurantBaseController::showsEmptyMenu() const
{
    bool anyEntry = false;
    for (const auto& entry : visibleItems)
        anyEntry = anyEntry || !entry.empty();
    return !isLoading.value() && loadError.value().isEmpty() && categoryGroups.value().empty() && !anyEntry;
}

void ShopFromRestaurantBaseController::groupProductsByCategory()
{
    ++m_groupGeneration;
    m_appendTimer.cancel();
    isAppendingGroups.set(false);
    categoryGroups.set(buildCategoryGroups());
}

void ShopFromRestaurantBaseController::groupProductsByCategoryChunked()
{
    const uint64_t generation = ++m_groupGeneration;
    m_appendTimer.cancel();
    m_pendingGroups = buildCategoryGroups();
    const size_t first = std::min<size_t>(kGroupsPerStep, m_pendingGroups.size());
    // Each pending group is handed over once, so it moves rather than copies.
    categoryGroups.set(std::vector<MenuCategoryGroup>(std::make_move_iterator(m_pendingGroups.begin()),
                                                      std::make_move_iterator(m_pendingGroups.begin() + first)));
    if (first < m_pendingGroups.size()) {
        isAppendingGroups.set(true);
        appendGroupsFrom(first, generation);
    } else {
        isAppendingGroups.set(false);
    }
}

// Groups of an older grouping never land: every step checks that its grouping is still the last.
void ShopFromRestaurantBaseController::appendGroupsFrom(size_t position, uint64_t generation)
{
    if (generation != m_groupGeneration)
        return;
    if (position >= m_pendingGroups.size()) {
        isAppendingGroups.set(false);
        return;
    }
    const size_t end = std::min(position + kGroupsPerStep, m_pendingGroups.size());
    categoryGroups.update([&](std::vector<MenuCategoryGroup>& groups) {
        for (size_t i = position; i < end; ++i)
            groups.push_back(std::move(m_pendingGroups[i]));
    });
    auto life = lifeToken();
    m_appendTimer = fw::Clock::instance().singleShot(kAppendPause, nullptr, [this, life, end, generation] {
        if (life.alive())
            appendGroupsFrom(end, generation);
    });
}

void ShopFromRestaurantBaseController::refreshCartTexts()
{
    const Cart& cart = OnlineOrderUtil::getInstance().orderInProgress.value().order.cart;
    cartItemCountText.set(QString::number(cart.totalItemInCart));
    cartTotalText.set(QString::number(cart.productsTotalAmount));
}
