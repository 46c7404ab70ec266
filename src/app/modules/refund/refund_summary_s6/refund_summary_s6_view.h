// The wizard's last step: what the refund sends (type, reason, notes, the lines refunded and
// replaced) and the money that results; Confirm refund submits it.
#pragma once

#include "app/modules/refund/shared/widgets/refund_step_page.h"

class RefundSummaryS6View final : public RefundStepView {
public:
    explicit RefundSummaryS6View(std::shared_ptr<RefundWizardController> controller, QWidget* parent = nullptr);
    static QWidget* page(const fw::RouteContext& ctx);
};
