// PointOfSaleSelectItemsListingWebController: the one controller of the desktop point of sale
// ("/pos/items"). It extends the shared catalogue controller and carries the checkout, the loyalty
// and the receipt-printing parts of the point-of-sale core; the order in progress itself lives in
// the process-wide order holder (OfflineOrderUtilTest), never in a copy here.
//
// One instance per visit of the route. Every view of the screen reads and changes the sale
// through it; the dialogs it opens go through the PosScreenDialogs port so its rules run in tests
// without a window.
#pragma once

#include "app/models/customer_info.h"
#include "app/models/restaurant_table.h"
#include "app/models/shipping_address.h"
#include "app/modules/pos/item_listings/controllers/pos_screen_ports.h"
#include "app/modules/pos/shared/controllers/point_of_sale_select_items_listing_base_controller.h"
#include "app/modules/pos/shared/controllers/pos_catalog_drag_drop.h"
#include "app/modules/pos/shared/controllers/pos_checkout_base_controller.h"
#include "app/modules/pos/shared/controllers/pos_loyalty_mixin.h"
#include "app/modules/pos/shared/controllers/pos_thermal_print_mixin.h"
#include "app/core/navigation/refreshable.h"
#include "app/core/utils/pos_cart_calculations.h"
#include "framework/form_field.h"
#include "framework/rx.h"

#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PosCatalogueSource;
class PosLoyaltySource;
class PosSplitBillSheets;
class PrintDataUtil;

// The screen's ports, handed in by its binding.
struct PosScreenPorts {
    std::shared_ptr<PosCatalogueSource> catalogue;
    std::shared_ptr<PosScreenDialogs> dialogs;
    std::shared_ptr<PosHeldOrdersStore> holds;
    std::shared_ptr<PosLoyaltySource> loyalty;
    std::shared_ptr<PosSplitBillSheets> splitSheets;
    std::shared_ptr<PrintDataUtil> printer; // null while printing is not started
    // The signed-in user's task rights and a task's refusal text; the session's default business
    // is asked when not given.
    std::function<bool(const QString& task)> hasTaskPermission;
    std::function<QString(const QString& task)> taskRefusalText;
};

class PointOfSaleSelectItemsListingWebController : public PointOfSaleSelectItemsListingBaseController,
                                                   public PosCheckoutHost,
                                                   public PosLoyaltyHost,
                                                   public PosThermalPrintHost,
                                                   public Refreshable {
public:
    static inline const QString kGrid = QStringLiteral("GRID");
    static inline const QString kList = QStringLiteral("LIST");
    static inline const QString kSelectProducts = QStringLiteral("Please select products and then proceed");
    static inline const QString kOperationNotAllowed = QStringLiteral("Operation not allowed");
    // Opens the booking of a reservable product for a guest of the default business; without a
    // business there is no one to book with, and the tap does nothing.
    QCoro::Task<> bookReservation(Product product);
    static inline const QString kHoldFailed = QStringLiteral("Error saving hold order. Please try again.");

    // The controller and its self reference (the product pop-up holds the catalogue it edits).
    static std::shared_ptr<PointOfSaleSelectItemsListingWebController> create(PosScreenPorts ports,
                                                                              PosCatalogueRouteArguments arguments = {});
    ~PointOfSaleSelectItemsListingWebController() override;

    PosCheckoutBaseController& checkout() { return *m_checkout; }
    PosLoyaltyMixin& loyalty() { return *m_loyalty; }
    PosThermalPrintMixin& printing() { return *m_printing; }
    PosScreenDialogs& dialogs() { return *m_ports.dialogs; }

    // ---- screen state ----
    fw::Rx<QString> subTotalText;
    fw::Rx<QString> totalText;
    fw::Rx<QString> taxAmountText;
    fw::Rx<QString> taxLabel;
    fw::Rx<QString> discountText;
    fw::Rx<QString> deliveryChargesText;
    fw::Rx<QString> serviceChargeText;
    fw::Rx<bool> showServiceChargeRow{false};
    fw::Rx<QString> serviceChargeLabel{QStringLiteral("Service Charge")};
    fw::Rx<QString> displayMode{kList};
    bool isTaxAppliedOnProducts = true;
    bool discountFieldsReady = false;
    bool defaultWalkInSynced = false;
    fw::Rx<ShippingAddress> selectedAddress;
    fw::Rx<CustomerInfo> selectedCustomer;
    fw::Rx<RestaurantTable> selectedTable;
    fw::FormField specialInstructionController;
    fw::FormField referenceController;
    // 1 no discount, 2 percentage, 3 fixed amount, 4 promo code.
    fw::Rx<int> selectedDiscountOption{1};
    // Whether the held-orders panel is open.
    fw::Rx<bool> heldOrdersOverlayOpen{false};
    // The held orders the panel lists (highest number first) and its search, while it is open.
    fw::Rx<std::vector<Order>> heldOrders;
    fw::Rx<bool> heldOrdersLoading{false};
    fw::FormField heldOrdersSearch;
    std::vector<Order> filteredHeldOrders() const;

    // ---- start-up, resume and tear-down ----
    QCoro::Task<> startUp(bool fetchArg = true, bool forceCatalogFullSync = false);
    QCoro::Task<> reloadOrderData(Order order);
    // The sale this cashier left at the till for another screen (Orders, Settings), to carry on
    // with when the till opens again; nothing when there is none, or it is another user's or
    // business's.
    std::optional<PosCatalogueRouteArguments> saleLeftInProgress() const;
    QCoro::Task<> forceSyncPosCatalog();
    // The till's menu entry chosen again while it is shown: the catalogue is read again, and the
    // sale in the cart, its number and its choices stay as they are (starting the screen again
    // would clear the sale and take a new order number).
    QCoro::Task<void> refreshScreen() override;
    void setDefault();
    void setValues();
    void setUpReceiver();
    void setUpSpecialInstruction();
    void setUpOrderCalculations() override;
    QString getReferenceText() const;
    bool isAnyItemSelected() const;
    int64_t posPrintableItemsExtraCount() const override;
    void handleChangeDisplayMode();

    // ---- cart editing ----
    // A tap on a catalogue row: a reservable product is refused, any other opens the pop-up.
    QCoro::Task<> handleItemClick(PosCatalogueRowPtr row);
    // The add button of a tile or list row: a simple product gains one unit, any other opens
    // the pop-up.
    QCoro::Task<> handlePlusClick(PosCatalogueRowPtr row);
    void handlePillPlusClick(const QString& lineId);
    void handleMinusClick(const QString& lineId);
    // Removes a line; with `confirm`, only after the cashier agreed.
    QCoro::Task<> handleDeleteClick(QString lineId, bool confirm);
    void handlePlusClickRightPanel(const QString& lineId);
    void handleMinusClickRightPanel(const QString& lineId);
    // Drag and drop from the catalogue onto the order panel, switched per user.
    PosCatalogDragDrop& dragDrop() { return *m_dragDrop; }
    void setDragDropEnabled(bool enabled);
    // The product pop-up over `items`; `cartItemForEdit` is the line being edited.
    QCoro::Task<> showMultipleProductsOnPopup(std::vector<Product> items, std::optional<Product> cartItemForEdit = std::nullopt);
    int64_t getOriginalQuantityFromOrderBeforeModification(const QString& lineId) const;
    // The order's product lines rebuilt one to one from the sale's lines, each with its options;
    // lines the cashier emptied are dropped, deals without a quantity are dropped.
    void restoreProductsAndRemoveUnselectedFromDeal();
    static bool isReservable(const Product& product);

    // ---- checkout ----
    QCoro::Task<> handleCheckoutClicked();
    QCoro::Task<> selectStaff(QString picker);
    void syncReceiverFromPosUiBeforeV1Place();
    // The next sale.
    QCoro::Task<> refreshPosAfterOrderSuccess();

    // ---- held orders ----
    // `failedText`: the toast of a store that failed without a message of its own (kHoldFailed
    // when empty; the phone's checkout says it in its own words).
    QCoro::Task<> handleOnHoldClick(QString failedText = {});
    void showHoldOrdersPopup();
    QCoro::Task<> loadHeldOrders();
    void closeHeldOrdersOverlay();
    // Resumes a held order picked in the panel: asks first when the sale holds anything.
    QCoro::Task<> resumeHeldOrder(Order held);

    // ---- catalogue display ----
    // Selects a category: pending searches are dropped, its products listed (and searched again
    // when the product search holds text).
    void onSubCategoryClick(const QString& id);
    // ---- end catalogue display ----

    // ---- order panel ----
    static inline const QString kDiscountFieldPrefix = QStringLiteral("PointOfSaleSelectItemsListingWebView");
    static inline const QString kWalkInDeliveryText =
        QStringLiteral("Delivery is not available for walk-in / counter customers.");
    static inline const QString kPhoneNotLinkedText = QStringLiteral(
        "This phone is not linked to a directory account. Select a customer from the list or create one in Customers.");
    static inline const QString kNotDeliverableText = QStringLiteral("The restaurant does not deliver to selected address");

    // The order holder the panel shows.
    OfflineOrderUtilTest& orderHolder() const { return sale(); }

    // Summary.
    fw::Rx<bool> serviceChargeWaived{false};
    fw::Rx<bool> showServiceChargeWaiveButton{false};
    void updateCartUI(const Order& order, int64_t taxAmount);
    bool canWaiveServiceCharge() const;
    void toggleServiceChargeWaived();
    // The line's edit button: the product pop-up over the catalogue products the line was sold as.
    QCoro::Task<> editCartLine(QString lineId);

    // Discounts. The fields belong to this screen: a discount typed for one sale never shows up
    // in the next cashier's.
    fw::FormField etPercentage;
    fw::FormField etFixedDiscount;
    fw::FormField etPromoCode;
    void ensurePosWebDiscountInputFields();
    void keepResumedDiscountInFields();
    void setUpDiscounts();
    void onDiscountButtonSelection(int option);
    void clearDiscountFields();
    // The promo field's own edits drop an applied promo.
    void onPromoCodeTyped();
    void clearPromoCodeIfExists(bool clearPromoField = true);
    QCoro::Task<> selectPromoPromList();
    QCoro::Task<> applyPromoCode();
    void displayErrorAndReset(const QString& message);
    // False (after a toast) when a promo limited to products covers no line of the sale.
    bool applyPromoToCurrentOrder(const PromoCode& promo);

    // Order type, table, customer and address.
    void setUpOrderTypeAndAddress();
    void onOrderTypeTapped(const QString& code);
    bool canSelectDeliveryForCurrentCustomer();
    void onOrderTypeChanged();
    // A dine-in order that comes back to the screen (a held order resumed) shows the table it is
    // bound to, so checkout keeps it; the table's own record is read afterwards.
    void restoreTableFromOrder();
    QCoro::Task<> readBoundTable(QString tableId);
    QCoro::Task<> selectRestaurantTable();
    QCoro::Task<> selectCustomer();
    void checkBusinessOrUserAgainstSelectedNumber();
    QCoro::Task<> onSelectShippingAddressClickedMorvessa();

    // Payment.
    fw::Rx<QString> selectedPaymentMethod;
    void setUpPaymentMethod();
    void onPaymentMethodChange();
    void choosePaymentMethod(const QString& method);
    void setUpPaymentType();
    void onPaymentTypeChanged();

private:
    void clearPromoMarks();
    // Empties the percentage, fixed and promo code fields; the promo field's emptying is not a
    // code typed by the cashier.
    void clearDiscountTexts();
    QString promoCartStamp() const;
    void refuseTask(const QString& taskId) const;
    uint64_t m_promoGeneration = 0;
    bool m_settingPromoText = false;

public:
    // The discount fields and the service-charge rule the totals are worked out with.
    PosCartCalculations::DiscountFields orderPanelDiscountFields() const;
    PosCartCalculations::ServiceChargeRule orderPanelServiceCharge() const;
    // A new sale: the typed discounts, the waiver and the payment method start empty.
    void resetOrderPanel();
    // ---- end order panel ----

    // ---- PosCheckoutHost ----
    Order& currentOrder() override;
    const Order& orderBeforeModification() const override;
    const User& signedInUser() const override;
    QString defaultBusinessId() const override;
    bool hasTaskPermission(const QString& taskId) const override;
    QString taskRefusalText(const QString& taskId) const override;
    QString specialInstructionText() const override;
    QString referenceText() const override;
    QString tableCheckMessage(const Order& order, bool tableMandatory) const override;
    PosSettings posSettings() const override;
    bool creditBookEnabled() const override;
    QCoro::Task<std::optional<QString>> chooseStatus(std::vector<OrderStatusEntry> entries) override;
    void prepareOrderForPlacement() override;
    QString firstCartBlockMessage(const Order& order) const override;
    void showCartValidationFailure(const PosCartValidation& validation) override;
    QCoro::Task<std::optional<QString>> deleteHeldCopy(QString holdId) override;

    // ---- PosLoyaltyHost ----
    Order& loyaltyOrder() override;
    QString loyaltyBusinessId() const override;
    bool loyaltyProgramEnabled() const override;
    int64_t loyaltyPointsHeldBySale(const QString& customerId) const override;

    // ---- PosThermalPrintHost ----
    Order& posCurrentOrder() override;
    void preparePosOrderForThermalPrint() override;

protected:
    PointOfSaleSelectItemsListingWebController(PosScreenPorts ports, PosCatalogueRouteArguments arguments);
    // A screen made on this controller (the phone's) is held by its own shared pointer, which
    // the product pop-up keeps while it is open.
    void adoptSelf(const std::shared_ptr<PointOfSaleSelectItemsListingWebController>& self) { m_self = self; }
    // What follows a placed sale: the success toast and a new sale on a freshly synced catalogue.
    virtual void afterOrderPlaced() { navigateToDashboard(); }
    // Once a hold is saved, before the next sale starts (the phone leaves its checkout then).
    virtual void afterHoldSaved() {}
    // The booking itself: in pop-ups over the till here; the phone opens the booking's route.
    virtual QCoro::Task<> openReservationBooking(Product product, Business business);
    // The walk-in customer for the sale: taken as the screen starts (unless walkInAtStart() says
    // otherwise) and again once the catalogue has loaded (walkInAfterCatalogue()).
    virtual bool walkInAtStart() const { return true; }
    virtual QCoro::Task<> walkInAfterCatalogue() { return syncDefaultPosWalkInAfterSetValues(); }
    // Puts the walk-in customer on a sale without a customer, shows the sale's customer as the
    // picked one and reads its loyalty.
    QCoro::Task<> syncDefaultPosWalkInAfterSetValues();
    void onInit() override;
    void onReady() override;
    void onClose() override;

private:
    class HostAdapter;
    PointOfSaleSelectItemsListingWebController(PosScreenPorts ports, PosCatalogueRouteArguments arguments,
                                               std::shared_ptr<HostAdapter> adapter);
    bool checkCanEditCart() const;
    bool refuseUnlessPermitted(const QString& taskId) const;
    void afterPosCatalogBootstrap(bool dataPrepared);
    void navigateToDashboard();
    // Reads the order-number preview again once the back end has answered about a sale kept on
    // this computer (placed or refused), when the sale in progress has no number of its own.
    void followKeptSales();
    void fillOrderFromPanel(bool forCheckout);
    QCoro::Task<bool> holdCurrentCopy();
    QCoro::Task<bool> storeCurrentOrderAsHold(QString failedText = {});
    std::vector<Product> popupItemsFor(const Product& product) const;
    // What a row opens when it is not added at once: the booking of a reservable product, else
    // the pop-up of the row's products.
    QCoro::Task<> openRow(PosCatalogueRowPtr row);
    bool refuseDecrease(const QString& lineId, int64_t current, const QString& message) const;
    void decreaseLine(const QString& lineId);
    void removeLine(const QString& lineId);

    PosScreenPorts m_ports;
    std::shared_ptr<HostAdapter> m_adapter;
    std::weak_ptr<PointOfSaleSelectItemsListingWebController> m_self;
    std::shared_ptr<PosCheckoutBaseController> m_checkout;
    std::unique_ptr<PosLoyaltyMixin> m_loyalty;
    std::unique_ptr<PosThermalPrintMixin> m_printing;
    std::unique_ptr<PosCatalogDragDrop> m_dragDrop;
    bool m_holdRunning = false;
    fw::SubscriptionBag m_keptSalesWatch;
    int m_keptSalesWaiting = 0;
};
