// The large-window storefront of one restaurant: the menu on the left (the phone menu's own
// loading, tabs, search, cards, quick add and quantity pill) and, beside it, the cart with its
// lines, the estimated delivery, the order summary, the voucher and the way on to the checkout.
// There is one cart and one pricing: every line and total is the holder's, changed and worked out
// by StorefrontCart. The product page, the booking pages, the checkout, the voucher screen and the
// restaurant's panels open as pop-ups over the screen through SfrStorefrontPopups.
#pragma once

#include "app/core/utils/storefront_cart_rules.h"
#include "app/models/promo_code.h"
#include "app/models/shipping_address.h"
#include "app/modules/storefront/shared/controllers/storefront_cart_steps.h"
#include "app/modules/storefront/shared/controllers/vk_sfr_restaurants_items_listing_mob_controller.h"
#include "framework/subscription.h"

#include <QtCore/QSet>

#include <functional>
#include <memory>
#include <optional>

class StorefrontSignIn;

// What the storefront opens over itself. The program's pop-ups come from the large-window views;
// tests put their own.
class SfrStorefrontPopups {
public:
    virtual ~SfrStorefrontPopups() = default;
    // The product page for `candidates` (a product or its variations), editing `cartItemForEdit`
    // when given; completes when it has closed (the page writes the cart itself).
    virtual QCoro::Task<void> productChoice(std::vector<Product> candidates, std::optional<Product> cartItemForEdit) = 0;
    // The booking pages of a reservable product for the signed-in customer, stacked.
    virtual QCoro::Task<void> reservation(Product product, Business business) = 0;
    // The checkout of the order in progress; completes when it has closed.
    virtual QCoro::Task<void> checkout() = 0;
    // The restaurant's public vouchers; the one chosen, or none.
    virtual QCoro::Task<std::optional<PromoCode>> voucher(QString businessId, int64_t productsTotal) = 0;
    // A question with its confirming button; true when confirmed.
    virtual QCoro::Task<bool> confirm(QString title, QString message, QString confirmText) = 0;
    // An error under its title with an OK button that only closes it; completes when it has closed.
    virtual QCoro::Task<void> error(QString title, QString message) = 0;
    virtual QCoro::Task<void> moreInfo(Business business) = 0;
    virtual QCoro::Task<void> reviews(Business business) = 0;
    // The place picker at a point: the picked place as an address, or none.
    virtual QCoro::Task<std::optional<ShippingAddress>> pickPlace(double latitude, double longitude, ShippingAddress current) = 0;
    // "… is a little too far from selected location": true when "Browse other restaurants" was
    // pressed.
    virtual QCoro::Task<bool> browseOther(QString businessName) = 0;
};

class SfrItemsListingWebController : public VkSfrRestaurantsItemsListingMobController {
public:
    static constexpr fw::Millis kLeftPanelSyncDelay{300};
    static constexpr fw::Millis kAddressSettleDelay{350};
    static constexpr fw::Millis kSummaryHighlightFor{3000};

    SfrItemsListingWebController(std::shared_ptr<StorefrontSource> source, Business business, AreaInfo area,
                                 std::shared_ptr<SfrStorefrontPopups> popups, std::shared_ptr<StorefrontSignIn> signIn);
    ~SfrItemsListingWebController() override;

    // The cart panel.
    fw::Rx<std::vector<Product>> cartLines;
    fw::Rx<QString> deliveryTimeText;
    storefront_cart_steps::SummaryTexts summary;
    fw::Rx<bool> isPromoApplied{false};
    fw::Rx<bool> isClearingPromo{false};
    fw::Rx<int64_t> promoDiscount{0};
    fw::Rx<bool> isSummaryHighlighted{false};
    fw::Rx<bool> isCheckoutOpen{false};
    // False once the chosen address lies outside every delivery area of the restaurant.
    fw::Rx<bool> isDeliverable{true};
    fw::Rx<std::vector<Product>> popularItems;
    // The restaurant's categories over its name ("Burgers . Pizza").
    fw::Rx<QString> categoryNamesTagLine;
    // The address the storefront delivers to, as its top bar shows it.
    fw::Rx<ShippingAddress> shippingAddress{ShippingAddress::empty()};

    // "Standard (30 Minutes)" for an area with a time; empty without one.
    static QString deliveryTimeTextFor(const AreaInfo& area);
    // The latitude held to -90..90 and the longitude wrapped into -180..180.
    static std::pair<double, double> clampedPoint(double latitude, double longitude);
    // A cart line's choices, one a line: " × 2 Cheese (Rs. 100)", "Free" for a free option,
    // then the special instructions and the if-not-available choice.
    static QString cartLineOptionsText(const Product& line);
    // Up to three of the restaurant's categories by id, joined with " . " (an id without a
    // category counts as an empty name).
    static QString getCategoryNamesString(const QHash<QString, QString>& categoryNames, const QStringList& categoryIds);

    // Tax, total and the summary's texts of the order in progress, and the panel's lines.
    void setUpOrderCalculations();
    void fetchPopularItems();

    // Cart-panel controls of one line.
    void handlePlusClickRightPanel(const QString& lineId);
    QCoro::Task<void> handleMinusClickRightPanel(QString lineId);
    QCoro::Task<bool> handleDeleteClickRightPanel(QString lineId);
    QCoro::Task<void> editCartLine(QString lineId);
    // What the edit of a cart line offers: the products of the chosen tab that are the line's
    // product or one of its sizes, or the line's product alone when the tab lists none.
    std::vector<Product> editCandidatesOf(const Product& line) const;
    // The "+" of a catalogue card: a product with option groups (optional ones too) or
    // variations opens its page before anything goes in; any other is added at once.
    QCoro::Task<void> pressCardPlus(Product product, std::vector<Product> entry);
    // The "+" of a popular item: one more without choices, or its page when it needs one.
    QCoro::Task<void> handlePopularItemPlusClick(Product product);
    // A card's tap or "+" on a product that needs a choice: its page, or its booking.
    QCoro::Task<void> showProductChoice(std::vector<Product> candidates, std::optional<Product> cartItemForEdit = {});
    // Ids whose catalogue cards wait for the cart panel's next synchronisation.
    const QSet<QString>& pendingSyncIds() const { return m_pendingSync; }
    void syncLeftPanelWithCart();

    // The voucher.
    QCoro::Task<void> applyPromoCode();
    bool applyPromoToCurrentOrder(const PromoCode& promo);
    void clearPromoCodeIfExists();
    // Takes off any voucher the cart carries and says why under "Error".
    QCoro::Task<void> displayErrorAndReset(QString message);
    void highlightSummaryForAWhile();

    // "Confirm payment and address": refused while empty, signed-out customers sign in first,
    // else the checkout over the screen, once at a time.
    QCoro::Task<void> proceedToCheckout();

    // The header.
    void openInMapClick();
    QCoro::Task<void> moreInfoClick();
    QCoro::Task<void> seeAllReviewClick();
    QCoro::Task<void> goToHomePageFromBreadcrumb();
    void handleLoginClick();
    void handleSignupClick();
    QCoro::Task<void> handleLocationSelectedFromPopup(std::optional<double> latitude, std::optional<double> longitude);
    QCoro::Task<void> loadBusinessData(ShippingAddress address);
    void onLoginOrSignUpProcessCompleted();

    // A new delivery address settled: its area, charge and time.
    QCoro::Task<void> applyShippingAddress(ShippingAddress address);

protected:
    void onReady() override;
    void onClose() override;
    QCoro::Task<void> openProductChoice(std::vector<Product> entry) override;

private:
    QCoro::Task<void> startStorefront();
    // The distance band of the restaurant for the chosen address, once the menu is in; started
    // on its own so a failure to measure (an unreadable position of the restaurant) touches no
    // other part of the header.
    QCoro::Task<void> showBusinessDistance();
    void applyStandardDeliveryContextIfNeeded();
    void addShippingAddressChangeListener();
    void cartPanelChanged(const QString& lineId);
    void updateShippingAddress();

    std::shared_ptr<SfrStorefrontPopups> m_popups;
    std::shared_ptr<StorefrontSignIn> m_signIn;
    fw::SubscriptionBag m_bag;
    fw::Subscription m_addressWorker;
    QSet<QString> m_pendingSync;
    fw::Timer m_syncTimer;
    fw::Timer m_highlightTimer;
    fw::RequestGuard m_addressGuard{this};
};
