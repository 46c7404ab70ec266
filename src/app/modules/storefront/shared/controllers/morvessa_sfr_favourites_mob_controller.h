// The signed-in customer's favourite restaurants: read from the back end's favourites, shown as
// the session's own records of those restaurants, one taken out by its heart, one opened for
// ordering by its card. The phone favourites page and the desktop favourites panel both work on
// this one controller.
//
// It lives for the rest of the run once made, so a later visit shows the list as it was last
// loaded or edited; only a pull-to-refresh (or another customer signing in) reads it again.
#pragma once

#include "app/models/area_info.h"
#include "app/models/business.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/base/double_back_press.h"
#include "app/modules/storefront/shared/controllers/morvessa_sfr_restaurants_listing_mob_controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class StorefrontSource;

class MorvessaSfrFavouritesMobController : public BaseController {
public:
    // `favouriteBusinessApi`: the back end's favourites (the program's one source).
    explicit MorvessaSfrFavouritesMobController(std::shared_ptr<StorefrontSource> favouriteBusinessApi);
    ~MorvessaSfrFavouritesMobController() override;

    fw::Rx<std::vector<Business>> favourites;
    fw::Rx<bool> isLoading{true};
    // The page's route argument: true only when the bottom bar opened it (replacing the route
    // under it). Set by the page each time it is built.
    bool fromBottomNav = false;

    // The favourites again: the back end's entries, shown as the session's records of those
    // restaurants in the session's order. Also the page's pull-to-refresh.
    QCoro::Task<void> loadFavourites();
    // Takes the restaurant out of the favourites at the back end, then off the list; a failure
    // says so and keeps the card.
    QCoro::Task<void> removeFavourite(Business business);
    // Selects the restaurant for ordering (a fresh order in progress) and opens its menu.
    void onRestaurantTap(const Business& business);
    // The back key opened from the bottom bar: the first press warns, a second within two
    // seconds leaves. Opened otherwise, it goes back at once.
    bool handleDoubleBackPress();
    // Leaves the page (to the restaurants when it is a tab of the bottom bar), then the
    // restaurant list, where one is open, reads its hearts again.
    void goBack();
    // The list was read for another customer than the one signed in now: it is emptied and read
    // again for them.
    void reloadIfAnotherCustomer();

    // The delivery areas kept by restaurant id when the restaurant lists measured them.
    static std::map<QString, AreaInfo> storedDeliveryAreas();
    // A favourite's card: its stored area (a blank one without), the rating with one decimal
    // ("0.0" nobody rated it), the estimate with its unit's label from `unitLabels` (no label for
    // a code it lacks), the charge as "Rs. " and the whole number, and the pictures of an
    // approved restaurant only.
    static RestaurantCardData cardOf(const Business& business, const std::map<QString, AreaInfo>& areas,
                                     const QHash<QString, QString>& unitLabels);
    // The desktop panel's search: of `session` (the session's restaurants, in its order), those
    // now in `shown` and, unless the text trims to nothing, whose name or type contains the text
    // as typed, in any case.
    static std::vector<Business> searched(const std::vector<Business>& session, const std::vector<Business>& shown,
                                          const QString& text);
    // The panel's search, applied to `favourites` at once.
    void searchFavourites(const QString& text);

protected:
    void onReady() override;
    void onClose() override;

private:
    std::shared_ptr<StorefrontSource> m_source;
    fw::RequestGuard m_loadGuard{this};
    DoubleBackPress m_backPress;
    std::optional<QString> m_loadedFor; // whose favourites the list holds
};
