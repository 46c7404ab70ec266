// The delivered payment step on a phone: the customer and address, the order summary, the copy
// switch, the guest amount, the split bill, the receipt printing (now, or on delivery), the
// payment method tiles and the receipt images, with "Print" and "Mark as Delivered" at the foot.
// It keeps no state: everything belongs to OrderWorkflowDeliveredCpmController, which works on a
// copy of the order, so leaving with the back arrow leaves the opener's order as it was.
#pragma once

#include "framework/queued_rebuild.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class OrderWorkflowDeliveredCpmController;
class QLabel;
namespace order_board {
class AmountRows;
}
class QScrollArea;
class QVBoxLayout;

class OrderWorkflowDetailCpmMobView final : public fw::ControllerView<OrderWorkflowDeliveredCpmController> {
public:
    explicit OrderWorkflowDetailCpmMobView(std::shared_ptr<OrderWorkflowDeliveredCpmController> controller,
                                           QWidget* parent = nullptr);
    ~OrderWorkflowDetailCpmMobView() override;

private:
    void buildBody();
    void rebuildDynamic();
    void refreshAmounts();

    QScrollArea* m_scroll = nullptr;
    QVBoxLayout* m_dynamic = nullptr;
    order_board::AmountRows* m_amounts = nullptr;
    QLabel* m_title = nullptr;
    fw::QueuedRebuild m_rebuild{this, [this] { rebuildDynamic(); }};
};
