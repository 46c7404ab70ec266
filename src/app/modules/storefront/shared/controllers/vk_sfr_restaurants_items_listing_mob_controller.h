// The customer's menu of one restaurant: the order in progress made ready for the restaurant
// (sender, receiver, home delivery, cash, its tax settings and the delivery charge of the area in
// force), the menu loaded, the cards' quick add and remove, the product page for what needs a
// choice, and the restaurant's heart.
#pragma once

#include "app/models/area_info.h"
#include "app/modules/storefront/shared/controllers/shop_from_restaurant_base_controller.h"

#include <QtCore/QSet>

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
    void proceedWithBusinessAndProductSetup();

    enum class Plus { added, openDetail, refused };
    // "+" on a card: a product without choices goes on its quick line; one that needs a choice
    // opens its page (the caller awaits showMultipleProductsOnPopup).
    Plus handlePlusClick(const Product& product);
    void handleMinusClick(const Product& product);
    int64_t getItemCartCount(const Product& product) const;
    // The catalogue entry (the variations of one base) that holds the product.
    std::vector<Product> entryOf(const Product& product) const;
    QCoro::Task<void> showMultipleProductsOnPopup(std::vector<Product> entry);
    QCoro::Task<void> navigateToCheckout();

    bool isFavourite() const { return favouriteBusinessIds.value().contains(business.id); }
    QCoro::Task<void> loadFavourites();
    QCoro::Task<void> toggleFavourite();

protected:
    void onReady() override;

private:
    void cartChanged();
    fw::RequestGuard m_favouritesGuard{this};
};
