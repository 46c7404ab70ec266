// The refund home of the phone: the business's delivered orders not yet refunded, by channel
// (the till's sales, online orders) and by delivery type, searched by order number. Tapping an
// order starts the refund wizard for it; a processed refund loads the list again.
//
// Who may refund is the refund right, not a list of roles: every member with the right sees the
// orders, and a channel whose delivery-type tabs the role does not have lists them all untabbed.
#pragma once

#include "app/core/constants/app_enums.h"

#include "app/models/order.h"
#include "app/models/tab_status.h"
#include "app/modules/base/base_controller.h"
#include "app/modules/refund/shared/controllers/refund_flow_base_controller.h"
#include "framework/form_field.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace fw {
class Navigator;
}

class RefundManageHomeS1Controller : public BaseController {
public:
    RefundManageHomeS1Controller(std::shared_ptr<RefundGateway> gateway, fw::Navigator* navigator);


    fw::Rx<QString> selectedType{OrderChannel::offline};
    fw::Rx<std::vector<TabStatus>> tabs;
    fw::Rx<QString> selectedTab; // the delivery type of the open tab; empty: the channel untabbed
    fw::Rx<std::vector<Order>> orders;
    fw::Rx<bool> isLoading{false};
    fw::Rx<QString> loadError;
    // What became of a refund whose answer the program did not live to show; empty otherwise.
    fw::Rx<QString> interruptedRefund;
    fw::FormField search;

    QCoro::Task<void> fetchAllOrders();
    void changeSelectedType(const QString& type);
    void handleClick(const QString& deliveryType);
    void filterList(const QString& text);
    void clearAllFilters();
    // Starts the refund of the order; the list loads again when the wizard reports a refund.
    QCoro::Task<void> onClick(Order order);

    // The orders of a channel and delivery type, newest number first; an empty type: all of the channel.
    std::vector<Order> ordersOf(const QString& type, const QString& deliveryType) const;

protected:
    void onReady() override;

private:
    void setUpTabs();
    void showOpenTab();

    std::shared_ptr<RefundGateway> m_gateway;
    fw::Navigator* m_navigator;
    std::vector<Order> m_eligible;
    std::vector<Order> m_allOrders;
    std::map<QString, QString> m_openTabOf; // the last opened tab of each channel
    fw::RequestGuard m_loads{this};
};
