// The order detail as staff see it, for both sizes: the mobile screen (app bar with the back
// arrow and the order title) and the desktop side panel (print actions only, an empty state
// until an order is given). The view holds nothing of its own: it rebuilds from its controller.
//
// Object names: "orderDetailBody", "orderDetailSkeleton", "orderDetailEmpty", "orderTopCard"
// ("orderNumberValue", "billToValue", "orderDateValue", "viewActivityLink"), "orderStatusPill",
// "orderActivityCard", "customerCard" ("customerNameValue", "customerPhoneValue",
// "callCustomerButton", "mapButton"), "verificationLine", "rejectionReasonBlock",
// "orderRefundSection", "orderSummaryCard" (rows "summary…Label"/"summary…Value"),
// "referenceBlock", "specialInstructionBlock", "orderDetailFooter" ("changeStatusButton" or the
// quick action bar), print buttons "printGuestButton", "printKitchenButton", "printPackagingButton".
#pragma once

#include "app/modules/order_detail/shared/controllers/order_detail_controller.h"
#include "framework/controller_view.h"
#include "framework/rx.h"

#include <QtWidgets/QWidget>

#include <memory>

namespace fw {
class Region;
}
class QScrollArea;
class QVBoxLayout;

class OrderDetailView : public fw::ControllerView<OrderDetailController> {
public:
    explicit OrderDetailView(std::shared_ptr<OrderDetailController> controller, QWidget* parent = nullptr);
    const std::shared_ptr<OrderDetailController>& controller() const { return m_controller; }

private:
    void rebuild(QVBoxLayout* into);
    QWidget* buildAppBar();
    QWidget* buildPrintActions(QWidget* parent);
    QWidget* buildBody(QWidget* parent);
    QWidget* buildFooter(QWidget* parent);
    QWidget* buildTopCard(QWidget* parent);
    QWidget* buildCustomerCard(QWidget* parent);
    QWidget* buildSummary(QWidget* parent);

    QVBoxLayout* m_root = nullptr;
    fw::Region* m_region = nullptr;
};
