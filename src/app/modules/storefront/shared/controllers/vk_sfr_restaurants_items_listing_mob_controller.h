// The customer's menu of one restaurant: the order in progress made ready for the restaurant
// (sender, receiver, home delivery, cash, its tax settings and the delivery charge of the area in
// force), the menu loaded, the cards' quick add and remove, the product page for what needs a
// choice, and the restaurant's heart.
#pragma once

#include "app/models/area_info.h"
#include "app/models/shipping_address.h"
#include "app/modules/storefront/shared/controllers/shop_from_restaurant_base_controller.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <functional>
#include <map>

class VkSfrRestaurantsItemsListingMobController : public ShopFromRestaurantBaseController {
public:
    VkSfrRestaurantsItemsListingMobController(std::shared_ptr<StorefrontSource> source, Business business, AreaInfo area);

    Business business;
    fw::Rx<AreaInfo> selectedAreaInfo;
    fw::Rx<QString> distanceText;
    fw::Rx<QSet<QString>> favouriteBusinessIds;
    // Moves on every cart change, so that cards redraw their counts.
    fw::Rx<int64_t> cartRevision{0};

    // The order set-up, the menu (All, its first groups at once) and the favourites.
    QCoro::Task<void> start();
    // The storefront's shared delivery address, followed while the menu is open: once a burst of
    // changes has settled (350 ms), the last address's delivery area, charge and distance are
    // this menu's and the order's.
    static constexpr fw::Millis kAddressSettleDelay{350};
    void followSharedAddress();
    QCoro::Task<void> applyShippingAddress(ShippingAddress address);
    // The header's distance text for an address: the restaurant's standard area, else the name
    // of the distance area that covers the address; nothing when the address has no point.
    static QCoro::Task<std::optional<QString>> distanceTextFor(Business business, ShippingAddress address);
    void proceedWithBusinessAndProductSetup();
    // A restaurant with standard delivery charges: its first delivery area becomes the area in
    // force here and in the shared delivery context.
    void applyStandardDeliveryContextIfNeeded();
    // After the menu has loaded: its reply's record of this restaurant replaces the one the list
    // handed over, for the header, the order and the shared delivery context.
    void takeFreshRecord();

    // What the menu's header says of the restaurant, from its record, its hours at `now` and
    // the delivery area in force.
    struct HeaderFacts {
        QString statusText;   // "Open", "Temporarily Closed", the next opening while closed, …
        bool open = false;    // the open mark of the badge
        bool closed = false;  // the closed mark of the badge
        QString minOrderText; // the minimum order with its currency, or the line saying there is none
        QString deliveryTimeText;
        QString deliveryChargeText;
        int stars = 0; // filled stars, 0 to 5
        int64_t voters = 0;
    };
    HeaderFacts headerFacts(const QDateTime& now) const;

    enum class Plus { added, openDetail, refused };
    // "+" on a card: a product without choices goes on its quick line; one that needs a choice
    // opens its page (the caller awaits showMultipleProductsOnPopup).
    Plus handlePlusClick(const Product& product);
    void handleMinusClick(const Product& product);
    // "+" in the open pill: one more, and the pill stays open two seconds more.
    void handlePillPlusClick(const Product& product);
    // What a press on a card's "+" or the pill's "+" does: handlePlusClick (and the product's
    // page when it needs a choice) or handlePillPlusClick.
    QCoro::Task<void> pressPlus(Product product, std::vector<Product> entry);
    QCoro::Task<void> pressPillPlus(Product product);

    // The quantity pill of a card: open for two seconds after each use, then folded back into the
    // count circle. Timers run on fw::Clock.
    static constexpr fw::Millis kPillOpenFor{2000};
    fw::Rx<QHash<QString, bool>> pillVisibleById;
    bool isPillShown(const QString& id) const { return pillVisibleById.value().value(id, false); }
    void showPill(const QString& id);
    void hidePill(const QString& id);
    void cancelPillTimer(const QString& id);

    // A reservable product (a reservation deal, or one with reservation rules) is booked, not
    // put in the cart.
    static bool isReservable(const Product& product);
    // Booking is open from 00:01 local time on the day `advanceBookingDays` before the
    // reservation date (that day itself below 1); a product without a readable date is open.
    static bool isReservationBookingStarted(const Product& product, const QDateTime& now);
    // "Book Now": the reservation page when booking is open, else the reason.
    QCoro::Task<void> bookReservation(Product product);

    // The first product pictures of the groups in display order (distinct, at most 16), loaded
    // into the image cache ahead of the cards, 12 ms apart, small (240 by 240).
    static constexpr int kPrefetchImages = 16;
    static constexpr fw::Millis kPrefetchGap{12};
    static constexpr int kPrefetchSide = 240;
    std::vector<QString> prefetchImageAddresses() const;
    void prefetchTopProductImages();
    // Loads one picture ahead (the image cache unless a test puts its own).
    std::function<void(const QString&)> prefetchImage;
    int64_t getItemCartCount(const Product& product) const;
    // The catalogue entry (the variations of one base) that holds the product.
    std::vector<Product> entryOf(const Product& product) const;
    QCoro::Task<void> showMultipleProductsOnPopup(std::vector<Product> entry);
    QCoro::Task<void> navigateToCheckout();

    bool isFavourite() const { return favouriteBusinessIds.value().contains(business.id); }
    QCoro::Task<void> loadFavourites();
    QCoro::Task<void> toggleFavourite();
    // "Open in Map": directions to the restaurant's point; a point that does not read as one is
    // refused with a message.
    void openInMapClick();

protected:
    void onReady() override;
    void onClose() override;
    // Moves `cartRevision` and the cart's texts after a change of the cart.
    void cartChanged();
    // The page where the customer makes the choices of `entry` (the large storefront shows it
    // in its own pop-up).
    virtual QCoro::Task<void> openProductChoice(std::vector<Product> entry);

private:
    fw::RequestGuard m_favouritesGuard{this};
    fw::RequestGuard m_addressGuard{this};
    fw::Subscription m_addressWorker;
    std::map<QString, fw::Timer> m_pillTimers;
    std::vector<fw::Timer> m_prefetchTimers;
};
