// The rider's order detail: an order given to the signed-in rider taken out for delivery
// ("HOME_DELIVERY") once every packed line is ticked (or confirmed when it has none), rejected
// ("REJECTED_BY_DELIVERY_PERSON"), or marked delivered ("DELIVERED") through the payment step of
// a delivery. A change the back end accepted closes the screen with {"statusChanged": true,
// "order": the order as changed}.
#pragma once

#include "app/modules/staff_apps/shared/staff_order_detail_base.h"

#include "framework/route_context.h"

#include <optional>
#include <vector>

class RiderOrderDetailController final : public StaffOrderDetailBase {
public:
    // `opener` pushes the route map over this screen.
    RiderOrderDetailController(std::shared_ptr<OrderWorkflowScreenPort> screen, std::shared_ptr<StaffOrderQuestions> questions,
                               std::any arguments, std::shared_ptr<StaffOrderOpener> opener);

    bool canAcceptOrder() const;
    bool canRejectOrder() const { return canAcceptOrder(); }
    bool canMarkDelivered() const;
    bool isDelivered() const;
    // The packed-items check's lines: the cart's products, then its deals.
    std::vector<PackedItemLine> packedItemLines() const;

    QCoro::Task<void> acceptOrder();
    QCoro::Task<void> rejectOrder();
    QCoro::Task<void> markAsDelivered();

    // The customer's first number, or "Customer phone number not available".
    void callCustomer();
    // The route map to the delivery address or to the restaurant, each refused with its toast
    // when there is no address. The order's live position is published from the map only while
    // the order is the rider's to deliver.
    void navigateToCustomer();
    void navigateToRestaurant();
    // The map's arguments for each stop; none when the stop has no address.
    std::optional<fw::ArgMap> customerMapArguments() const;
    std::optional<fw::ArgMap> restaurantMapArguments() const;

private:
    // The in-app map to the place `arguments` name; `missing` told when there is no such place.
    void openMap(std::optional<fw::ArgMap> arguments, const QString& missing);
    // Run once the order has left the rider (refused or delivered): its live position is no longer
    // published.
    std::function<void()> stopTracking() const;

    std::shared_ptr<StaffOrderOpener> m_opener;
};
