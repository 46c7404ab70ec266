// PosCheckMobView: the phone's checkout of the sale ("/pos/step3"), one scrolling page: the
// customer (and the loyalty card), the order type with the delivery address or the dine-in
// table, the order number, the order summary with its discounts and promo codes, the payment
// method, the separate copy, the split bill, the advance payment, the guest order, the
// reference of a take-away and the special instructions; the receipt print actions under the app bar and Hold Order and Checkout
// at the foot. Leaving by its back arrow returns {"result": true} to the screen below. It works on the sale of the catalogue it
// was opened from, so the totals and the placement are the till's own; the page keeps nothing and redraws a part when what it
// shows changes.
//
// Object names: "posMobCheckout", "selectCustomerTile" or "selectedCustomerCard",
// "orderType_<type>", "deliveryAddressBlock" with "deliveryAddressEdit", "dineInTableTile",
// "orderNumberText", "posMobOrderSummary", "paymentMethod_<method>", "advancePaymentTile",
// "advanceAmountField", "guestOrderTile", "guestAmountField", "referenceField",
// "specialInstructionField", "posMobHoldOrder", "posMobCheckoutButton".
#pragma once

#include "framework/controller.h"
#include "framework/controller_view.h"
#include "framework/page_fwd.h"
#include "framework/subscription.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class CustomButtonNew;
class PosItemsListingMobController;
class PosMobSection;
class QVBoxLayout;

// PosCheckMobController: the checkout route's own part: leaving with {"result": true}, and the
// checkout and hold presses handed to the sale.
class PosCheckMobController : public fw::Controller {
public:
    PosCheckMobController(std::shared_ptr<PosItemsListingMobController> sale, std::function<void()> leave);

    PosItemsListingMobController& sale() const { return *m_sale; }
    const std::shared_ptr<PosItemsListingMobController>& saleShared() const { return m_sale; }
    QCoro::Task<> handleCheckoutClicked();
    QCoro::Task<> handleOnHoldClick();
    void handleBackClicked();

    // A hold the back end refused without saying why.
    static inline const QString kHoldFailed = QStringLiteral("Error saving order to hold");

private:
    std::shared_ptr<PosItemsListingMobController> m_sale;
    std::function<void()> m_leave;
};

class PosCheckMobView : public fw::ControllerView<PosCheckMobController> {
public:
    explicit PosCheckMobView(std::shared_ptr<PosCheckMobController> controller, QWidget* parent = nullptr);

    static void dependencies(const fw::RouteContext& ctx);
    static QWidget* page(const fw::RouteContext& ctx);

    // The name the page's fields are made under.
    static inline const QString kScreenTag = QStringLiteral("PosCheckMobView");

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildBody();
    void fillCustomer(QVBoxLayout* box);
    void fillOrderTypes(QVBoxLayout* box);
    void fillAddress(QVBoxLayout* box);
    void fillTable(QVBoxLayout* box);
    void fillSummaryHeading(QVBoxLayout* box);
    void fillPaymentMethods(QVBoxLayout* box);
    void fillSplitBill(QVBoxLayout* box);
    void fillAdvancePayment(QVBoxLayout* box);
    void fillGuestOrder(QVBoxLayout* box);
    void fillReference(QVBoxLayout* box);

    CustomButtonNew* m_checkout = nullptr;
};
