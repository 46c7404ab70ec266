// PosCheckMobView: the phone's checkout of the sale ("/pos/step3"): the receipt print actions, the
// order panel of the till (customer, order type with table or address, the order summary with
// its discounts and promo codes, payment, split bill, advance payment, guest order, reference and
// special instruction), and Hold Order and Checkout. Leaving by its back arrow returns
// {"result": true} to the screen below. It works on the sale of the catalogue it was opened
// from, so the totals and the placement are the till's own.
//
// Object names: "posMobCheckout", "posMobHoldOrder", "posMobCheckoutButton".
#pragma once

#include "framework/controller.h"
#include "framework/signal.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class PosItemsListingMobController;
class QPushButton;
namespace fw {
class RouteContext;
}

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

private:
    std::shared_ptr<PosItemsListingMobController> m_sale;
    std::function<void()> m_leave;
};

class PosCheckMobView : public QWidget {
public:
    explicit PosCheckMobView(std::shared_ptr<PosCheckMobController> controller, QWidget* parent = nullptr);
    ~PosCheckMobView() override;

    static void dependencies(const fw::RouteContext& ctx);
    static QWidget* page(const fw::RouteContext& ctx);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::shared_ptr<PosCheckMobController> m_controller;
    QPushButton* m_checkout = nullptr;
    fw::SubscriptionBag m_bindings;
};
