// The delivered payment step on the desktop: a centred card over the order's screen with the
// customer, the lines, the amounts, the payment method chips, the receipt images, the copy
// switch, and "Cancel" / "Mark as Delivered". DeliveredCpmPopupUtil::show opens it on a copy of
// the order and completes with the result map once it closed (none when cancelled).
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/order.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class OrderWorkflowDeliveredCpmController;
class OrderWorkflowScreenPort;
class QLabel;
namespace order_board {
class AmountRows;
}
namespace kit {
class ChoiceTiles;
}
class QVBoxLayout;

class OrderWorkflowDeliveredCpmWebSheet final : public fw::ControllerView<OrderWorkflowDeliveredCpmController> {
public:
    explicit OrderWorkflowDeliveredCpmWebSheet(std::shared_ptr<OrderWorkflowDeliveredCpmController> controller,
                                               QWidget* parent = nullptr);
    ~OrderWorkflowDeliveredCpmWebSheet() override;

    OrderWorkflowDeliveredCpmController* controller() const { return m_controller.get(); }

protected:
    bool event(QEvent* event) override;

private:
    void rebuildChips();
    void rebuildImages();
    void refreshAmounts();
    void rebuildSplit();

    kit::ChoiceTiles* m_chips = nullptr;
    QWidget* m_images = nullptr;
    QVBoxLayout* m_imageList = nullptr;
    order_board::AmountRows* m_amounts = nullptr;
    QWidget* m_split = nullptr;
    QVBoxLayout* m_splitColumn = nullptr;
};

class DeliveredCpmPopupUtil {
public:
    // The step over `order` (a copy: the caller's order is not touched); the result map when
    // "Mark as Delivered" went through, none when the step was cancelled or closed. A screen of the
    // phone layout (`isLargeScreenBuild` false) shows the phone screen of the step in the pop-up.
    static QCoro::Task<std::optional<jsonio::JsonMap>> show(std::shared_ptr<OrderWorkflowScreenPort> screen, Order order);
};
