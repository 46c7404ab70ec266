// The frame the wizard's steps share: a step's form under its title, whose back arrow goes one
// step back through the wizard, laid over the whole page; and the wizard a step's route opens on.
#pragma once

#include "app/custom_widgets/forms/kit_form.h"

#include <QtCore/QString>

#include <memory>

class QWidget;
class RefundWizardController;
namespace fw {
struct RouteContext;
}

namespace refund_parts {

// A step's form named `names` under `title`; `backTag` names the back arrow's task in the log.
kit::FormSetup stepForm(RefundWizardController* c, const QString& names, const QString& title, const QString& backTag);
// `setup`'s form over the whole of `view`, edge to edge.
void fillWithForm(QWidget* view, kit::FormSetup setup);
// The wizard the previous step handed on, else the one of the route's own scope.
std::shared_ptr<RefundWizardController> handedWizard(const fw::RouteContext& ctx);

} // namespace refund_parts
