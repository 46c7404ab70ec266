#include "app/modules/refund/shared/widgets/refund_step_page.h"

#include "app/modules/refund/shared/controllers/refund_wizard_controller.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QWidget>

namespace refund_parts {

kit::FormSetup stepForm(RefundWizardController* c, const QString& names, const QString& title, const QString& backTag)
{
    kit::FormSetup f;
    f.names = names;
    f.title = title;
    f.back = [c, backTag] { fw::spawn(c->handleBackClicked(), backTag); };
    return f;
}

void fillWithForm(QWidget* view, kit::FormSetup setup)
{
    auto* root = new QVBoxLayout(view);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(kit::form(std::move(setup), view));
}

std::shared_ptr<RefundWizardController> handedWizard(const fw::RouteContext& ctx)
{
    auto handed = RefundWizardController::fromStepArguments(ctx.arguments);
    return handed ? handed : ctx.find<RefundWizardController>();
}

} // namespace refund_parts
