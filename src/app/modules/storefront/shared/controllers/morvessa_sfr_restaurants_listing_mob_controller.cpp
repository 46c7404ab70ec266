/*
 * Loads a city's restaurants page by page, measures them against the delivery address and turns
 * them into the cards that the list shows. load and loadMore go through fetchCards, which merges
 * the new page with m_loaded and hands the whole set to cardsOf; setupAllBusinesses repeats only
 * the cardsOf step when the address alone has changed. The stored cards are not narrowed by a tab,
 * a search or a filter: visibleCards works out the shown list from them, and listChanged announces
 * that it must be read again. Replies that arrive late are dropped through guard tickets and life
 * tokens, checked after a wait and before shared state is written.
 */
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "app/modules/storefront/shared/controllers/storefront_ordering.h"

#include "app/base/json/json_read.h"
#include "app/core/business/catalogue_cache.h"
#include "app/core/compute/business_list_filter_compute.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/services/address_selection_service.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/storefront_cart_rules.h"
#include "app/base/server_time.h"
#include "app/core/ui/image_cache.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/core/storage/hive_service.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/modules/base/offer_labels.h"
#include "app/models/business_timing.h"
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/storefront_buyer.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "data/remote/v1/v1_api_client.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/workers.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

MorvessaSfrRestaurantsListingMobController::MorvessaSfrRestaurantsListingMobController(std::shared_ptr<StorefrontSource> source)
    : m_source(std::move(source))
{}

// Both timers hold callbacks that capture this, so they are cancelled here as well as in onClose.
MorvessaSfrRestaurantsListingMobController::~MorvessaSfrRestaurantsListingMobController()
{
    m_statusTimer.cancel();
    m_searchTimer.cancel();
}

void MorvessaSfrRestaurantsListingMobController::onReady()
{
    auto life = lifeToken();
    // Whether a restaurant is open depends on the clock, so the badges are worked out again every
    // minute from the cards already held, without a request.
    m_statusTimer = fw::Clock::instance().every(std::chrono::minutes(1), nullptr, [this, life] {
        if (life.alive())
            refreshStatuses();
    });
}

// The controller's own timers and the address worker stop before the base class closes, so none of
// them fires into a controller that is half closed.
void MorvessaSfrRestaurantsListingMobController::onClose()
{
    m_backPress.cancel();
    m_statusTimer.cancel();
    m_searchTimer.cancel();
    m_addressWorker.cancel();
    fw::Controller::onClose();
}

// A blank estimate comes back as nullopt, which keeps "unknown" apart from a real 0. The filters
// call deliveryMinutes directly instead, where no estimate counts as 0.
std::optional<int64_t> MorvessaSfrRestaurantsListingMobController::minutesOf(const AreaInfo& area)
{
    if (area.estimatedDeliveryTime.trimmed().isEmpty())
        return std::nullopt;
    return business_filters::deliveryMinutes(area);
}

QString MorvessaSfrRestaurantsListingMobController::deliveryTimeTextOf(const AreaInfo& area)
{
    // Fixed English words, not the text table's: the cards read the same in every language.
    QString unit;
    // An estimate of "1-2" with type "02" reads "1-2 Hours". Any code other than "01" and "02", an
    // empty one included, falls through to minutes.
    if (area.deliveryTimeType == QLatin1String("01"))
        unit = QStringLiteral("Days");
    else if (area.deliveryTimeType == QLatin1String("02"))
        unit = QStringLiteral("Hours");
    else
        unit = QStringLiteral("Minutes");
    return area.estimatedDeliveryTime + QLatin1Char(' ') + unit;
}

QString MorvessaSfrRestaurantsListingMobController::deliveryTextOf(const AreaInfo& area)
{
    // The estimate keeps the unit the restaurant gave it: an area of 1-2 hours never reads as
    // minutes.
    return deliveryTimeTextOf(area) + QStringLiteral(" · ") + storefront::amountText(area.deliveryCharges);
}

QString MorvessaSfrRestaurantsListingMobController::addressDisplayText(const ShippingAddress& address)
{
    // Text alone is not enough: an address lacking either coordinate still shows the prompt, since
    // the list could not measure distances from it.
    if (!address.address.trimmed().isEmpty() && !address.latitude.isEmpty() && !address.longitude.isEmpty())
        return address.address;
    return QStringLiteral("Tap to set delivery location");
}

bool MorvessaSfrRestaurantsListingMobController::closedForLong(const Business& business, const QDateTime& now)
{
    // A temporarily closed restaurant reads as closed too; its hours decide whether it opens soon.
    if (business.evaluateBusinessTiming(now).id != BusinessTimingStatus::Closed)
        return false;
    // A closed restaurant that has an opening message is one that opens again soon, so it does not
    // count. No message and an empty message are treated alike.
    const std::optional<QString> opening = business.getOpeningTimeMessage(now);
    return !opening || opening->isEmpty();
}

// Works on a copy, so the restaurants left out stay in the stored cards and can come back on a
// later call, once their hours change or leavesOutLongClosed is switched off.
std::vector<RestaurantCardData> MorvessaSfrRestaurantsListingMobController::listedCards() const
{
    std::vector<RestaurantCardData> cards = restaurants.value();
    if (leavesOutLongClosed) {
        // One reading of the time serves the whole pass, so two cards cannot be judged at
        // different moments.
        const QDateTime now = server_time::now();
        std::erase_if(cards, [&now](const RestaurantCardData& c) { return closedForLong(c.business, now); });
    }
    return cards;
}

// Built on listedCards and not on visibleCards, so the selected tab, the search and the filter
// sheet have no effect on this row. topBrandCards works the same way.
std::vector<RestaurantCardData> MorvessaSfrRestaurantsListingMobController::popularCards() const
{
    std::vector<RestaurantCardData> cards = listedCards();
    std::erase_if(cards, [](const RestaurantCardData& c) { return !c.business.isPopular; });
    return cards;
}

std::vector<RestaurantCardData> MorvessaSfrRestaurantsListingMobController::topBrandCards() const
{
    std::vector<RestaurantCardData> cards = listedCards();
    std::erase_if(cards, [](const RestaurantCardData& c) { return !c.business.isTopBrand; });
    return cards;
}

// The arguments are taken by value because the coroutine outlives the caller's statement and must
// own them across its wait. It gives nullopt only when the ticket was overtaken while measuring. A
// DistanceFormatError is not caught here: load, loadMore and setupAllBusinesses each catch it and
// leave their lists alone.
QCoro::Task<std::optional<std::vector<RestaurantCardData>>>
MorvessaSfrRestaurantsListingMobController::cardsOf(std::vector<Business> businesses, ShippingAddress deliverTo,
                                                    fw::RequestGuard::Ticket ticket)
{
    // The restaurants within delivery reach of the address, nearest first, each with the area
    // that serves it. An address whose point does not read limits nothing: each restaurant
    // keeps its standard area when it has one.
    std::vector<std::pair<Business, AreaInfo>> kept;
    bool latitudeRead = false;
    bool longitudeRead = false;
    const double latitude = deliverTo.latitude.trimmed().toDouble(&latitudeRead);
    const double longitude = deliverTo.longitude.trimmed().toDouble(&longitudeRead);
    if (latitudeRead && longitudeRead) {
        auto filtering = AddressSelectionService::instance().filterBusinessesWithinRadius(businesses, latitude, longitude);
        const DistanceFilterResult within = co_await std::move(filtering);
        // While the distances were being measured a newer request may have begun; its result must
        // win, so this one gives up.
        if (!ticket.isCurrent())
            co_return std::nullopt;
        // A restaurant without an entry in the distance map is still listed, with the empty area
        // in place of a serving one.
        const auto areaOf = [&within](const QString& id) {
            const auto it = within.distanceWiseBusinessMap.find(id);
            jsonio::ReadStatus status;
            return it == within.distanceWiseBusinessMap.end() ? AreaInfo::empty() : AreaInfo::fromMap(it->get(), status);
        };
        for (const Business& b : within.allBusinesses)
            kept.emplace_back(b, areaOf(b.id));
    } else {
        for (const Business& b : businesses) {
            AreaInfo area = AddressSelectionService::standardAreaInfoFor(b);
            // A standard area with neither an id nor a positive charge says nothing useful, so it
            // is replaced by the plain empty area. saveDeliveryAreas leaves out areas by the same
            // test.
            if (area.id.isEmpty() && area.deliveryCharges <= 0)
                area = AreaInfo::empty();
            kept.emplace_back(b, std::move(area));
        }
    }
    std::vector<RestaurantCardData> cards;
    for (auto& [business, area] : kept) {
        RestaurantCardData card;
        // The business and the area are moved out of the pair, so everything below must read them
        // from the card. Both have to be in place before minutesOf, deliveryTextOf and fillLooks
        // run. The status fields are not filled here; callers run refreshStatuses once the cards
        // are stored.
        card.business = std::move(business);
        card.area = std::move(area);
        // Nothing out of reach gets this far: the radius step has dropped it, or no readable point
        // was there to set a limit.
        card.deliverable = true;
        card.deliveryMinutes = minutesOf(card.area);
        card.deliveryText = deliveryTextOf(card.area);
        fillLooks(card);
        cards.push_back(std::move(card));
    }
    co_return cards;
}

namespace {

// A page that did not answer within its limit reads as the client's own time-out failure.
remote::ApiResult<NearbyBusinessesPage> timedOut(std::optional<remote::ApiResult<NearbyBusinessesPage>> reply, const char* call)
{
    // An empty optional means the time limit ran out before a reply came; a reply that did come is
    // passed on unchanged, be it a success or a failure.
    if (reply)
        return std::move(*reply);
    qCDebug(lcBusiness).noquote() << QStringLiteral("fetchAllBusinesses timeout: %1 took >45s").arg(QLatin1String(call));
    // Wrapping the time-out as an ordinary failure lets fetchCards treat it like any other: the
    // same second attempt and the same error message path.
    return remote::ApiResult<NearbyBusinessesPage>::failure(*V1ApiClient::timeoutResponse().error());
}

} // namespace

// Gives nullopt in two cases the caller need not tell apart. When the ticket was overtaken, busy
// is left untouched, because the newer request now answers for the flags. When the request failed,
// busy is cleared and loadError is set here. On success busy stays true, and the caller clears it
// after storing the cards. busy is held by reference across waits, so it must be a field of the
// controller and not a local.
QCoro::Task<std::optional<MorvessaSfrRestaurantsListingMobController::CardsPage>>
MorvessaSfrRestaurantsListingMobController::fetchCards(QString cityName, int64_t offset, ShippingAddress deliverTo,
                                                       fw::RequestGuard::Ticket ticket, fw::Rx<bool>& busy)
{
    qCDebug(lcBusiness).noquote() << QStringLiteral("fetchAllBusinesses started");
    auto limited = fw::withTimeout(m_source->restaurants(cityName, offset), kPageLimit, QStringLiteral("storefront.listing.page"));
    auto reply = timedOut(co_await std::move(limited), "listNearbyDetailed");
    // Checked straight after the wait, before the reply is looked at, so that an overtaken request
    // neither retries nor reports an error.
    if (!ticket.isCurrent())
        co_return std::nullopt;
    // The second attempt has a full time limit of its own, so with triesThePageOnceMore set a
    // failing load can take up to twice kPageLimit.
    if (!reply.isSuccess() && triesThePageOnceMore) {
        // The same page asked for once more; what it gives is taken as the list's last page.
        qCDebug(lcBusiness).noquote() << QStringLiteral("fetchAllBusinesses nearby failed, fallback to listAll: ")
                + reply.error()->userMessage();
        auto again = fw::withTimeout(m_source->restaurants(cityName, offset), kPageLimit, QStringLiteral("storefront.listing.page"));
        reply = timedOut(co_await std::move(again), "listAll");
        if (!ticket.isCurrent())
            co_return std::nullopt;
        if (reply.isSuccess()) {
            NearbyBusinessesPage& page = *reply.data();
            // The signed-in user's own businesses are not offered to them as a customer.
            const QStringList own = Session::getLoggedInUser().allowedBusinessIds;
            std::erase_if(page.businesses, [&own](const Business& b) { return own.contains(b.id); });
            // The counts are taken after the removal. At offset 20, with 15 restaurants received
            // and 1 of them the user's own, returnedCount is 14 and nextOffset 34. With hasMore
            // false, loadMore does not go on to ask at that offset.
            page.returnedCount = int64_t(page.businesses.size());
            page.nextOffset = offset + page.returnedCount;
            page.hasMore = false;
        }
    }
    if (!reply.isSuccess()) {
        qCDebug(lcBusiness).noquote() << QStringLiteral("fetchAllBusinesses server error: ") + reply.error()->userMessage();
        // The callers simply return on nullopt, so the waiting flag has to be cleared here or the
        // list would show its loading state for good.
        busy.set(false);
        // A failed load is said as such; the list shown stays what it was.
        loadError.set(reply.error()->userMessage());
        co_return std::nullopt;
    }
    CardsPage fetched{*reply.data(), {}};
    // One record per restaurant: a repeated id keeps its first place and its last record. A
    // further page joins the restaurants already loaded the same way, and the whole list goes
    // through the distance step again, so it stays nearest first.
    std::vector<Business> all = offset > 0 ? m_loaded : std::vector<Business>{};
    // With A and B loaded and a page bringing a newer B and a C, the result is A, newer B, C. At
    // offset 0 the merge starts from nothing, so restaurants of an earlier load are not carried
    // over.
    for (const Business& b : fetched.page.businesses) {
        const auto at = std::find_if(all.begin(), all.end(), [&b](const Business& known) { return known.id == b.id; });
        if (at != all.end())
            *at = b;
        else
            all.push_back(b);
    }
    // Copied before the list is moved into cardsOf. The caller puts it in m_loaded only once
    // everything has succeeded, so a failed or overtaken page leaves m_loaded as it was. It also
    // holds restaurants out of reach, which a later address may bring within reach.
    fetched.all = all;
    auto making = cardsOf(std::move(all), deliverTo, ticket);
    std::optional<std::vector<RestaurantCardData>> made = co_await std::move(making);
    if (!made || !ticket.isCurrent())
        co_return std::nullopt;
    fetched.cards = std::move(*made);
    co_return fetched;
}

QCoro::Task<void> MorvessaSfrRestaurantsListingMobController::load(QString cityName, ShippingAddress deliverTo)
{
    // Taking a ticket overtakes any load or loadMore still waiting, as both draw from this guard.
    auto ticket = m_loadGuard.next();
    // setupAllBusinesses uses a guard of its own, so it compares this counter to notice a load
    // that began while it was measuring.
    ++m_loads;
    // City and address are recorded before the request, so a refresh after a failed load asks
    // again for the same place.
    city.set(cityName);
    address = deliverTo;
    isLoading.set(true);
    // A loadMore overtaken by this load returns without touching its flag, so the flag is cleared
    // on its behalf. Left true, it would block every later loadMore.
    isLoadingMore.set(false);
    loadError.set({});
    std::optional<CardsPage> fetched;
    try {
        auto fetching = fetchCards(cityName, 0, deliverTo, ticket, isLoading);
        fetched = co_await std::move(fetching);
    } catch (const DistanceFormatError& e) {
        // A restaurant whose position cannot be measured stops this load only: it is logged,
        // the wait ends and the lists stay as they were.
        if (!ticket.isCurrent())
            co_return;
        qCWarning(lcBusiness).noquote() << QStringLiteral("fetchAllBusinesses error: ") + QString::fromUtf8(e.what());
        isLoading.set(false);
        co_return;
    }
    // Nothing to undo: fetchCards has already cleared the flag and set the error, or a newer
    // request has taken over.
    if (!fetched)
        co_return;
    const NearbyBusinessesPage& page = fetched->page;
    std::vector<RestaurantCardData> cards = std::move(fetched->cards);
    hasMore.set(page.hasMore);
    // When the page names no positive next offset, its own size serves: a first page of 20
    // restaurants makes the next request start at 20.
    nextOffset = page.nextOffset > 0 ? page.nextOffset : int64_t(page.businesses.size());
    m_loaded = fetched->all;
    // Must follow the three assignments above, since it stores m_loaded and logs nextOffset and
    // hasMore.
    storeLoaded(page);
    // The tabs come from every restaurant received, within reach or not.
    const std::vector<Business>& loaded = page.businesses;
    // Has to come before the next line, which moves the cards away.
    saveDeliveryAreas(cards);
    restaurants.set(std::move(cards));
    // A new load keeps the selected tab while its category is still offered, else "All".
    const std::vector<Category> tabs = categoryTabs(loaded, m_knownCategories);
    // The old tabs are read before categories is replaced, because the selected index only has
    // meaning against them.
    const std::vector<Category> before = categories.value();
    const int at = selectedCategoryIndex.value();
    const QString selectedId = at >= 0 && size_t(at) < before.size() ? before[size_t(at)].id : QString();
    categories.set(tabs);
    int index = 0;
    // Tabs are matched by id, since positions shift between loads. With All, Pizza, Burgers and
    // index 2 selected, new tabs All, Burgers give index 1. An id that is gone leaves index at 0,
    // the "All" tab.
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].id == selectedId)
            index = int(i);
    selectedCategoryIndex.set(index);
    // A fresh load shows the list without the filter sheet's choices; loadMore does not touch
    // this, so they stay in force while paging.
    m_filtersInForce = false;
    // The new cards have no status yet; this fills it before the waiting state ends.
    refreshStatuses();
    isLoading.set(false);
    // Comes last because it picks its cards through visibleCards, which depends on the tabs, the
    // selected index and the filter state set above.
    prefetchFirstCards();
}

QCoro::Task<void> MorvessaSfrRestaurantsListingMobController::loadMore()
{
    // Stops a second page request while one is under way, and any request when the last page has
    // been reached or no city is known.
    if (isLoading.value() || isLoadingMore.value() || !hasMore.value() || city.value().trimmed().isEmpty())
        co_return;
    // Shares load's guard: if the customer changes city while this page is on its way, the new
    // load makes this ticket stale and the page is dropped.
    auto ticket = m_loadGuard.next();
    ++m_loads;
    isLoadingMore.set(true);
    const ShippingAddress deliverTo = address;
    std::optional<CardsPage> fetched;
    try {
        auto fetching = fetchCards(city.value(), nextOffset, deliverTo, ticket, isLoadingMore);
        fetched = co_await std::move(fetching);
    } catch (const DistanceFormatError& e) {
        // When overtaken, the flags belong to the newer request, so this one leaves them alone.
        if (!ticket.isCurrent())
            co_return;
        qCWarning(lcBusiness).noquote() << QStringLiteral("fetchAllBusinesses error: ") + QString::fromUtf8(e.what());
        isLoadingMore.set(false);
        co_return;
    }
    if (!fetched)
        co_return;
    const NearbyBusinessesPage& page = fetched->page;
    // An empty page ends the paging even if it claims there is more; otherwise the same offset
    // would be asked for again and again.
    hasMore.set(page.hasMore && !page.businesses.empty());
    // The offset does not move backwards. At 20, a page of 20 restaurants that names 20 or less as
    // its next offset moves it to 40 by its size.
    nextOffset = page.nextOffset > nextOffset ? page.nextOffset : nextOffset + int64_t(page.businesses.size());
    m_loaded = fetched->all;
    storeLoaded(page);
    saveDeliveryAreas(fetched->cards);
    // The whole list is replaced, not appended to: the cards were made from all the restaurants so
    // far, and a new one may be nearer than those already shown.
    restaurants.set(std::move(fetched->cards));
    refreshStatuses();
    isLoadingMore.set(false);
    prefetchFirstCards();
}

// Relies on m_loaded, nextOffset and hasMore being up to date, so the callers set them first. The
// page passed in only supplies a number for the log line.
void MorvessaSfrRestaurantsListingMobController::storeLoaded(const NearbyBusinessesPage& page) const
{
    // Every restaurant read so far goes to the session's store, where the favourites and the
    // menus find them by id.
    if (HiveService::isInitialized())
        BusinessContext::instance().setAllBusinesses(m_loaded);
    qCDebug(lcBusiness).noquote() << QStringLiteral("fetchAllBusinesses done businesses: %1, nextOffset: %2, hasMore: %3")
                                         .arg(page.businesses.size())
                                         .arg(nextOffset)
                                         .arg(hasMore.value() ? QStringLiteral("true") : QStringLiteral("false"));
}

void MorvessaSfrRestaurantsListingMobController::listChanged()
{
    // A change of search or filter leaves the cards as they are and is kept in plainly assigned
    // fields such as m_appliedSearch. Raising the revision is what tells those watching that
    // visibleCards now gives something else.
    listRevision.set(listRevision.value() + 1);
    prefetchFirstCards();
}

void MorvessaSfrRestaurantsListingMobController::prefetchFirstCards() const
{
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        return;
    std::vector<RestaurantCardData> first = visibleCards();
    // Taking the smaller size keeps resize from growing the list: with fewer visible cards than
    // kPrefetchedCards, it would otherwise add blank ones.
    first.resize(std::min(first.size(), kPrefetchedCards));
    // The callback runs later, so it carries its own copy of the cards and does not capture this;
    // the list may change or close in the meantime without harm to it.
    fw::afterFrame(navigator, [first] {
        for (const RestaurantCardData& card : first) {
            // fillLooks leaves the address of a picture empty for a restaurant that is not
            // approved, so there is nothing to fetch then.
            if (!card.coverUrl.isEmpty())
                fw::spawn(ImageCache::tryPrecacheImage(card.coverUrl, QSize(600, 400)),
                          QStringLiteral("storefront.listing.prefetch_cover"));
            if (!card.logoUrl.isEmpty())
                fw::spawn(ImageCache::tryPrecacheImage(card.logoUrl, QSize(120, 120)),
                          QStringLiteral("storefront.listing.prefetch_logo"));
        }
    });
}

void MorvessaSfrRestaurantsListingMobController::saveDeliveryAreas(const std::vector<RestaurantCardData>& cards) const
{
    if (!HiveService::isInitialized())
        return;
    std::map<QString, AreaInfo> areas;
    // An area with neither an id nor a charge is the empty one and is not worth keeping. Keys do
    // not collide, since fetchCards keeps one record per restaurant id.
    for (const RestaurantCardData& card : cards)
        if (!card.area.id.isEmpty() || card.area.deliveryCharges > 0)
            areas.emplace(card.business.id, card.area);
    app_prefs::saveAllDeliveryAreas(areas, [](const AreaInfo& a) { return a.toMap(); });
}

void MorvessaSfrRestaurantsListingMobController::followSharedAddress()
{
    auto shared = CustomBaseController::instance()->shippingAddressController();
    auto life = lifeToken();
    // Changes that follow each other within kAddressQuiet are taken as one, so only the address
    // the customer settles on is measured.
    m_addressWorker = fw::debounce(shared->selectedShippingAddress, kAddressQuiet, [this, life](const ShippingAddress& changed) {
        // An address this list already took (the chooser's) is being read for already.
        if (!life.alive() || changed == address)
            return;
        // setupAllBusinesses reads the address from this field, so it must be set before the
        // spawn. The city's value is not changed, yet its watchers are notified because the header
        // shows the address too. No restaurants are requested: those already loaded are measured
        // again from the new point.
        address = changed;
        city.refresh();
        fw::spawn(setupAllBusinesses(), QStringLiteral("storefront.listing.address_changed"));
    });
}

QCoro::Task<void> MorvessaSfrRestaurantsListingMobController::setupAllBusinesses()
{
    // A load under way measures for the address itself.
    if (isLoading.value() || isLoadingMore.value() || m_loaded.empty())
        co_return;
    // A separate guard lets a newer measurement overtake an older one without making the ticket of
    // a load stale.
    auto ticket = m_distanceGuard.next();
    const uint64_t loadsBefore = m_loads;
    std::optional<std::vector<RestaurantCardData>> made;
    try {
        // Starts from m_loaded and not from the shown cards, so a restaurant that was out of reach
        // of the old address can appear for the new one.
        auto making = cardsOf(m_loaded, address, ticket);
        made = co_await std::move(making);
    } catch (const DistanceFormatError& e) {
        if (!ticket.isCurrent())
            co_return;
        qCWarning(lcBusiness).noquote() << QStringLiteral("setupAllBusinesses error: ") + QString::fromUtf8(e.what());
        co_return;
    }
    // A load that started meanwhile brings its own measure.
    if (!made || !ticket.isCurrent() || m_loads != loadsBefore)
        co_return;
    saveDeliveryAreas(*made);
    restaurants.set(std::move(*made));
    // As after a fresh load, the list returns without the filter sheet's choices; the selected tab
    // and the search are kept.
    m_filtersInForce = false;
    refreshStatuses();
    prefetchFirstCards();
}

bool MorvessaSfrRestaurantsListingMobController::matchesSearch(const Business& business, const QString& query)
{
    // Every word of the query, in any order, within the name, the type, the description and the
    // names of the restaurant's own sub-categories ("Biryani" finds a restaurant that lists one).
    QStringList parts{business.name, business.businessType};
    if (!business.description.isEmpty())
        parts << business.description;
    for (const SubCategory& sub : business.businessSubCategories)
        parts << sub.name;
    QString haystack = parts.join(QLatin1Char(' ')).toLower();
    // Removing the spaces lets a query find a name however it is spaced: "Spice Garden" becomes
    // "spicegarden", which matches "garden spice" as well as "spicegarden".
    haystack.remove(QRegularExpression(QStringLiteral("\\s")));
    const QStringList words = query.toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // A query without words matches every restaurant, because all_of over nothing is true.
    return std::all_of(words.begin(), words.end(), [&haystack](const QString& w) { return haystack.contains(w); });
}

void MorvessaSfrRestaurantsListingMobController::filterList(const QString& text)
{
    // The typed text is published at once, while the list goes on using m_appliedSearch until the
    // timer fires.
    searchText.set(text);
    // Each keystroke cancels the wait begun by the one before, so the list is filtered once,
    // kSearchDelay after the last change.
    m_searchTimer.cancel();
    auto life = lifeToken();
    m_searchTimer = fw::Clock::instance().singleShot(kSearchDelay, nullptr, [this, life] {
        if (!life.alive())
            return;
        // Reads the text when the timer fires. Trimming makes a query of spaces only count as no
        // search, which visibleCards tests with isEmpty.
        m_appliedSearch = searchText.value().trimmed();
        listChanged();
    });
}

void MorvessaSfrRestaurantsListingMobController::refreshStatuses()
{
    // The application's time (the device's, set right by the back end's), as the menu and the
    // checkout judge the hours: a card never says open where they say closed.
    const QDateTime now = server_time::now();
    // Cards are changed in place and only in their four status fields, so the order, areas and
    // texts stay. Cards fresh from cardsOf depend on this call for their status.
    restaurants.update([&](std::vector<RestaurantCardData>& cards) {
        for (RestaurantCardData& card : cards)
            statusOf(card, now);
    });
}

void MorvessaSfrRestaurantsListingMobController::statusOf(RestaurantCardData& card, const QDateTime& now)
{
    const Business& b = card.business;
    // This id is the verdict of the opening hours alone, while the text and the two flags below
    // come from the badge, so the two can disagree for the same card.
    card.statusId = b.evaluateBusinessTiming(now).id;
    // The badge says whether it takes orders now, as the menu and the checkout do: an all-day
    // restaurant whose day is not started is not "Open".
    const storefront_ordering::Badge badge = storefront_ordering::badgeOf(b, now);
    card.statusLabel = badge.text;
    card.isOpen = badge.open;
    card.isClosed = badge.closed;
}

QCoro::Task<void> MorvessaSfrRestaurantsListingMobController::loadFavourites()
{
    const QString userId = Session::getLoggedInUser().id;
    // The old hearts are cleared before the request, so they are not seen under the new account
    // while the reply is on its way or if it fails.
    if (userId != m_favouritesOwner) {
        // Another customer: the last one's hearts are not theirs.
        m_favouritesOwner = userId;
        favouriteBusinessIds.set({});
    }
    // The ticket is taken before the check for a signed-in user, so signing out also makes a
    // request still under way stale.
    auto ticket = m_favouritesGuard.next();
    if (userId.isEmpty())
        co_return;
    auto request = m_source->favourites(userId);
    auto reply = co_await std::move(request);
    if (!ticket.isCurrent() || m_favouritesOwner != userId)
        co_return;
    // A failure is only logged; the hearts already shown for this customer stay.
    if (!reply.isSuccess()) {
        qCDebug(lcBusiness).noquote() << QStringLiteral("MorvessaSfrRestaurantsListingMobController _loadFavourites: ")
                + reply.error()->message();
        co_return;
    }
    favouriteBusinessIds.set(storefront_buyer::favouriteIds(*reply.data()));
}

QCoro::Task<void> MorvessaSfrRestaurantsListingMobController::reloadForSignedIn()
{
    auto life = lifeToken();
    // With true, a list that has no city yet starts from the customer's saved addresses. By the
    // time this returns, address is already set, because onAddressSelected assigns it before it
    // starts the load; the check below depends on that.
    auto reading = reloadThenHearts(true);
    co_await std::move(reading);
    // Signed in, the list follows the shared address as at its start, once it has a usable one.
    if (life.alive() && !address.address.trimmed().isEmpty() && !address.latitude.isEmpty()
        && !address.longitude.isEmpty())
        followSharedAddress();
}

QCoro::Task<void> MorvessaSfrRestaurantsListingMobController::refreshList()
{
    // With false, a list that has no city stays as it is and only the hearts are read again.
    auto reading = reloadThenHearts(false);
    co_await std::move(reading);
}

// Reads the restaurants, then the hearts, one after the other. An empty city means that no address
// has been chosen yet, and savedAddressWhenNoCity decides what happens then.
QCoro::Task<void> MorvessaSfrRestaurantsListingMobController::reloadThenHearts(bool savedAddressWhenNoCity)
{
    auto life = lifeToken();
    if (!city.value().trimmed().isEmpty()) {
        auto listing = load(city.value(), address);
        co_await std::move(listing);
    } else if (savedAddressWhenNoCity) {
        // This wait covers reading the saved addresses only. onAddressSelected spawns the load, so
        // the hearts may be asked for while the restaurants are still on their way.
        auto listing = loadForSavedAddress();
        co_await std::move(listing);
    }
    if (!life.alive())
        co_return;
    auto hearts = loadFavourites();
    co_await std::move(hearts);
}

QCoro::Task<void> MorvessaSfrRestaurantsListingMobController::toggleFavourite(QString businessId)
{
    const QString userId = Session::getLoggedInUser().id;
    if (userId.isEmpty()) {
        SnackBarHelper::info(QStringLiteral("Please log in to add favourites"), QStringLiteral("Info"));
        co_return;
    }
    // The wish is fixed before the request from what the customer saw when tapping: a heart that
    // is set means remove, one that is missing means add.
    const bool wanted = !favouriteBusinessIds.value().contains(businessId);
    QString name;
    // The name goes along with the request; it stays empty when the restaurant is not among the
    // loaded cards.
    for (const auto& card : restaurants.value())
        if (card.business.id == businessId)
            name = card.business.name;
    auto request = m_source->setFavourite(userId, businessId, name, wanted);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    if (!reply.isSuccess()) {
        SnackBarHelper::error(QStringLiteral("Failed to update favourite"));
        co_return;
    }
    // If the hearts were loaded for another customer during the wait, this answer must not be
    // mixed into theirs.
    if (m_favouritesOwner != userId)
        co_return;
    // The set is read again after the wait and not reused from before, so a second heart changed
    // meanwhile is not lost. The heart changes only after the back end has accepted it.
    QSet<QString> ids = favouriteBusinessIds.value();
    if (wanted)
        ids.insert(businessId);
    else
        ids.remove(businessId);
    favouriteBusinessIds.set(ids);
}

void MorvessaSfrRestaurantsListingMobController::fillLooks(RestaurantCardData& card)
{
    const Business& b = card.business;
    // Without a voter the card reads "0.0" whatever rating is stored; otherwise the rating is
    // shown to one decimal, 4.26 as "4.3".
    const double rating = b.rating.totalVoters < 1 ? 0.0 : b.rating.totalRating;
    card.ratingText = QString::number(rating, 'f', 1);
    // Both pictures depend on the approval code; without it their addresses are empty, and
    // prefetchFirstCards passes over them.
    const bool approved = b.approvalStatus == QLatin1String("01");
    card.logoUrl = approved ? b.imageUrl : QString();
    card.coverUrl = approved ? b.coverImageUrl : QString();
    card.deliveryTimeText = deliveryTimeTextOf(card.area);
    card.deliveryChargeText = storefront::amountText(card.area.deliveryCharges);
    card.offerText = getOfferDescriptionForBusiness(b.id).value_or(QString());
}

QCoro::Task<void> MorvessaSfrRestaurantsListingMobController::openAndRefreshHearts(QString path)
{
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        co_return;
    // Taken before the wait, which lasts as long as the opened page; this controller may be gone
    // by the time the customer returns.
    auto life = lifeToken();
    auto opened = navigator->toNamed(path);
    co_await std::move(opened);
    if (!life.alive())
        co_return;
    // The restaurants are read again: whether each takes orders now may have changed while the
    // page was open (its day started or ended, it closed for the moment); a heart set or cleared
    // on the page left shows on the list at once.
    auto reading = reloadThenHearts(false);
    co_await std::move(reading);
}

void MorvessaSfrRestaurantsListingMobController::chooseRestaurant(const RestaurantCardData& card)
{
    // Hands the choice to the shared address controller: the restaurant, the area that serves it
    // as a JSON map, and the address this list was measured for.
    auto shared = CustomBaseController::instance()->shippingAddressController();
    shared->selectedBusiness.set(card.business);
    shared->selectedAreaInfo.set(jsonio::JsonMap(card.area.toMap()));
    shared->selectedShippingAddress.set(address);
    // Coming back to the same restaurant keeps the order begun there. A different id resets the
    // order first, so that items of two restaurants do not end up in one.
    if (OnlineOrderUtil::getInstance().onlineBusiness.id != card.business.id)
        OnlineOrderUtil::reset().onlineBusiness = card.business;
}

// Starts from all the stored cards, long-closed ones included and whatever the tab or search;
// visibleCards passes its own narrowed list to the other overload.
std::vector<RestaurantCardData> MorvessaSfrRestaurantsListingMobController::filtered(const QStringList& optionIds) const
{
    return filtered(restaurants.value(), optionIds);
}

std::vector<RestaurantCardData> MorvessaSfrRestaurantsListingMobController::filtered(std::vector<RestaurantCardData> from,
                                                                                     const QStringList& optionIds) const
{
    return applyFilters(std::move(from), optionIds);
}

std::vector<RestaurantCardData> MorvessaSfrRestaurantsListingMobController::applyFilters(std::vector<RestaurantCardData> cards,
                                                                                         const QStringList& optionIds)
{
    // The phone ranks by the rating as stored, keeps free delivery first in the charge order and
    // applies its choices in one fixed order.
    const auto rating = [](const RestaurantCardData& c) { return c.business.rating.totalRating; };
    // No estimate is 0 minutes: such a restaurant passes every limit and comes first by time.
    const auto minutes = [](const RestaurantCardData& c) { return business_filters::deliveryMinutes(c.area); };
    // Sorting is stable, so each step keeps the order of the one before among equals. After a
    // rating step and then a minutes step, cards of 20, 20 and 35 minutes stand in order of time,
    // with the better rated of the two 20s first.
    const auto keepAndSort = [&cards](auto keep, auto less) {
        std::erase_if(cards, [&](const RestaurantCardData& c) { return !keep(c); });
        std::stable_sort(cards.begin(), cards.end(), less);
    };
    static const QStringList kPhoneOrder{QStringLiteral("ID_SORT_TOP_RATED"),          QStringLiteral("ID_SORT_QUICK_DELIVERY"),
                                         QStringLiteral("ID_SORT_DELIVERY_CHARGES"),   QStringLiteral("ID_RATING_3POINT5PLUS"),
                                         QStringLiteral("ID_RATING_4POINT0PLUS"),      QStringLiteral("ID_RATING_4POINT5PLUS"),
                                         QStringLiteral("ID_DELIVERY_TIME_20MINUTES"), QStringLiteral("ID_DELIVERY_TIME_30MINUTES"),
                                         QStringLiteral("ID_DELIVERY_TIME_40MINUTES")};
    // Walking this list and not optionIds makes the result independent of the order in which the
    // choices were ticked. An id missing from the list has no effect.
    for (const QString& id : kPhoneOrder) {
        if (!optionIds.contains(id))
            continue;
        const business_filters::FilterStep step = business_filters::filterStepOf(id);
        switch (step.kind) {
        case business_filters::FilterStep::Kind::none: break;
        case business_filters::FilterStep::Kind::rating:
            // Without a lower limit the step only sorts, highest rating first. A limit is
            // inclusive: 4.0 keeps a restaurant rated exactly 4.0.
            keepAndSort([&](const RestaurantCardData& c) { return !step.atLeast || rating(c) >= *step.atLeast; },
                        [&](const RestaurantCardData& a, const RestaurantCardData& b) { return rating(a) > rating(b); });
            break;
        case business_filters::FilterStep::Kind::minutes:
            // Also inclusive: a limit of 30 keeps an estimate of 30 minutes. Without a limit the
            // step only sorts, quickest first.
            keepAndSort([&](const RestaurantCardData& c) { return !step.atMost || minutes(c) <= *step.atMost; },
                        [&](const RestaurantCardData& a, const RestaurantCardData& b) { return minutes(a) < minutes(b); });
            break;
        case business_filters::FilterStep::Kind::charge:
            // The charge choice removes nothing; it only puts the cheapest delivery first.
            std::stable_sort(cards.begin(), cards.end(), [](const RestaurantCardData& a, const RestaurantCardData& b) {
                return a.area.deliveryCharges < b.area.deliveryCharges;
            });
            break;
        }
    }
    return cards;
}

// ---- category tabs and the filter sheet ----

std::vector<Category> MorvessaSfrRestaurantsListingMobController::categoryTabs(const std::vector<Business>& businesses,
                                                                               const std::vector<Category>& known)
{
    std::vector<Category> kept;
    // Holds the ids already turned into tabs, so a category shared by many restaurants yields one
    // tab.
    QSet<QString> seen;
    for (const Business& b : businesses)
        for (const QString& id : b.categoryIds) {
            if (id.isEmpty() || seen.contains(id))
                continue;
            const auto found = std::find_if(known.begin(), known.end(), [&id](const Category& c) { return c.id == id; });
            // An id that is not among the known categories has no name to show, and an unavailable
            // category is not offered as a tab.
            if (found == known.end() || !found->isAvailable)
                continue;
            seen.insert(id);
            kept.push_back(*found);
        }
    // Categories with the same showOrder stay in the order in which the restaurants brought them
    // up.
    std::stable_sort(kept.begin(), kept.end(), [](const Category& a, const Category& b) { return a.showOrder < b.showOrder; });
    // When no restaurant yields a tab, as before the first load, the whole known list is offered
    // in its own order.
    if (kept.empty())
        kept = known;
    // Inserted after the sort so that it stands at index 0 whatever the other showOrder values
    // are. load falls back to that index, and visibleCards takes it as no narrowing.
    kept.insert(kept.begin(), AppUtils::allCategoriesOption());
    return kept;
}

void MorvessaSfrRestaurantsListingMobController::setKnownCategories(std::vector<Category> known)
{
    m_knownCategories = std::move(known);
    std::vector<Business> loaded;
    for (const RestaurantCardData& card : restaurants.value())
        loaded.push_back(card.business);
    categories.set(categoryTabs(loaded, m_knownCategories));
}

QCoro::Task<void> MorvessaSfrRestaurantsListingMobController::loadCategories()
{
    auto life = lifeToken();
    const std::optional<QString> noBusiness = QString();
    auto listing = CatalogueCache::getAllCategoriesList(QStringLiteral("RESTAURANT"), noBusiness, false, nullptr, true);
    std::vector<Category> known = co_await std::move(listing);
    // The controller may have closed while the categories were being read, and setKnownCategories
    // writes to its fields.
    if (life.alive())
        setKnownCategories(std::move(known));
}

void MorvessaSfrRestaurantsListingMobController::handleClick(int index)
{
    // A tap can arrive with an index from tabs that have since been replaced by a shorter list; it
    // is then ignored.
    if (index < 0 || size_t(index) >= categories.value().size())
        return;
    selectedCategoryIndex.set(index);
    // Tapping a tab suspends the sheet's choices without erasing them: appliedOptionIds and
    // appliedCategoryIds keep their values until takeFilters replaces them.
    m_filtersInForce = false;
    listChanged();
}

void MorvessaSfrRestaurantsListingMobController::applyBusinessFilters(const QStringList& optionIds,
                                                                      const QStringList& categoryIds)
{
    {
        // The choices that measure delivery need the delivery address's point (the list's, which
        // is the shared one it was loaded for); without one that reads, the apply stops and what
        // was applied before stays.
        static const QStringList kMeasured{QStringLiteral("ID_SORT_QUICK_DELIVERY"), QStringLiteral("ID_SORT_DELIVERY_CHARGES"),
                                           QStringLiteral("ID_DELIVERY_TIME_20MINUTES"),
                                           QStringLiteral("ID_DELIVERY_TIME_30MINUTES"),
                                           QStringLiteral("ID_DELIVERY_TIME_40MINUTES")};
        bool latitudeRead = false;
        bool longitudeRead = false;
        // Only the success flags matter here; the numbers themselves are dropped.
        address.latitude.trimmed().toDouble(&latitudeRead);
        address.longitude.trimmed().toDouble(&longitudeRead);
        // One measuring choice is enough to require the point. "ID_SORT_TOP_RATED" alone is
        // applied even without one.
        const bool measures = std::any_of(kMeasured.begin(), kMeasured.end(), [&](const QString& id) { return optionIds.contains(id); });
        if (measures && !(latitudeRead && longitudeRead))
            return;
    }
    takeFilters(optionIds, categoryIds);
}

void MorvessaSfrRestaurantsListingMobController::takeFilters(const QStringList& optionIds, const QStringList& categoryIds)
{
    appliedOptionIds = optionIds;
    appliedCategoryIds = categoryIds;
    // Two options with the categories "FILTER_CATE_all" and "FILTER_CATE_7" count as 3, since
    // "all" narrows nothing.
    int count = int(optionIds.size());
    for (const QString& id : categoryIds)
        if (id != QLatin1String("FILTER_CATE_all"))
            ++count;
    activeFilterCount.set(count);
    // Must be set before listChanged, which reads visibleCards at once to choose the pictures to
    // fetch.
    m_filtersInForce = true;
    listChanged();
}

// Narrows in steps: long-closed restaurants, the tab, the sheet's categories, the search, and last
// the options, which also set the order. A card has to pass each step that applies, so a tab and
// the sheet's categories work together.
std::vector<RestaurantCardData> MorvessaSfrRestaurantsListingMobController::visibleCards() const
{
    std::vector<RestaurantCardData> cards = listedCards();
    const int at = selectedCategoryIndex.value();
    const std::vector<Category>& tabs = categories.value();
    // Index 0 is the "All" tab and removes nothing; an index beyond the tabs is treated the same
    // way.
    if (at > 0 && size_t(at) < tabs.size()) {
        const QString id = tabs[size_t(at)].id;
        std::erase_if(cards, [&id](const RestaurantCardData& c) { return !c.business.categoryIds.contains(id); });
    }
    QStringList wanted;
    // The prefix "FILTER_CATE_" is 12 characters long, so "FILTER_CATE_7" leaves the category id
    // "7".
    for (const QString& id : appliedCategoryIds)
        if (id.startsWith(QLatin1String("FILTER_CATE_")) && id != QLatin1String("FILTER_CATE_all"))
            wanted << id.mid(12);
    // One matching category is enough to stay. The check for an empty list is needed because
    // none_of over nothing is true and would remove every card.
    if (m_filtersInForce && !wanted.isEmpty())
        std::erase_if(cards, [&wanted](const RestaurantCardData& c) {
            return std::none_of(wanted.begin(), wanted.end(),
                                [&c](const QString& id) { return c.business.categoryIds.contains(id); });
        });
    // The search applies whether or not the filter sheet's choices are in force.
    if (!m_appliedSearch.isEmpty())
        std::erase_if(cards, [this](const RestaurantCardData& c) { return !matchesSearch(c.business, m_appliedSearch); });
    // With no options in force the empty list leaves the order untouched, so the cards stay as
    // cardsOf arranged them.
    return filtered(cards, m_filtersInForce ? appliedOptionIds : QStringList());
}

// ---- the delivery address chooser ----

namespace {

// Tests only that both texts are present, not that they are numbers; coordinateOr deals with a
// text that does not read.
bool hasCoordinates(const ShippingAddress& a)
{
    return !a.latitude.trimmed().isEmpty() && !a.longitude.trimmed().isEmpty();
}

double coordinateOr(const QString& text, double fallback)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : fallback;
}

} // namespace

bool MorvessaSfrRestaurantsListingMobController::addressMatchesSelected(const ShippingAddress& a, const ShippingAddress& b)
{
    // Ids are compared only when there is one, otherwise two addresses not yet saved would count
    // as the same.
    if (!a.id.isEmpty() && a.id == b.id)
        return true;
    // Coordinates are compared as text, so "31.5" and "31.50" do not match here and the address
    // line below decides.
    if (hasCoordinates(a) && hasCoordinates(b) && a.latitude == b.latitude && a.longitude == b.longitude)
        return true;
    const QString at = a.address.trimmed();
    return !at.isEmpty() && at == b.address.trimmed();
}

MorvessaSfrRestaurantsListingMobController::AddressChoice
MorvessaSfrRestaurantsListingMobController::addressChoice(const ShippingAddress& current,
                                                          const std::vector<ShippingAddress>& saved)
{
    AddressChoice choice;
    choice.shown = current;
    // A current address with a point is shown as it is. Without one, a saved address stands in:
    // first one that matches it and has a point, then the first with a point, then simply the
    // first. With nothing saved, the current one stays.
    if (!hasCoordinates(current) && !saved.empty()) {
        const auto matching = std::find_if(saved.begin(), saved.end(), [&](const ShippingAddress& a) {
            return addressMatchesSelected(a, current) && hasCoordinates(a);
        });
        const auto located = std::find_if(saved.begin(), saved.end(), hasCoordinates);
        choice.shown = matching != saved.end() ? *matching : located != saved.end() ? *located : saved.front();
    }
    // A missing or unreadable coordinate falls back to the default, each on its own, so the map
    // has a point to show in any case.
    choice.latitude = coordinateOr(choice.shown.latitude, kDefaultLatitude);
    choice.longitude = coordinateOr(choice.shown.longitude, kDefaultLongitude);
    for (const ShippingAddress& a : saved) {
        // Checked before adding, so the list ends at kOtherAddresses entries even when more are
        // saved.
        if (choice.others.size() == kOtherAddresses)
            break;
        if (!addressMatchesSelected(a, current))
            choice.others.push_back(a);
    }
    return choice;
}

void MorvessaSfrRestaurantsListingMobController::onAddressSelected(const ShippingAddress& chosen)
{
    isAddressDialogOpen = false;
    // Set before the shared address, so that the worker of followSharedAddress finds the two equal
    // and does not measure a second time beside the load started here.
    address = chosen;
    CustomBaseController::instance()->shippingAddressController()->selectedShippingAddress.set(chosen);
    if (chosen.city.trimmed().isEmpty()) {
        city.set({});
        restaurants.set({});
        // The restaurants are asked for by city: none is asked for without one.
        qCDebug(lcBusiness).noquote() << QStringLiteral("fetchAllBusinesses server error: city required");
        loadError.set(QStringLiteral("Please select a delivery address with a city."));
        return;
    }
    // The header names the address, so it changes even when the city stays the same.
    city.set(chosen.city);
    city.refresh();
    // Started without waiting, so the chooser can close at once; load raises isLoading itself.
    fw::spawn(load(chosen.city, chosen), QStringLiteral("storefront.listing.load"));
}

QCoro::Task<void> MorvessaSfrRestaurantsListingMobController::loadForSavedAddress()
{
    auto shared = CustomBaseController::instance()->shippingAddressController();
    auto life = lifeToken();
    auto read = shared->getUserDeliveryAreas(true);
    const std::vector<ShippingAddress> saved = co_await std::move(read);
    // If a city was set while the saved addresses were being read, the customer has already
    // chosen, and that choice stands.
    if (!life.alive() || !city.value().trimmed().isEmpty())
        co_return;
    // The address the back end last saw chosen, else the first saved one with a city.
    ShippingAddress pick = shared->selectedShippingAddress.value();
    // Restaurants are asked for by city, so an address without one cannot start a load, even if it
    // is the selected one.
    if (pick.city.trimmed().isEmpty()) {
        const auto usable =
            std::find_if(saved.begin(), saved.end(), [](const ShippingAddress& a) { return !a.city.trimmed().isEmpty(); });
        // None with a city: no request, and the list shows its empty state.
        if (usable == saved.end())
            co_return;
        pick = *usable;
    }
    onAddressSelected(pick);
}

// Any field not copied below keeps what empty() gives it, so a field added to ShippingAddress is
// not carried over until it is copied here.
ShippingAddress MorvessaSfrRestaurantsListingMobController::newAddressFrom(const ShippingAddress& current, const QString& ownerId,
                                                                           const QString& newId)
{
    // The point and the place stay; the rest is the customer's to fill in. The id is the back
    // end's to give.
    ShippingAddress fresh = ShippingAddress::empty();
    fresh.id = newId;
    fresh.linkedWithId = ownerId;
    fresh.address = current.address;
    fresh.city = current.city;
    fresh.country = current.country;
    fresh.province = current.province;
    fresh.area = current.area;
    fresh.latitude = current.latitude;
    fresh.longitude = current.longitude;
    fresh.fullName = current.fullName;
    fresh.contactNo = current.contactNo;
    return fresh;
}

void MorvessaSfrRestaurantsListingMobController::onAddressSaved(const ShippingAddress& saved)
{
    auto shared = CustomBaseController::instance()->shippingAddressController();
    std::vector<ShippingAddress> list = shared->shippingAddresses.value();
    // An edited address, known by its id, is replaced where it stands; a new one goes to the front
    // of the list.
    const auto at = std::find_if(list.begin(), list.end(), [&saved](const ShippingAddress& a) { return a.id == saved.id; });
    if (at != list.end())
        *at = saved;
    else
        list.insert(list.begin(), saved);
    // The saved list is updated before the address is selected, so whoever reacts to the selection
    // already finds the address in it.
    shared->shippingAddresses.set(list);
    onAddressSelected(saved);
}
