/*
 * Drives the restaurant home from an address to the cards on screen. start settles the address,
 * fetchAllBusinesses reads the restaurants of its city, and processBusinessData stores the
 * accepted ones in BusinessContext and builds the category tabs. setupAllBusinesses then measures
 * the chosen tab's restaurants from the address and fills allBusinesses; option filters narrow
 * that into filteredBusinesses, and hearts and search text narrow that into displayedBusinesses.
 * Coroutines and timers hold a life token and check it before touching members again, because the
 * controller may be closed while they wait.
 */
#include "app/modules/storefront/shared/controllers/morvessa_sfr_customer_dashboard_web_controller.h"

#include "app/base/json/json_read.h"
#include "app/base/server_time.h"
#include "app/core/business/catalogue_cache.h"
#include "app/core/compute/business_list_filter_compute.h"
#include "app/core/constants/routes.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/services/address_selection_service.h"
#include "app/core/services/place_pick.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/core/storage/hive_service.h"
#include "app/core/ui/image_cache.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/storefront_cart_rules.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/storefront_buyer.h"
#include "app/modules/storefront/shared/controllers/storefront_sign_in.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/registry.h"

#include <algorithm>
#include <cmath>
#include <map>

MorvessaSfrCustomerDashboardWebController::MorvessaSfrCustomerDashboardWebController(std::shared_ptr<StorefrontSource> source)
    : m_source(std::move(source))
{}

MorvessaSfrCustomerDashboardWebController::~MorvessaSfrCustomerDashboardWebController()
{
    // Repeats the cancelling of onClose, so no timer is left pending when the object goes without
    // having been closed; their callbacks hold a bare this.
    m_searchDebounce.cancel();
    m_filterDebounce.cancel();
    m_statusTimer.cancel();
}

void MorvessaSfrCustomerDashboardWebController::onReady()
{
    BaseController::onReady();
}

void MorvessaSfrCustomerDashboardWebController::onClose()
{
    m_searchDebounce.cancel();
    m_filterDebounce.cancel();
    m_statusTimer.cancel();
    BaseController::onClose();
}

QCoro::Task<void> MorvessaSfrCustomerDashboardWebController::start()
{
    auto life = lifeToken();
    // start runs again after a sign-in; the flag keeps that from setting a second minute timer
    // beside the first.
    if (!m_started) {
        m_started = true;
        m_statusTimer = fw::Clock::instance().every(std::chrono::minutes(1), nullptr, [this, life] {
            if (life.alive())
                refreshTimings();
        });
    }
    OnlineOrderUtil::reset();
    auto shared = CustomBaseController::instance()->shippingAddressController();
    ShippingAddress address = shared->selectedShippingAddress.value();
    if (address.city.trimmed().isEmpty()) {
        // No address with a city chosen yet: the one the back end last saw chosen, else the
        // customer's first saved one with a city, so the home is not left without restaurants
        // for want of an address the customer already gave.
        auto reading = shared->getUserDeliveryAreas(true);
        const std::vector<ShippingAddress> saved = co_await std::move(reading);
        if (!life.alive())
            co_return;
        // Read again because an address may have been chosen while the saved ones were on their
        // way; a saved one is used only if there is still no city.
        address = shared->selectedShippingAddress.value();
        if (address.city.trimmed().isEmpty()) {
            const auto usable =
                std::find_if(saved.begin(), saved.end(), [](const ShippingAddress& a) { return !a.city.trimmed().isEmpty(); });
            if (usable != saved.end()) {
                address = *usable;
                shared->selectedShippingAddress.set(address);
            }
        }
    }
    selectedAddress.set(address);
    // Started again (after a sign-in) with a tab already chosen: the fetch keeps the tab, so its
    // list is built here for the restaurants and the address now in force.
    auto reading = readAgain(selectedCategory.has_value());
    co_await std::move(reading);
    if (!life.alive())
        co_return;
    auto hearts = loadFavourites();
    co_await std::move(hearts);
}

QCoro::Task<void> MorvessaSfrCustomerDashboardWebController::fetchAllBusinesses()
{
    auto life = lifeToken();
    const QString city = selectedAddress.value().city.trimmed();
    if (city.isEmpty()) {
        // The restaurants are asked for by city: none is asked for without one, and the
        // placeholders stay until an address with a city is chosen.
        qCDebug(lcBusiness).noquote() << QStringLiteral("Error fetching businesses: Please select a delivery address with a city.");
        loadError.set(QStringLiteral("Please select a delivery address with a city."));
        co_return;
    }
    auto request = m_source->restaurants(city, 0);
    auto reply = co_await std::move(request);
    if (!life.alive())
        co_return;
    if (!reply.isSuccess()) {
        // A cancelled request is no failure to show: the last error text and the restaurants stay
        // as they were.
        if (reply.error()->code() == QLatin1String("REQUEST_CANCELLED"))
            co_return;
        qCDebug(lcBusiness).noquote() << QStringLiteral("Error fetching businesses: ") + reply.error()->userMessage();
        loadError.set(reply.error()->userMessage());
        co_return;
    }
    // Cleared only once a reply has succeeded, so the earlier message stays up while a new attempt
    // is running.
    loadError.set({});
    isProcessing.set(true);
    try {
        // The list is moved out of the reply, which must not be read for it afterwards. An
        // exception from the processing is logged below and does not reach the awaiting caller.
        auto processing = processBusinessData(std::move(reply.data()->businesses));
        co_await std::move(processing);
    } catch (const std::exception& e) {
        if (life.alive())
            qCWarning(lcBusiness).noquote() << QStringLiteral("Error in fetchAllBusinesses: ") + QString::fromUtf8(e.what());
    }
}

// Collects the categories the accepted restaurants name, each id once, looking each up among the
// categories of that restaurant's own type. Ids that are unknown there or not available give no
// tab, so the result can be empty.
std::vector<Category> MorvessaSfrCustomerDashboardWebController::categoryTabs(
    const std::vector<Business>& accepted, const QHash<QString, std::vector<Category>>& known)
{
    std::vector<Category> kept;
    for (const Business& b : accepted) {
        const std::vector<Category> ofType = known.value(b.businessType);
        for (const QString& id : b.categoryIds) {
            const auto found = std::find_if(ofType.begin(), ofType.end(), [&id](const Category& c) { return c.id == id; });
            if (found == ofType.end() || !found->isAvailable || found->id.isEmpty())
                continue;
            // One id may be listed under several types with different places: met first with
            // showOrder 5 and then with 2, the record with 2 replaces the other.
            const auto at = std::find_if(kept.begin(), kept.end(), [&id](const Category& c) { return c.id == id; });
            if (at == kept.end())
                kept.push_back(*found);
            else if (found->showOrder < at->showOrder)
                *at = *found;
        }
    }
    // Stable, so categories with an equal showOrder stay in the order the restaurants brought
    // them.
    std::stable_sort(kept.begin(), kept.end(), [](const Category& a, const Category& b) { return a.showOrder < b.showOrder; });
    return kept;
}

// Takes the list by value because the coroutine pauses between its steps, and moves the records it
// accepts out of it.
QCoro::Task<void> MorvessaSfrCustomerDashboardWebController::processBusinessData(std::vector<Business> fetched)
{
    auto life = lifeToken();
    // Active restaurants only, never the signed-in user's own businesses; one record per id in
    // its first place, the later record kept.
    const QStringList own = Session::getLoggedInUser().allowedBusinessIds;
    std::vector<Business> accepted;
    QStringList types;
    for (Business& b : fetched) {
        if (b.status != QLatin1String("01") || own.contains(b.id))
            continue;
        // Looked up among those already accepted: records A, B and a later A give the later A
        // followed by B.
        const auto at = std::find_if(accepted.begin(), accepted.end(), [&b](const Business& known) { return known.id == b.id; });
        // Each type is noted once, so its categories are asked for once in the loop below.
        if (!types.contains(b.businessType))
            types << b.businessType;
        if (at != accepted.end())
            *at = std::move(b);
        else
            accepted.push_back(std::move(b));
    }
    // Must come before settingCategories, since the tab it opens takes its restaurants from
    // BusinessContext and not from this function.
    BusinessContext::instance().setAllBusinesses(accepted);

    QHash<QString, std::vector<Category>> known;
    for (const QString& type : types) {
        const std::optional<QString> noBusiness = QString();
        auto listing = CatalogueCache::getAllCategoriesList(type, noBusiness, false, nullptr, true);
        std::vector<Category> ofType = co_await std::move(listing);
        if (!life.alive())
            co_return;
        known.insert(type, std::move(ofType));
    }
    std::vector<Category> tabs = categoryTabs(accepted, known);
    if (tabs.empty()) {
        // None of the restaurants' categories is known: every category of their types, in the
        // configuration's own order.
        for (const QString& type : types) {
            const std::optional<QString> noBusiness = QString();
            auto listing = CatalogueCache::getAllCategoriesList(type, noBusiness, false, nullptr, false);
            const std::vector<Category> ofType = co_await std::move(listing);
            if (!life.alive())
                co_return;
            // Two types may share a category id; the first one met is kept, as a tab is recognised
            // by its id.
            for (const Category& c : ofType)
                if (std::none_of(tabs.begin(), tabs.end(), [&c](const Category& t) { return t.id == c.id; }))
                    tabs.push_back(c);
        }
    }
    // Added after the check for an empty list, which it would otherwise defeat. It also gives
    // settingCategories a first tab to fall back on when no restaurant came.
    tabs.insert(tabs.begin(), AppUtils::allCategoriesOption());
    categories.set(std::move(tabs));
    isProcessing.set(false);
    isLoading.set(false);
    // Comes after categories.set because it reads the tabs from there.
    settingCategories();

    // The pictures go to the image cache ahead of the cards: all of a short list, the first 20
    // of a long one.
    if (fw::Navigator::root()) {
        const bool shortList = accepted.size() <= kSmallList;
        // The loop below indexes accepted with no further bound, so kWarmedOfALongList must not be
        // more than one above kSmallList.
        const size_t count = shortList ? accepted.size() : kWarmedOfALongList;
        for (size_t i = 0; i < count; ++i)
            for (const QString& picture : {accepted[i].coverImageUrl, accepted[i].imageUrl})
                if (!picture.isEmpty())
                    fw::spawn(ImageCache::tryPrecacheImage(picture), QStringLiteral("storefront.dashboard.warm_picture"));
        // True keeps preloadSmallListAssets from asking for the same pictures again; a long list
        // sets it back to false.
        smallListAssetsPreloaded.set(shortList);
    }
}

void MorvessaSfrCustomerDashboardWebController::settingCategories()
{
    const std::vector<Category>& tabs = categories.value();
    if (tabs.empty())
        return;
    // A chosen tab that is no longer in the new list falls back to index 0, the tab of all
    // categories. Its different id then makes handleClick build the list anew.
    int index = 0;
    if (selectedCategory)
        for (size_t i = 0; i < tabs.size(); ++i)
            if (tabs[i].id == selectedCategory->id)
                index = int(i);
    selectedCategoryIndex.set(index);
    handleClick(tabs[size_t(index)]);
}

void MorvessaSfrCustomerDashboardWebController::handleClick(const Category& category)
{
    // The tab already chosen is not built again. Callers that need its list rebuilt for new
    // restaurants or a new address must go through readAgain(true).
    if (selectedCategory && selectedCategory->id == category.id)
        return;
    selectedCategory = category;
    fw::spawn(setupAllBusinesses(), QStringLiteral("storefront.dashboard.category"));
}

// Rebuilds everything that depends on the chosen tab and the address: the restaurants within
// reach, their areas, the labels and the displayed list. It works on what BusinessContext holds
// and fetches no restaurants itself.
QCoro::Task<void> MorvessaSfrCustomerDashboardWebController::setupAllBusinesses()
{
    auto life = lifeToken();
    const QString categoryId = selectedCategory ? selectedCategory->id : QString();
    std::vector<Business> ofCategory = BusinessContext::instance().getAllBusinessByCategoryId(categoryId);
    bool latitudeRead = false;
    bool longitudeRead = false;
    const double latitude = selectedAddress.value().latitude.trimmed().toDouble(&latitudeRead);
    const double longitude = selectedAddress.value().longitude.trimmed().toDouble(&longitudeRead);
    if (!latitudeRead || !longitudeRead) {
        // Nothing can be measured from an address without a point: the grid keeps what it shows.
        qCDebug(lcBusiness).noquote() << QStringLiteral("setupAllBusinesses: the address has no point");
        co_return;
    }
    auto filtering = AddressSelectionService::instance().filterBusinessesWithinRadius(std::move(ofCategory), latitude, longitude);
    const DistanceFilterResult within = co_await std::move(filtering);
    if (!life.alive())
        co_return;
    QHash<QString, AreaInfo> areas;
    std::map<QString, AreaInfo> stored;
    // Each area is kept twice: in a hash for the lookups here and in an ordered map for the
    // storage call below.
    for (auto it = within.distanceWiseBusinessMap.begin(); it != within.distanceWiseBusinessMap.end(); ++it) {
        jsonio::ReadStatus status;
        const AreaInfo area = AreaInfo::fromMap(it->get(), status);
        areas.insert(it.key(), area);
        stored.emplace(it.key(), area);
    }
    // The areas are kept for the pages that show a restaurant without measuring again (its
    // menu, the favourites).
    if (HiveService::isInitialized())
        app_prefs::saveAllDeliveryAreas(stored, [](const AreaInfo& a) { return a.toMap(); });
    allBusinesses = within.allBusinesses;
    // Set together with allBusinesses, because performSearch below reads only filteredBusinesses
    // and would otherwise show the former tab.
    filteredBusinesses = allBusinesses;
    distanceWiseBusinessMap = std::move(areas);
    // Both label caches are worked out from the areas just replaced, so they are emptied before
    // precomputeAll fills them again.
    deliveryTimeLabelCache.clear();
    deliveryChargesLabelCache.clear();
    precomputeAll();
    // The text already in the search field goes on applying to the new list.
    performSearch(searchController.value());
    prefetchTopBusinessImages();
}

// Looks in the areas measured last, then in the stored ones, and gives an empty area when neither
// knows the restaurant.
AreaInfo MorvessaSfrCustomerDashboardWebController::getAreaInfoForBusiness(const QString& businessId)
{
    if (const auto it = distanceWiseBusinessMap.constFind(businessId); it != distanceWiseBusinessMap.constEnd())
        return *it;
    AreaInfo area = AreaInfo::empty();
    if (HiveService::isInitialized()) {
        const auto stored = app_prefs::getAllDeliveryAreas([](const boost::json::object& map) {
            jsonio::ReadStatus status;
            return AreaInfo::fromMap(map, status);
        });
        if (const auto it = stored.find(businessId); it != stored.end())
            area = it->second;
    }
    // Even an empty result is remembered, so storage is not read again for this id until
    // setupAllBusinesses replaces the map.
    distanceWiseBusinessMap.insert(businessId, area);
    return area;
}

double MorvessaSfrCustomerDashboardWebController::getCachedRating(const Business& business)
{
    if (const auto it = ratingCache.constFind(business.id); it != ratingCache.constEnd())
        return *it;
    // A rating without a single voter counts as 0: with totalVoters 0 and totalRating 4.5 the
    // result is 0.0, and the card's text "0.0".
    const double rating = business.rating.totalVoters >= 1 ? business.rating.totalRating : 0.0;
    ratingCache.insert(business.id, rating);
    return rating;
}

BusinessTimingStatus MorvessaSfrCustomerDashboardWebController::getCachedBusinessTiming(const Business& business)
{
    if (const auto it = timingCache.constFind(business.id); it != timingCache.constEnd())
        return *it;
    // Holds for the moment it was worked out. refreshTimings empties the cache every minute so
    // that opening and closing show up.
    const BusinessTimingStatus timing = business.evaluateBusinessTiming(server_time::now());
    timingCache.insert(business.id, timing);
    return timing;
}

QString MorvessaSfrCustomerDashboardWebController::buildDeliveryTimeLabel(const AreaInfo& area)
{
    // Fixed English words: the cards read the same in every language.
    QString unit;
    if (area.deliveryTimeType == QLatin1String("01"))
        unit = QStringLiteral("Days");
    else if (area.deliveryTimeType == QLatin1String("02"))
        unit = QStringLiteral("Hours");
    else if (area.deliveryTimeType == QLatin1String("03"))
        unit = QStringLiteral("Minutes");
    // An estimate of "30" with type "03" reads "30 Minutes"; a type other than the three above
    // adds no unit.
    return area.estimatedDeliveryTime + QLatin1Char(' ') + unit;
}

QString MorvessaSfrCustomerDashboardWebController::buildDeliveryChargesLabel(const AreaInfo& area)
{
    return storefront::amountText(area.deliveryCharges);
}

QString MorvessaSfrCustomerDashboardWebController::getCachedDeliveryTimeLabel(const QString& businessId)
{
    // precomputeAll has filled this for the listed restaurants; the steps below serve an id
    // outside that list.
    if (const auto it = deliveryTimeLabelCache.constFind(businessId); it != deliveryTimeLabelCache.constEnd())
        return *it;
    const QString label = buildDeliveryTimeLabel(getAreaInfoForBusiness(businessId));
    deliveryTimeLabelCache.insert(businessId, label);
    return label;
}

QString MorvessaSfrCustomerDashboardWebController::getCachedDeliveryChargesLabel(const QString& businessId)
{
    if (const auto it = deliveryChargesLabelCache.constFind(businessId); it != deliveryChargesLabelCache.constEnd())
        return *it;
    const QString label = buildDeliveryChargesLabel(getAreaInfoForBusiness(businessId));
    deliveryChargesLabelCache.insert(businessId, label);
    return label;
}

void MorvessaSfrCustomerDashboardWebController::precomputeAll()
{
    // The whole map is built aside and set once at the end, so no half-filled map is ever
    // published.
    QHash<QString, PrecomputedBusinessData> made;
    for (const Business& b : allBusinesses) {
        PrecomputedBusinessData data;
        data.areaInfo = getAreaInfoForBusiness(b.id);
        data.deliveryTimeText = buildDeliveryTimeLabel(data.areaInfo);
        data.deliveryChargesText = buildDeliveryChargesLabel(data.areaInfo);
        // The label caches are filled along the way, so the cached getters give the same texts as
        // the cards.
        deliveryTimeLabelCache.insert(b.id, data.deliveryTimeText);
        deliveryChargesLabelCache.insert(b.id, data.deliveryChargesText);
        // One decimal place: 4.66 becomes "4.7" and 4 becomes "4.0".
        data.ratingText = QString::number(getCachedRating(b), 'f', 1);
        data.timingStatus = getCachedBusinessTiming(b);
        made.insert(b.id, std::move(data));
    }
    precomputedData.set(std::move(made));
}

void MorvessaSfrCustomerDashboardWebController::refreshTimings()
{
    // Emptied first, as getCachedBusinessTiming would otherwise hand back the old result. This
    // happens even when no restaurants are listed.
    timingCache.clear();
    if (allBusinesses.empty())
        return;
    // Works on a copy and changes only the timing in it; areas, labels and ratings do not depend
    // on the time and stay as they are.
    QHash<QString, PrecomputedBusinessData> made = precomputedData.value();
    for (const Business& b : allBusinesses)
        if (const auto it = made.find(b.id); it != made.end())
            it->timingStatus = getCachedBusinessTiming(b);
    precomputedData.set(std::move(made));
}

void MorvessaSfrCustomerDashboardWebController::prefetchTopBusinessImages()
{
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        return;
    // The bound keeps a list shorter than kPrefetched from being read past its end. The
    // restaurants are copied because the callback runs later, when allBusinesses may have been
    // replaced; it uses no member, so it needs no life token.
    std::vector<Business> first(allBusinesses.begin(), allBusinesses.begin() + std::min(allBusinesses.size(), kPrefetched));
    fw::afterFrame(navigator, [first] {
        for (const Business& b : first) {
            if (!b.coverImageUrl.isEmpty())
                fw::spawn(ImageCache::tryPrecacheImage(b.coverImageUrl, QSize(600, 400)),
                          QStringLiteral("storefront.dashboard.prefetch_cover"));
            if (!b.imageUrl.isEmpty())
                fw::spawn(ImageCache::tryPrecacheImage(b.imageUrl, QSize(120, 120)),
                          QStringLiteral("storefront.dashboard.prefetch_logo"));
        }
    });
}

void MorvessaSfrCustomerDashboardWebController::preloadSmallListAssets(const std::vector<Business>& businesses)
{
    // Does nothing once the flag is set, so repeated calls do not ask for the pictures again, nor
    // while there is no navigator.
    if (smallListAssetsPreloaded.value() || !fw::Navigator::root())
        return;
    for (const Business& b : businesses)
        for (const QString& picture : {b.coverImageUrl, b.imageUrl})
            if (!picture.isEmpty())
                fw::spawn(ImageCache::tryPrecacheImage(picture), QStringLiteral("storefront.dashboard.warm_picture"));
    smallListAssetsPreloaded.set(true);
}

QString MorvessaSfrCustomerDashboardWebController::businessSearchableText(const Business& business)
{
    QStringList parts{business.name, business.businessType};
    if (!business.description.isEmpty())
        parts << business.description;
    for (const SubCategory& sub : business.businessSubCategories)
        parts << sub.name;
    // Joined with spaces so that the end of one part and the start of the next do not run together
    // into a word.
    return parts.join(QLatin1Char(' '));
}

void MorvessaSfrCustomerDashboardWebController::filterList(const QString& text)
{
    // Stored at once, ahead of the delayed search, so a list rebuilt in the meantime is already
    // searched with the new text.
    searchController.set(text);
    // Each change of the text drops the search still waiting, so only the last one runs,
    // kSearchDelay after it was typed.
    m_searchDebounce.cancel();
    auto life = lifeToken();
    m_searchDebounce = fw::Clock::instance().singleShot(kSearchDelay, nullptr, [this, life, text] {
        if (life.alive())
            performSearch(text);
    });
}

void MorvessaSfrCustomerDashboardWebController::performSearch(const QString& query)
{
    // Always starts from filteredBusinesses and not from what is displayed, so a shorter search
    // text or turning favourites off brings restaurants back.
    std::vector<Business> shown = filteredBusinesses;
    if (showFavouritesOnly.value()) {
        const QSet<QString> hearted = favouriteBusinessIds.value();
        std::erase_if(shown, [&hearted](const Business& b) { return !hearted.contains(b.id); });
    }
    // A query of spaces only counts as no query and keeps every restaurant.
    if (!query.trimmed().isEmpty())
        std::erase_if(shown, [&query](const Business& b) { return !matchesSearchQuery(query, businessSearchableText(b)); });
    displayedBusinesses.set(std::move(shown));
    // The same list may come again (a search that leaves it as it was) with other hearts.
    displayedBusinesses.refresh();
}

void MorvessaSfrCustomerDashboardWebController::applyBusinessFilters(const QStringList& optionIds)
{
    // Several choices in a row lead to one filtering, with the option ids of the last call.
    m_filterDebounce.cancel();
    auto life = lifeToken();
    m_filterDebounce = fw::Clock::instance().singleShot(kFilterDelay, nullptr, [this, life, optionIds] {
        if (life.alive())
            fw::spawn(performFilteringInBackground(optionIds), QStringLiteral("storefront.dashboard.filter"));
    });
}

QCoro::Task<void> MorvessaSfrCustomerDashboardWebController::performFilteringInBackground(QStringList optionIds)
{
    auto life = lifeToken();
    m_appliedOptionIds = optionIds;
    // No choice left needs no computing: every restaurant of the tab is back, still subject to
    // hearts and search text.
    if (optionIds.isEmpty()) {
        filteredBusinesses = allBusinesses;
        performSearch(searchController.value());
        co_return;
    }
    // The computation gets its own copies of the restaurants, ratings and areas, so it reads no
    // member of the controller while it runs.
    BusinessListFilterData data;
    data.businesses = allBusinesses;
    data.selectedFilterIds = optionIds;
    for (const Business& b : allBusinesses)
        data.ratingsByBusinessId.insert(b.id, getCachedRating(b));
    data.areasByBusinessId = distanceWiseBusinessMap;
    std::vector<Business> kept;
    bool ranInBackground = true;
    try {
        // Passed without being moved, because data is needed once more below if this run throws.
        auto filtering = business_filters::runBusinessListFilterCompute(data);
        kept = co_await std::move(filtering);
    } catch (const std::exception& e) {
        qCWarning(lcBusiness).noquote() << QStringLiteral("dashboard filter: ") + QString::fromUtf8(e.what());
        ranInBackground = false;
    }
    if (!life.alive())
        co_return;
    if (!ranInBackground) {
        // The same choices here, each restaurant ranked by its rating as stored.
        for (const Business& b : allBusinesses)
            data.ratingsByBusinessId.insert(b.id, b.rating.totalRating);
        kept = business_filters::filterBusinessesInBackground(std::move(data));
    }
    // Narrows allBusinesses without changing it, so the next choice of options starts again from
    // the full tab.
    filteredBusinesses = std::move(kept);
    performSearch(searchController.value());
}

QCoro::Task<void> MorvessaSfrCustomerDashboardWebController::loadFavourites()
{
    auto life = lifeToken();
    const QString userId = Session::getLoggedInUser().id;
    // Hearts belong to a user; without one signed in nothing is asked for and the current set is
    // left alone.
    if (userId.isEmpty())
        co_return;
    auto request = m_source->favourites(userId);
    auto reply = co_await std::move(request);
    if (!life.alive())
        co_return;
    if (!reply.isSuccess()) {
        qCDebug(lcBusiness).noquote() << QStringLiteral("MorvessaSfrCustomerDashboardWebController _loadFavourites: ")
                + reply.error()->message();
        co_return;
    }
    favouriteBusinessIds.set(storefront_buyer::favouriteIds(*reply.data()));
    // The displayed list depends on the hearts only while favourites alone are shown, so only then
    // is it built again.
    if (showFavouritesOnly.value())
        performSearch(searchController.value());
}

// The restaurant is taken by value, as the caller's own may be gone by the time the back end has
// answered.
QCoro::Task<void> MorvessaSfrCustomerDashboardWebController::toggleFavourite(Business business)
{
    auto life = lifeToken();
    const QString userId = Session::getLoggedInUser().id;
    if (userId.isEmpty()) {
        Toasty::info(QStringLiteral("Please log in to add favourites"));
        co_return;
    }
    // Settled before the request, so the reply is applied as the change that was asked for,
    // whatever happened to the hearts meanwhile.
    const bool wanted = !isFavourite(business.id);
    auto request = m_source->setFavourite(userId, business.id, business.name, wanted);
    auto reply = co_await std::move(request);
    if (!life.alive())
        co_return;
    if (!reply.isSuccess()) {
        SnackBarHelper::error(QStringLiteral("Failed to update favourite"));
        co_return;
    }
    // The set is read only now, after the wait, so a heart changed by another request in the
    // meantime is not lost. As nothing was changed before the reply, a failure has nothing to
    // undo.
    QSet<QString> ids = favouriteBusinessIds.value();
    if (wanted)
        ids.insert(business.id);
    else
        ids.remove(business.id);
    favouriteBusinessIds.set(ids);
    // A heart taken away while only favourites show takes its card away at once.
    if (showFavouritesOnly.value())
        performSearch(searchController.value());
}

void MorvessaSfrCustomerDashboardWebController::navigateToFavourites()
{
    showFavouritesOnly.set(!showFavouritesOnly.value());
    performSearch(searchController.value());
}

void MorvessaSfrCustomerDashboardWebController::handleLocationSelectedFromPopup(const AddressResult& result)
{
    if (!result.latitude || !result.longitude) {
        SnackBarHelper::error(QStringLiteral("Please select a valid address"));
        return;
    }
    // Brought into the range of a map point before the dialog opens: a latitude of 95 becomes 90,
    // and a longitude of 190 wraps round to -170.
    const double latitude = std::clamp(*result.latitude, -90.0, 90.0);
    const double longitude = std::remainder(*result.longitude, 360.0);
    auto life = lifeToken();
    // Shared by the two dialog callbacks and the coroutine below, all of which may outlive this
    // function. It stays empty when the dialog closes without a choice.
    auto picked = std::make_shared<std::optional<ShippingAddress>>();
    const ShippingAddress current = selectedAddress.value();
    // Either callback may deliver the choice: the first turns a picked place into an address based
    // on the current one, the second receives a finished address. The later call wins.
    auto showing = showPlacePickerDialog(
        nullptr, GeoCoordinates{latitude, longitude},
        [picked, current](PickResult pick) { *picked = AddressSelectionService::shippingAddressFromPickResult(current, pick, true); },
        [picked](ShippingAddress address) { *picked = std::move(address); });
    // Everything is handed over as parameters and not captured: parameters are kept in the
    // coroutine's frame, while captures would go with the temporary lambda at the end of this
    // statement, before the dialog has closed.
    fw::spawn(
        [](MorvessaSfrCustomerDashboardWebController* self, fw::LifeToken alive, QCoro::Task<void> dialog,
           std::shared_ptr<std::optional<ShippingAddress>> chosen) -> QCoro::Task<void> {
            co_await std::move(dialog);
            if (!alive.alive() || !*chosen)
                co_return;
            auto applying = self->applySelectedAddress(**chosen);
            co_await std::move(applying);
        }(this, life, std::move(showing), picked),
        QStringLiteral("storefront.dashboard.location"));
}

QCoro::Task<void> MorvessaSfrCustomerDashboardWebController::applySelectedAddress(ShippingAddress address)
{
    auto life = lifeToken();
    selectedAddress.set(address);
    // The shared address keeps the choice and tells the back end once the address is saved there;
    // an address picked a moment ago still has its local id, which the back end refuses.
    CustomBaseController::instance()->shippingAddressController()->selectedShippingAddress.set(address);
    // Raised before the reading starts; processBusinessData lowers both once the new tabs are set.
    isLoading.set(true);
    isProcessing.set(true);
    // The tab stays chosen while the address changes, so handleClick would skip it; true has its
    // list measured from the new address.
    auto reading = readAgain(true);
    co_await std::move(reading);
}

QCoro::Task<void> MorvessaSfrCustomerDashboardWebController::readAgain(bool buildTab)
{
    auto life = lifeToken();
    auto fetching = fetchAllBusinesses();
    co_await std::move(fetching);
    // With buildTab the tab is built even after a failed fetch, from the restaurants
    // BusinessContext still holds. Without it, building is left to the handleClick that the fetch
    // leads to.
    if (!life.alive() || !buildTab)
        co_return;
    auto building = setupAllBusinesses();
    co_await std::move(building);
}

QCoro::Task<void> MorvessaSfrCustomerDashboardWebController::handleNextClicked(Business business, AreaInfo area,
                                                                               BusinessTimingStatus timing)
{
    // Begins a new order before the restaurant is put on it, so nothing of an order at another
    // restaurant is carried over.
    OnlineOrderUtil& holder = OnlineOrderUtil::reset();
    auto shared = CustomBaseController::instance()->shippingAddressController();
    // Restaurant, area and timing are all set before the menu page is opened, so they are in place
    // from its start.
    shared->selectedBusiness.set(business);
    shared->selectedAreaInfo.set(jsonio::JsonMap(area.toMap()));
    shared->selectedBusinessTiming.set(timing);
    holder.onlineBusiness = business;
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    auto life = lifeToken();
    // The wait lasts as long as the menu page is open; what follows runs on the return to the
    // home.
    auto opened = navigator->toNamed(Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB);
    co_await std::move(opened);
    if (!life.alive())
        co_return;
    // The restaurants are read again: whether each takes orders now may have changed while its
    // menu was open (its day started or ended, it closed for the moment), and a heart set there
    // shows on its card.
    auto reading = readAgain(true);
    co_await std::move(reading);
    if (!life.alive())
        co_return;
    auto hearts = loadFavourites();
    co_await std::move(hearts);
}

void MorvessaSfrCustomerDashboardWebController::handleLoginClick()
{
    auto signIn = fw::Registry::instance().find<StorefrontSignIn>();
    // Without a registered sign-in the click has no effect.
    if (!signIn)
        return;
    auto life = lifeToken();
    // Signed in, the home starts again: a fresh order, the address, the restaurants, the hearts.
    signIn->open([this, life] {
        if (life.alive())
            fw::spawn(start(), QStringLiteral("storefront.dashboard.signedIn"));
    });
}
