// The phone's refund wizard: one controller for the type, items, add-ons and summary steps of one
// refund.
// The type step's route owns it; the later steps are handed it in their route arguments, so they
// share its state and going back a step keeps what was chosen.
//
// After a processed refund the wizard closes its steps down to the type step and closes that one
// with {"result": true}: the screen that opened the wizard (the refund home or an order screen)
// learns of the refund from that result and reloads. The controller is released with the type
// step's route, after every step above it has closed, so no step outlives it.
#pragma once

#include "app/modules/refund/shared/controllers/refund_flow_base_controller.h"

#include <any>

namespace fw {
class Navigator;
}

class RefundWizardController : public RefundFlowBaseController {
public:
    RefundWizardController(std::shared_ptr<RefundGateway> gateway, std::shared_ptr<RefundDialogs> dialogs,
                           fw::Navigator* navigator, std::any arguments);

    QString originRoute;
    bool isInitialized = false;

    // The route arguments that hand this controller to a later step.
    static std::any stepArguments(const std::shared_ptr<RefundWizardController>& controller);
    // The controller a later step was handed; none when the step was opened on its own.
    static std::shared_ptr<RefundWizardController> fromStepArguments(const std::any& arguments);

    QCoro::Task<void> ensureInitializedFromArguments();
    // Continue of the type step: checks the reason, loads the lines when none are held yet, and
    // opens the items step.
    QCoro::Task<void> proceedFromTypeStep();
    // Continue of the items step: the lines must fit the type; then the add-ons step for a refund
    // with add-on items, else the summary step.
    void proceedFromItemsStep();
    // Continue of the add-ons step: the summary step (no add-on item is needed to go on).
    void proceedFromAddonsStep();
    // Confirm of the summary step: the submission, then "Refund processed" and the wizard closes.
    QCoro::Task<void> confirmRefund();

    // Set by the step that shows this controller, so the steps it opens can be handed it.
    void setSelf(std::weak_ptr<RefundWizardController> self) { m_self = std::move(self); }

protected:
    void onReady() override;

private:
    void finishWizard();

    fw::Navigator* m_navigator;
    std::any m_arguments;
    std::weak_ptr<RefundWizardController> m_self;
};
