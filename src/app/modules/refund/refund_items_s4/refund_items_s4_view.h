// The wizard's second step: each line of the order as a card, with how much of it comes back,
// whether it is refunded or replaced, and where its goods go; the refund amount under the list.
#pragma once

#include "app/modules/refund/shared/widgets/refund_step_page.h"

class QVBoxLayout;

class RefundItemsS4View final : public RefundStepView {
public:
    explicit RefundItemsS4View(std::shared_ptr<RefundWizardController> controller, QWidget* parent = nullptr);
    static QWidget* page(const fw::RouteContext& ctx);

private:
    void lineCard(int index, QVBoxLayout* into, QWidget* holder);
};
