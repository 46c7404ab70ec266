/*
 * Gives the wizard's steps their common ground: handedWizard finds the controller a route works
 * on, stepForm prepares a setup with title and back action, and fill lays the finished form over
 * the page.
 */
#include "app/modules/refund/shared/widgets/refund_step_page.h"

#include "app/modules/refund/shared/controllers/refund_wizard_controller.h"
#include "framework/async.h"
#include "framework/route_context.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QWidget>

namespace refund_parts {

std::shared_ptr<RefundWizardController> handedWizard(const fw::RouteContext& ctx)
{
    auto handed = RefundWizardController::fromStepArguments(ctx.arguments);
    return handed ? handed : ctx.find<RefundWizardController>();
}

} // namespace refund_parts

RefundStepView::RefundStepView(std::shared_ptr<RefundWizardController> controller, const QString& objectName, QWidget* parent)
    : ControllerView(std::move(controller), objectName, parent)
{}

kit::FormSetup RefundStepView::stepForm(const QString& names, const QString& title, const QString& backTag) const
{
    kit::FormSetup f;
    f.names = names;
    f.title = title;
    // Holds the bare pointer, not a share, so the action is valid only while the controller lives.
    f.back = [c = wizard(), backTag] { fw::spawn(c->handleBackClicked(), backTag); };
    return f;
}

void RefundStepView::fill(kit::FormSetup setup)
{
    // A widget takes one layout, so a page is filled once.
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(kit::form(std::move(setup), this));
}
