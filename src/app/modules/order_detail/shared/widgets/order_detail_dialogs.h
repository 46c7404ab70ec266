// The order detail's dialogs on screen: change status, rejection reason, customer verification
// and the staff picker, each a pop-up over the detail that reads and writes its controller.
#pragma once

#include "app/modules/order_detail/shared/controllers/order_detail_ports.h"

#include <QtCore/QPointer>

#include <memory>

namespace fw {
class Navigator;
}
class OrderDetailController;

class OrderDetailDialogsOnScreen final : public OrderDetailDialogs {
public:
    OrderDetailDialogsOnScreen(fw::Navigator* navigator, bool desktop);
    void attach(const std::shared_ptr<OrderDetailController>& controller) { m_controller = controller; }

    QCoro::Task<void> openChangeStatusDialog(OrderStatusEntry entry) override;
    QCoro::Task<void> openReasonDialog() override;
    QCoro::Task<void> openVerificationDialog() override;
    QCoro::Task<std::optional<User>> pickStaff(QString picker, QString businessId) override;
    QCoro::Task<void> openForModification(Order order) override;
    void callPhone(QString number) override;
    void openMapDirections(double latitude, double longitude) override;

private:
    // Opens the pop-up `makeDialog` builds over the order's controller while the screen still
    // holds both; ends when the pop-up closes.
    template <class MakeDialog>
    QCoro::Task<void> openOverOrder(QString name, MakeDialog makeDialog);

    QPointer<fw::Navigator> m_navigator;
    bool m_desktop;
    std::weak_ptr<OrderDetailController> m_controller;
};
