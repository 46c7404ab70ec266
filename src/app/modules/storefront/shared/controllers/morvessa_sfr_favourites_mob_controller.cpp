/*
 * Builds the customer's list of hearted restaurants by crossing two sources: the ids read from the
 * storefront source and the full records already held by BusinessContext. That context has to be
 * filled before a load finishes, since an id without a record there yields nothing to show.
 * Loading, removal, search and a change of customer all write the one observable list, and a guard
 * lets only the newest load do so. A tap passes the restaurant, its stored delivery area and its
 * opening status through shared order state before the menu page opens, and leaving the page makes
 * the listing read its hearts again.
 */
#include "app/modules/storefront/shared/controllers/morvessa_sfr_favourites_mob_controller.h"

#include "app/base/json/json_read.h"
#include "app/base/server_time.h"
#include "app/core/constants/routes.h"
#include "app/core/custom_controllers/option_data_controllers.h"
#include "app/core/session/app_config_store.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/core/storage/app_shared_preferences_json.h"
#include "app/core/storage/hive_service.h"
#include "app/core/utils/app_plateform.h"
#include "app/core/utils/app_utils.h"
#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/models/order_holders.h"
#include "app/modules/storefront/shared/controllers/storefront_buyer.h"
#include "app/modules/storefront/shared/controllers/storefront_source.h"
#include "framework/async.h"
#include "framework/log.h"
#include "framework/navigator.h"
#include "framework/registry.h"

#include <algorithm>
#include <exception>

MorvessaSfrFavouritesMobController::MorvessaSfrFavouritesMobController(std::shared_ptr<StorefrontSource> favouriteBusinessApi)
    : m_source(std::move(favouriteBusinessApi))
{}

MorvessaSfrFavouritesMobController::~MorvessaSfrFavouritesMobController() = default;

void MorvessaSfrFavouritesMobController::onReady()
{
    BaseController::onReady();
    fw::spawn(loadFavourites(), QStringLiteral("storefront.favourites.load"));
}

void MorvessaSfrFavouritesMobController::onClose()
{
    m_backPress.cancel();
    BaseController::onClose();
}

// Each call takes a new ticket before it can suspend, so of two overlapping loads only the later
// one writes its reply, whichever answer arrives first.
QCoro::Task<void> MorvessaSfrFavouritesMobController::loadFavourites()
{
    const QString userId = Session::getLoggedInUser().id;
    auto ticket = m_loadGuard.next();
    // Recorded before the signed-out exit, so an empty id also counts as loaded. If that visitor
    // then signs in, reloadIfAnotherCustomer sees a different id and loads again.
    m_loadedFor = userId;
    if (userId.isEmpty()) {
        favourites.set({});
        isLoading.set(false);
        co_return;
    }
    isLoading.set(true);
    auto request = m_source->favourites(userId);
    // The ticket is checked straight after the wait, before any field is written. An outdated load
    // leaves isLoading alone too, because the newer one sets it when it ends.
    auto reply = co_await std::move(request);
    // A newer load (a pull, another customer) brings its own list.
    if (!ticket.isCurrent())
        co_return;
    try {
        // A failed read counts as no favourites.
        const QSet<QString> ids = reply.isSuccess() ? storefront_buyer::favouriteIds(*reply.data()) : QSet<QString>{};
        if (ids.isEmpty()) {
            favourites.set({});
        } else {
            // The session's records, in the session's order; a favourite it does not hold is not shown.
            std::vector<Business> shown = BusinessContext::instance().getAllBusinessByCategoryId(QStringLiteral("all"));
            std::erase_if(shown, [&ids](const Business& b) { return !ids.contains(b.id); });
            favourites.set(std::move(shown));
        }
    } catch (const std::exception& e) {
        qCDebug(lcBusiness).noquote() << QStringLiteral("MorvessaSfrFavouritesMobController loadFavourites: ")
                + QString::fromUtf8(e.what());
        favourites.set({});
    }
    // Reached after success, a failed read or a caught exception alike, so the loading state ends
    // in each of those cases.
    isLoading.set(false);
}

// Does nothing until a first load has recorded a customer, and nothing while the id is unchanged.
// Otherwise the list is emptied at once, before the new load has an answer.
void MorvessaSfrFavouritesMobController::reloadIfAnotherCustomer()
{
    const QString userId = Session::getLoggedInUser().id;
    if (!m_loadedFor || *m_loadedFor == userId)
        return;
    // The last customer's saved restaurants are never shown to the next one.
    favourites.set({});
    fw::spawn(loadFavourites(), QStringLiteral("storefront.favourites.load"));
}

// The restaurant is taken by value so the coroutine owns its copy across the wait, even if the
// list entry it came from is replaced meanwhile.
QCoro::Task<void> MorvessaSfrFavouritesMobController::removeFavourite(Business business)
{
    const QString userId = Session::getLoggedInUser().id;
    if (userId.isEmpty())
        co_return;
    auto request = m_source->setFavourite(userId, business.id, business.name, false);
    auto reply = co_await fw::guarded(lifeToken(), std::move(request));
    // The list changes only after the source confirms, so a failure leaves the restaurant on
    // screen and there is nothing to roll back.
    if (!reply.isSuccess()) {
        SnackBarHelper::error(QStringLiteral("Failed to remove from favourites"));
        co_return;
    }
    // Matches by id against the list as it is now, not as it was at the tap; if the entry has
    // already gone, nothing is removed.
    favourites.update([&business](std::vector<Business>& list) {
        std::erase_if(list, [&business](const Business& b) { return b.id == business.id; });
    });
}

// With storage not yet initialised the map is empty, and both the tap and the cards then fall back
// to AreaInfo::empty().
std::map<QString, AreaInfo> MorvessaSfrFavouritesMobController::storedDeliveryAreas()
{
    if (!HiveService::isInitialized())
        return {};
    return app_prefs::getAllDeliveryAreas([](const boost::json::object& map) {
        jsonio::ReadStatus status;
        return AreaInfo::fromMap(map, status);
    });
}

void MorvessaSfrFavouritesMobController::onRestaurantTap(const Business& business)
{
    const std::map<QString, AreaInfo> areas = storedDeliveryAreas();
    const auto stored = areas.find(business.id);
    const AreaInfo area = stored != areas.end() ? stored->second : AreaInfo::empty();
    const BusinessTimingStatus timing = business.evaluateBusinessTiming(server_time::now());
    // Whatever was in the cart belongs to another visit: ordering starts afresh here.
    OnlineOrderUtil& holder = OnlineOrderUtil::reset();
    auto shared = CustomBaseController::instance()->shippingAddressController();
    shared->selectedBusiness.set(business.clone(AppConfigStore::businessDefaults()));
    shared->selectedAreaInfo.set(jsonio::JsonMap(area.toMap()));
    shared->selectedBusinessTiming.set(timing);
    holder.onlineBusiness = business;
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        return;
    if (AppPlateform::isWebOrDesktopPlateform) {
        navigator->back();
        (void)navigator->toNamed(Routes::SFR_RESTAURANTS_ITEMS_LISTING_WEB);
    } else {
        (void)navigator->toNamed(Routes::VK_SFR_RESTAURANTS_ITEMS_LISTING_MOB);
    }
}

// Opened from another page, one press goes back and counts as handled. Opened from the bottom
// navigation, the answer comes from the double-press tracker, which onClose cancels.
bool MorvessaSfrFavouritesMobController::handleDoubleBackPress()
{
    if (!fromBottomNav) {
        goBack();
        return true;
    }
    return m_backPress.press();
}

void MorvessaSfrFavouritesMobController::goBack()
{
    auto* navigator = fw::Navigator::root();
    if (!navigator)
        return;
    // A bottom-navigation page is replaced by the listing route instead of being popped.
    if (fromBottomNav)
        (void)navigator->offNamed(Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB);
    else
        navigator->back();
    // The list's hearts follow what was removed here, once the page it returns to shows.
    fw::afterFrame(navigator, [] {
        // The navigator and the listing are looked up when the callback runs, since either may be
        // gone by then; without a listing there is nothing to refresh.
        auto* root = fw::Navigator::root();
        auto listing = root ? root->registry().find<MorvessaSfrRestaurantsListingMobController>() : nullptr;
        if (listing)
            fw::spawn(listing->refreshFavourites(), QStringLiteral("storefront.favourites.list_hearts"));
    });
}

// Filters the session's records, so the result keeps their order, and `shown` only limits which
// ids may appear. Blank text keeps all of those; otherwise the name or the business type must
// contain the text, ignoring case: "piz" finds "Pizza House".
std::vector<Business> MorvessaSfrFavouritesMobController::searched(const std::vector<Business>& session,
                                                                   const std::vector<Business>& shown, const QString& text)
{
    QSet<QString> ids;
    for (const Business& b : shown)
        ids.insert(b.id);
    const bool everything = text.trimmed().isEmpty();
    const QString wanted = text.toLower();
    std::vector<Business> kept;
    for (const Business& b : session) {
        if (!ids.contains(b.id))
            continue;
        if (everything || b.name.toLower().contains(wanted) || b.businessType.toLower().contains(wanted))
            kept.push_back(b);
    }
    return kept;
}

void MorvessaSfrFavouritesMobController::searchFavourites(const QString& text)
{
    favourites.set(searched(BusinessContext::instance().getAllBusinessByCategoryId(QStringLiteral("all")), favourites.value(), text));
}

RestaurantCardData MorvessaSfrFavouritesMobController::cardOf(const Business& business, const std::map<QString, AreaInfo>& areas,
                                                             const QHash<QString, QString>& unitLabels)
{
    RestaurantCardData card;
    card.business = business;
    const auto stored = areas.find(business.id);
    card.area = stored != areas.end() ? stored->second : AreaInfo::empty();
    card.deliverable = true;
    // Without voters the text is "0.0" whatever the stored rating; with at least one, a rating of
    // 4 reads "4.0".
    card.ratingText = business.rating.totalVoters >= 1 ? QString::number(business.rating.totalRating, 'f', 1) : QStringLiteral("0.0");
    card.deliveryTimeText = card.area.estimatedDeliveryTime + QLatin1Char(' ') + unitLabels.value(card.area.deliveryTimeType);
    card.deliveryChargeText = AppUtils::getAmountWithCurrency(QString::number(card.area.deliveryCharges));
    card.deliveryText = card.deliveryTimeText + QStringLiteral(" \u00b7 ") + card.deliveryChargeText;
    // Any status other than "01" leaves both picture addresses empty, while the rest of the card
    // is filled as usual.
    const bool approved = business.approvalStatus == QLatin1String("01");
    card.logoUrl = approved ? business.imageUrl : QString();
    card.coverUrl = approved ? business.coverImageUrl : QString();
    return card;
}
