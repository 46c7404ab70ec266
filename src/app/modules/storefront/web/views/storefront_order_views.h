// The cart, the checkout with its pre-order confirmation, and the order-success page.
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <any>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class CartSelectedItemsMobController;
class MorvessaSfrRestaurantsCheckoutMobController;
class PreOrderConfirmationMobController;
struct Order;
struct PromoCode;

namespace storefront_vouchers {
// The restaurant's public vouchers (a sheet over the page with `asSheet`, else their screen); the
// one chosen, or none when it was left without a choice.
QCoro::Task<std::optional<PromoCode>> pick(QString businessId, int64_t productsTotal, bool asSheet);
} // namespace storefront_vouchers

class CartSelectedItemsMobView : public fw::ControllerView<CartSelectedItemsMobController> {
public:
    explicit CartSelectedItemsMobView(std::shared_ptr<CartSelectedItemsMobController> controller, QWidget* parent = nullptr);
    ~CartSelectedItemsMobView() override;
    // A line's own controls, and its name, and where each sits in the line's row.
    enum class LineControl { minus, plus, edit, remove, name, picture, choices };
    static QRect controlRect(const QRect& rowRect, LineControl control);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

class MorvessaSfrRestaurantsCheckoutMobView : public fw::ControllerView<MorvessaSfrRestaurantsCheckoutMobController> {
public:
    explicit MorvessaSfrRestaurantsCheckoutMobView(std::shared_ptr<MorvessaSfrRestaurantsCheckoutMobController> controller,
                                                   QWidget* parent = nullptr);
    ~MorvessaSfrRestaurantsCheckoutMobView() override;
    QSize sizeHint() const override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

class PreOrderConfirmationMobView : public fw::ControllerView<PreOrderConfirmationMobController> {
public:
    explicit PreOrderConfirmationMobView(std::shared_ptr<PreOrderConfirmationMobController> controller,
                                         QWidget* parent = nullptr);
    ~PreOrderConfirmationMobView() override;
    // The page's binding: the confirmation of the checkout given as the route's argument.
    static void bind(const fw::RouteContext& ctx);
};

class MorvessaSfrOrderSuccessMobView : public QWidget {
public:
    // `placed`: the order as the back end accepted it; "Track your order" shows it at once.
    MorvessaSfrOrderSuccessMobView(int64_t serialNo, QString restaurant, std::shared_ptr<const Order> placed = {},
                                   QWidget* parent = nullptr);
    // The page's route arguments for an order the back end accepted from `restaurant`.
    static std::any arguments(const Order& placed, const QString& restaurant);
    static QWidget* page(const fw::RouteContext& ctx);
};
