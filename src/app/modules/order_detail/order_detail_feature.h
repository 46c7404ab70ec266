// The staff order detail: the mobile screen (Routes::ORDER_DETAILS_MOB) and the desktop side
// panel that list screens host beside their orders, with the status actions the user's role may
// take. What other features use of it is in this header.
//
// Opening the mobile screen: navigator.toNamed(Routes::ORDER_DETAILS_MOB, fw::ArgMap{...}) with
// "order" (an Order) and the optional bool flags "fromRefund", "enableStatusChange",
// "enablePersonAssignment", "showCustomerVerification", "enableMapNavigation",
// "enableContactCustomer", "enableDownload", "showCurrentState". After a status change the back
// end accepted, the screen closes with the jsonio::JsonMap {"result": true}.
#pragma once

#include "app/models/order.h"
#include "app/modules/order_detail/shared/controllers/order_detail_ports.h"
#include "app/modules/order_detail/shared/controllers/order_detail_screen.h" // the screen the staff apps build theirs on
#include "framework/page_fwd.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

struct Feature;

Feature orderDetailFeature();

// Completes an order whose lines are missing from the back end before its detail is shown; the
// order itself when it is complete or could not be loaded (after an error toast).
QCoro::Task<Order> ensureFullOrderForDetail(Order order, bool showLoading = false);

// One cart line as the order detail draws it (name, chosen options, note, quantity and total),
// for other screens that list an order's lines, so every screen reads a line alike.
QWidget* orderDetailProductLine(const Product& line, QWidget* parent);
QWidget* orderDetailDealLine(const Deal& line, QWidget* parent);
// The order detail's loading skeleton: shimmering blocks in the shape of the detail, for any
// screen that shows an order's detail while it loads.
QWidget* orderDetailLoadingSkeleton(QWidget* parent);

// How a screen shows one order over itself: the phone's order screen in the screen pop-up, with
// the flags that screen takes from its route. Read-only unless the opener says otherwise.
struct OrderDetailPopupOptions {
    bool enableStatusChange = false;
    bool enablePersonAssignment = false;
    bool showCustomerVerification = false;
    bool enableMapNavigation = true;
    bool enableContactCustomer = true;
    bool enableDownload = true;
    bool showCurrentState = false;
};

// Shows `order` (already completed by ensureFullOrderForDetail) on the phone's order screen in
// the screen pop-up over the current screen; completes when the pop-up closes. The screen's
// controller lives in the pop-up's own scope and closes with it.
QCoro::Task<void> showOrderDetailPopup(Order order, OrderDetailPopupOptions options = {});

// What a host asks of the panel for one order; an option left unset keeps the panel's last value.
struct OrderDetailPanelOptions {
    std::optional<bool> enableStatusChange;
    std::optional<bool> enablePersonAssignment;
    std::optional<bool> showCustomerVerification;
    std::optional<bool> showCurrentState;
    std::optional<bool> fromRefund;
};

// The desktop side panel of one order. The host keeps one for as long as its screen shows and
// hands it each order its user picks.
class OrderDetailPanel {
public:
    virtual ~OrderDetailPanel() = default;
    // The panel's widget, parented to the widget given at creation.
    virtual QWidget* widget() const = 0;
    // Shows `order` (already completed by ensureFullOrderForDetail); completes when its values
    // are set. Replies that belong to an order shown earlier are dropped.
    virtual QCoro::Task<void> showOrder(Order order, OrderDetailPanelOptions options = {}) = 0;
    // The order as the panel holds it now, with the changes the back end accepted.
    virtual Order currentOrder() const = 0;
    // Runs after each status change (or refund) the back end accepted, with the changed order;
    // the panel has already shown it again. A board reloads its listing here.
    virtual void setOnOrderChanged(std::function<void(const Order&)> callback) = 0;
};

// A panel whose controller lives in the host route's scope `ctx` (dialogs open over that route).
std::shared_ptr<OrderDetailPanel> createOrderDetailPanel(const fw::RouteContext& ctx, QWidget* parent);

// The customer's own order as the right-hand panel of their orders board (read only: the
// options and the change callback are not used). Without `withTitle` the panel does not head
// itself "Order Details" (the phone's page, whose app bar says it).
std::shared_ptr<OrderDetailPanel> createMyOrderDetailPanel(const fw::RouteContext& ctx, QWidget* parent, bool withTitle = true);
