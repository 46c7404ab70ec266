// The wizard's first step: the refund type, the reason and the notes of the refund.
#pragma once

#include "app/modules/refund/shared/widgets/refund_step_page.h"

class RefundTypeS3View final : public RefundStepView {
public:
    explicit RefundTypeS3View(std::shared_ptr<RefundWizardController> controller, QWidget* parent = nullptr);
    static QWidget* page(const fw::RouteContext& ctx);
};
