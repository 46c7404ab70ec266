// The frame the wizard's steps share: a step's form under its title, whose back arrow goes one
// step back through the wizard, laid over the whole page; and the wizard a step's route opens on.
#pragma once

#include "app/custom_widgets/forms/kit_form.h"
#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <memory>

class RefundWizardController;

namespace refund_parts {

// The wizard the previous step handed on, else the one of the route's own scope.
std::shared_ptr<RefundWizardController> handedWizard(const fw::RouteContext& ctx);

} // namespace refund_parts

// A step of the wizard: a page named `objectName` that holds the wizard it works on and shows
// the step's form over its whole area.
class RefundStepView : public fw::ControllerView<RefundWizardController> {
protected:
    RefundStepView(std::shared_ptr<RefundWizardController> controller, const QString& objectName, QWidget* parent);
    RefundWizardController* wizard() const { return m_controller.get(); }
    // The step's form named `names` under `title`; `backTag` names the back arrow's task in the log.
    kit::FormSetup stepForm(const QString& names, const QString& title, const QString& backTag) const;
    // `setup`'s form over the whole page, edge to edge.
    void fill(kit::FormSetup setup);
};
