// Process-wide holders of orders: the customer's order in progress at the storefront, and the
// placed orders grouped by status for the workflow board and the refund desk.
#pragma once

#include "app/models/business.h"
#include "app/models/deal.h"
#include "app/models/menu_entry.h"
#include "app/models/order.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <map>
#include <memory>
#include <variant>
#include <vector>

// The storefront's order in progress. One per process; reset() replaces it with a fresh one.
class OnlineOrderUtil {
public:
    using CartItem = std::variant<std::shared_ptr<Product>, std::shared_ptr<Deal>>;
    using CategoryProducts = std::vector<std::pair<QString, std::vector<std::pair<QString, MenuEntry>>>>;

    static OnlineOrderUtil& getInstance();
    // Discards the holder and creates a fresh one at once.
    static OnlineOrderUtil& reset();

    Business onlineBusiness = Business::empty(BusinessConfigDefaults::builtIn()); // the restaurant ordered from
    fw::Rx<ShippingAddress> onlineShippingAddress{ShippingAddress::empty()};
    // Holds the order in progress; refresh() after changing it in place.
    struct OrderBox {
        Order order = Order::empty();
        friend bool operator==(const OrderBox& a, const OrderBox& b) { return &a == &b; }
    };
    fw::Rx<OrderBox> orderInProgress;
    // Group name -> (sub-category -> products), in display order.
    struct CategoryBox {
        CategoryProducts groups;
        friend bool operator==(const CategoryBox&, const CategoryBox&) { return false; }
    };
    fw::Rx<CategoryBox> onlineCategoryProducts;
    // Cart-line id -> the chosen product or deal line, in insertion order.
    struct CartBox {
        std::vector<std::pair<QString, CartItem>> items;
        friend bool operator==(const CartBox&, const CartBox&) { return false; }
    };
    fw::Rx<CartBox> onlineCartItems;

    // Drops a promo-code discount from the order in progress and refreshes it.
    void removeVoucherIfCartModified();

private:
    OnlineOrderUtil() = default;
};

// Placed orders grouped by a key (a status code, or a delivery type on the refund desk).
struct OnlineOfflineOrdersAfterPlacedUtil {
    using OrderPtr = std::shared_ptr<Order>;
    std::map<QString, std::vector<OrderPtr>> onlineOrderMaps;
    std::map<QString, std::vector<OrderPtr>> offlineOrderMap;
    int64_t orderListIndex = -1;

    static OnlineOfflineOrdersAfterPlacedUtil empty() { return {}; }
    // Moves an order from the list of one status to another's. Orders count as the same when
    // they are one order, when their ids are equal and not empty, or when both are numbered and
    // their numbers are equal.
    void moveOrderToStatus(const OrderPtr& order, const QString& fromStatus, const QString& toStatus);
    QString toString() const;
};
