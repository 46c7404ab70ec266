// The kitchen's home: the signed-in cook's figures (today's prepared and queue, the week, the
// month and the loaded range, today's pipeline and workload), the new orders waiting and the
// ones completed today, and the check-in of the day. An order opens as the kitchen's own
// detail; the figures reload only when that screen reports a status change. On the large
// screen a tapped order is shown beside the figures instead (the desktop dashboard).
#pragma once

#include "app/modules/staff_apps/shared/staff_dashboard_base.h"
#include "app/modules/staff_apps/shared/staff_order_rules.h"
#include "framework/request_guard.h"

#include <optional>

class PreparingDashboardController final : public StaffDashboardBase {
public:
    PreparingDashboardController(std::shared_ptr<AssignedOrdersSource> source, std::shared_ptr<StaffOrderOpener> opener)
        : StaffDashboardBase(Person::cook, std::move(source), std::move(opener))
    {}

    // The cook's figures of the last load, as the kitchen's rules count them.
    fw::Rx<staff_orders::KitchenFigures> figures;
    // The order shown in the large screen's detail panel.
    fw::Rx<std::optional<Order>> selectedOrder;

    // The large screen's dashboard shows a tapped order in its own panel.
    void showOrdersInPlace(bool inPlace) { m_inPlace = inPlace; }
    // A tapped order tile: beside the figures on the large screen, else the kitchen's detail.
    QCoro::Task<void> openTile(Order order);
    // Shows the order at once, then as the back end holds it in full; a newer tap wins.
    QCoro::Task<void> selectOrder(Order order);
    void clearSelection();

    void navigateToKitchenQueue();
    void navigateToReports();

protected:
    QString detailRoute() const override;
    void applyOrders(std::vector<Order> orders) override;

private:
    bool m_inPlace = false;
    fw::RequestGuard m_selection{this};
};
