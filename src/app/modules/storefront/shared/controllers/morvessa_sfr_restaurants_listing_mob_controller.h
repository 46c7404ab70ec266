// The restaurants that deliver to the customer's city and address, with their delivery area,
// estimate and opening status, the customer's hearts, and the way into one restaurant's menu.
//
// A load answers only while it is the latest (an old city's late reply never replaces the new
// list); the opening status is worked out again from the clock (refreshStatuses, every minute
// while the list is shown), never kept from the load; the list keeps only the restaurants
// within delivery reach of the address, nearest first; the hearts belong to the signed-in customer and are
// emptied when another one signs in.
#pragma once

#include "app/models/area_info.h"
#include "app/models/business.h"
#include "app/models/category.h"
#include "app/models/shipping_address.h"
#include "app/modules/base/double_back_press.h"
#include "data/remote/v1/business/business_api.h"
#include "framework/clock.h"
#include "framework/controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/subscription.h"

#include <QtCore/QDateTime>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class StorefrontSource;

struct RestaurantCardData {
    Business business;
    AreaInfo area;
    bool deliverable = false;
    std::optional<int64_t> deliveryMinutes; // none when the restaurant gives no estimate
    QString statusId;                       // "01" open, "02" closed, …
    // "Temporarily Closed"; for a closed restaurant that opens within two days, when it opens
    // ("Opening in 3 hours"); else the status's own word.
    QString statusLabel;
    bool isOpen = false;   // open, and not temporarily closed
    bool isClosed = false; // closed, or temporarily closed (about to close is neither)
    QString offerText;     // "Up to 20% OFF"; empty without an offer
    QString deliveryText; // "30-40 Minutes · Rs. 150"
    // The two halves of it, as the cards with a cover show them beside their icons.
    // "30-40 Minutes"; without an estimate " Minutes"; a unit it does not know reads as minutes.
    QString deliveryTimeText;
    QString deliveryChargeText; // "Rs. 150"
    QString ratingText;   // "4.5"; "0.0" for a restaurant nobody rated yet
    QString logoUrl;      // empty: no picture (also for a restaurant not yet approved)
    QString coverUrl;
};

class MorvessaSfrRestaurantsListingMobController : public fw::Controller {
public:
    explicit MorvessaSfrRestaurantsListingMobController(std::shared_ptr<StorefrontSource> source);
    ~MorvessaSfrRestaurantsListingMobController() override;

    fw::Rx<QString> city;
    fw::Rx<std::vector<RestaurantCardData>> restaurants;
    fw::Rx<bool> isLoading{false};
    fw::Rx<QString> loadError;
    fw::Rx<QSet<QString>> favouriteBusinessIds;
    ShippingAddress address = ShippingAddress::empty();
    // The phone's restaurant list leaves out a restaurant that is closed and does not open again
    // within two days; one that opens sooner stays, labelled with when it opens.
    bool leavesOutLongClosed = false;
    // The phone's list asks once more for a page that failed or gave no answer within
    // kPageLimit; a page read that way is the last (no further page is asked for).
    bool triesThePageOnceMore = false;
    static constexpr fw::Millis kPageLimit{45000};
    // The phone list's system back: the first press warns, a second within two seconds leaves.
    bool handleDoubleBackPress() { return m_backPress.press(); }
    static bool closedForLong(const Business& business, const QDateTime& now);

    // The city's first page of restaurants; the list so far is replaced when it answers.
    QCoro::Task<void> load(QString cityName, ShippingAddress deliverTo);
    // The next page, when the back end has more and no load runs; its restaurants join the list
    // (a restaurant already listed keeps its place and takes the newer record).
    QCoro::Task<void> loadMore();
    fw::Rx<bool> hasMore{false};
    fw::Rx<bool> isLoadingMore{false};
    int64_t nextOffset = 0;
    // The search over the loaded restaurants (name, type, description, sub-category names), 250 ms
    // after the last key.
    static constexpr fw::Millis kSearchDelay{250};
    fw::Rx<QString> searchText;
    void filterList(const QString& text);
    static bool matchesSearch(const Business& business, const QString& query);
    void refreshStatuses();
    // A card's opening state at `now`: its status, the badge's word and its colour flags.
    static void statusOf(RestaurantCardData& card, const QDateTime& now);
    QCoro::Task<void> loadFavourites();
    // The hearts read again, as a page that changed them is left (the favourites page).
    QCoro::Task<void> refreshFavourites() { return loadFavourites(); }
    // After a customer signed in over the list: their saved address when none is chosen (else
    // the chosen one's list again), then their hearts.
    QCoro::Task<void> reloadForSignedIn();
    // Pull to refresh: the first page of the chosen city's restaurants again, then the hearts.
    QCoro::Task<void> refreshList();
    QCoro::Task<void> toggleFavourite(QString businessId);
    // Hands the restaurant to its menu: the shared delivery context and a fresh order in progress.
    void chooseRestaurant(const RestaurantCardData& card);
    // Opens a page over the list (a menu, the favourites); once it is left, reads the restaurants
    // (whether each takes orders now) and the hearts again.
    QCoro::Task<void> openAndRefreshHearts(QString path);

    // ---- pictures fetched ahead of the cards ----
    // After each change of the list shown, the first cards' covers and logos, after the frame, at
    // the sizes the cards draw them.
    static constexpr size_t kPrefetchedCards = 8;

    // ---- the shared delivery address ----
    // Once the address changes elsewhere (checkout, the delivery details) and stays for this long,
    // the restaurants already read are measured again for it; nothing is asked of the back end.
    static constexpr fw::Millis kAddressQuiet{350};
    void followSharedAddress();
    // The restaurants already read, measured for `address`: their areas, reach and order.
    QCoro::Task<void> setupAllBusinesses();

    // ---- category tabs and the filter sheet ----
    // The tabs: "All" first, then the categories the loaded restaurants carry (available ones,
    // each once, by show order); none found gives every known category in its own order.
    fw::Rx<std::vector<Category>> categories;
    fw::Rx<int> selectedCategoryIndex{0};
    // The option ids of the last applied filter choices, and the badge's number.
    QStringList appliedOptionIds;
    QStringList appliedCategoryIds;
    fw::Rx<int> activeFilterCount{0};
    // Moves whenever the list shown changes without a new load (tab, filters).
    fw::Rx<int64_t> listRevision{0};
    static std::vector<Category> categoryTabs(const std::vector<Business>& businesses, const std::vector<Category>& known);
    void setKnownCategories(std::vector<Category> known);
    // The restaurant categories of the configuration.
    QCoro::Task<void> loadCategories();
    // A tab tap: the tab's restaurants, and the applied filters no longer narrow the list (the
    // badge and the sheet keep them until the next apply).
    void handleClick(int index);
    void applyBusinessFilters(const QStringList& optionIds, const QStringList& categoryIds);
    // The list shown: the selected tab's restaurants under the filters in force.
    std::vector<RestaurantCardData> visibleCards() const;

    // ---- the delivery address chooser ----
    static constexpr double kDefaultLatitude = 33.7022;
    static constexpr double kDefaultLongitude = 73.0712;
    static constexpr size_t kOtherAddresses = 5;
    struct AddressChoice {
        ShippingAddress shown; // the address on the chooser's map card
        double latitude = kDefaultLatitude;
        double longitude = kDefaultLongitude;
        std::vector<ShippingAddress> others; // saved addresses that are not the current one, at most five
    };
    // The same address: equal ids, equal coordinate texts, or equal trimmed address texts.
    static bool addressMatchesSelected(const ShippingAddress& a, const ShippingAddress& b);
    static AddressChoice addressChoice(const ShippingAddress& current, const std::vector<ShippingAddress>& saved);
    // True while the chooser is asked for or open: a second request meanwhile does nothing.
    bool isAddressDialogOpen = false;
    // The chosen address becomes the shared one and the list is loaded for its city.
    void onAddressSelected(const ShippingAddress& chosen);
    // Without a chosen address that has a city, the customer's saved addresses are read and the
    // first usable one is taken, so the list is never left empty for want of an address.
    QCoro::Task<void> loadForSavedAddress();
    // "Add New Address" and a saved address's edit: the delivery details editor on a new address
    // (the current point's city and coordinates) or on that address; the saved address becomes
    // the list's and the shared one. Leaving the editor changes nothing.
    static ShippingAddress newAddressFrom(const ShippingAddress& current, const QString& ownerId, const QString& newId);
    void onAddressSaved(const ShippingAddress& saved);

    // Minutes of an estimate ("30-40" minutes 35, "1-2" hours 90); none for an empty estimate.
    static std::optional<int64_t> minutesOf(const AreaInfo& area);
    // The address line of the list's header: the address as stored once it has both its text and
    // its point, else the invitation to set one.
    static QString addressDisplayText(const ShippingAddress& address);
    // The list's two highlight strips, in list order: the restaurants marked popular, and those
    // marked as top brands. A search or a filter does not narrow them.
    std::vector<RestaurantCardData> popularCards() const;
    std::vector<RestaurantCardData> topBrandCards() const;
    // A card's delivery line: the estimate in its own unit and the charge ("30-40 Minutes · Rs. 150").
    static QString deliveryTimeTextOf(const AreaInfo& area);
    static QString deliveryTextOf(const AreaInfo& area);
    // A card's rating, logo and cover: the rating with one decimal (0 without voters), and the
    // pictures of an approved restaurant only.
    static void fillLooks(RestaurantCardData& card);

    // The list under the filter sidebar's option ids ("ID_SORT_QUICK_DELIVERY",
    // "ID_DELIVERY_TIME_30MINUTES", "ID_RATING_4POINT5PLUS", …), each a narrowing and an order,
    // applied in one fixed order with the rating as stored; a restaurant without a delivery
    // estimate counts 0 minutes, and free delivery stays (first by charge). The loaded list
    // itself is kept.
    std::vector<RestaurantCardData> filtered(const QStringList& optionIds) const;
    std::vector<RestaurantCardData> filtered(std::vector<RestaurantCardData> from, const QStringList& optionIds) const;
    static std::vector<RestaurantCardData> applyFilters(std::vector<RestaurantCardData> cards, const QStringList& optionIds);

protected:
    void onReady() override;
    void onClose() override;

private:
    // The chosen city's restaurants again (with none chosen: the saved address's when asked,
    // else nothing), then the hearts.
    QCoro::Task<void> reloadThenHearts(bool savedAddressWhenNoCity);
    std::shared_ptr<StorefrontSource> m_source;
    fw::RequestGuard m_loadGuard{this};
    fw::RequestGuard m_favouritesGuard{this};
    QString m_favouritesOwner;
    fw::Timer m_statusTimer;
    fw::Timer m_searchTimer;
    fw::Subscription m_addressWorker;
    fw::RequestGuard m_distanceGuard{this};
    uint64_t m_loads = 0; // first pages and further pages started
    // The list shown changed: the view reads it again and its first pictures are fetched ahead.
    void listChanged();
    // A page taken: the restaurants read so far stored for the session.
    void storeLoaded(const NearbyBusinessesPage& page) const;
    void prefetchFirstCards() const;
    // The areas the cards were measured with, kept for the pages that show a restaurant without
    // measuring again (the favourites, the menu).
    void saveDeliveryAreas(const std::vector<RestaurantCardData>& cards) const;
    // The choices in force from now: the remembered ids, the badge's number and the list.
    void takeFilters(const QStringList& optionIds, const QStringList& categoryIds);
    DoubleBackPress m_backPress;
    QString m_appliedSearch;
    // The cards of a page, each restaurant's area judged for the address; none when the load
    // stopped being current meanwhile.
    QCoro::Task<std::optional<std::vector<RestaurantCardData>>>
    cardsOf(std::vector<Business> businesses, ShippingAddress deliverTo, fw::RequestGuard::Ticket ticket);
    struct CardsPage {
        NearbyBusinessesPage page;
        std::vector<Business> all; // every restaurant loaded so far, this page joined in
        std::vector<RestaurantCardData> cards;
    };
    std::vector<Business> m_loaded;
    // One page of the city's restaurants from `offset` as cards for `deliverTo`. Empty when a newer
    // load superseded it, or when the page failed: the failure is said and `busy` put down, and
    // the list shown stays what it was.
    QCoro::Task<std::optional<CardsPage>> fetchCards(QString cityName, int64_t offset, ShippingAddress deliverTo,
                                                     fw::RequestGuard::Ticket ticket, fw::Rx<bool>& busy);
    // The loaded restaurants this list shows at all, before tabs, filters and search.
    std::vector<RestaurantCardData> listedCards() const;
    std::vector<Category> m_knownCategories;
    bool m_filtersInForce = false;
};
