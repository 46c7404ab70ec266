/*
 * Describes the refund feature to the application shell as one value: the services it provides,
 * the routes it opens and the ports it lists. The services have to be registered before a route is
 * bound, since the bindings require the gateway, the dialogs and the report source from the
 * registry. A route's binding then puts the controller its view works with into that registry. The
 * wizard's steps differ in that the later ones look for a wizard in their arguments first, so one
 * refund keeps its state from step to step.
 */
#include "app/modules/refund/refund_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/refund/manage_home_s1/refund_manage_home_s1_controller.h"
#include "app/modules/refund/manage_home_s1/refund_manage_home_s1_view.h"
#include "app/modules/refund/refund_addons_s5/refund_addons_s5_view.h"
#include "app/modules/refund/refund_items_s4/refund_items_s4_view.h"
#include "app/modules/refund/refund_summary_s6/refund_summary_s6_view.h"
#include "app/modules/refund/refund_type_s3/refund_type_s3_view.h"
#include "app/modules/refund/shared/controllers/refund_wizard_controller.h"
#include "app/modules/refund/shared/services/rest_refund_gateway.h"
#include "app/modules/refund/web/controllers/refund_web_controller.h"
#include "app/modules/refund/shared/refund_flow_logic.h"
#include "app/modules/refund/web/views/refund_dialogs_over_pop_dialog.h"
#include "app/modules/refund/web/refund_report/refund_report_web_controller.h"
#include "app/modules/refund/web/refund_report/refund_report_web_view.h"
#include "app/modules/refund/web/views/refund_web_view.h"
#include "app/core/session/business_context.h"
#include "app/shell/feature.h"
#include "framework/registry.h"
#include "framework/route_bindings.h"
#include "framework/route_context.h"
#include "app/modules/base/permanent_service.h"
#include "app/shell/screen_row.h"

using AppPages::PageRow;

namespace {

// A fresh wizard, owned by the route that binds it.
void putRefundWizard(const fw::RouteContext& ctx)
{
    // The type step binds this directly, so opening that step begins a new refund whatever its
    // arguments hold; the later steps come here only when they were handed no wizard.
    auto wizard = std::make_shared<RefundWizardController>(
        ctx.registry().require<RefundGateway>(), ctx.registry().require<RefundDialogs>(), ctx.navigator(), ctx.arguments);
    // An object has no shared pointer to itself while it is being constructed, so the wizard gets
    // its own handle here, before the registry can give it to anyone.
    wizard->setSelf(wizard);
    ctx.registry().put(wizard);
}

// The report of the default business, on either of its routes.
void putRefundReport(const fw::RouteContext& ctx)
{
    // The default business is read when the route is bound; the controller is given the id and
    // name as they are at that moment.
    const Business business = BusinessContext::getDefaultBusiness();
    ctx.registry().put(
        std::make_shared<RefundReportWebController>(ctx.registry().require<RefundReportSource>(), business.id, business.name));
}

// The later steps share the wizard they are handed; opened on their own they start one.
void shareRefundWizard(const fw::RouteContext& ctx)
{
    // When the arguments carry a wizard nothing is put in the registry, because a second one would
    // start without the choices made so far. The step's view then takes the handed wizard from the
    // same route context.
    if (!RefundWizardController::fromStepArguments(ctx.arguments))
        putRefundWizard(ctx);
}

} // namespace

Feature refundFeature()
{
    // Neither lambda captures anything, so the shell can run them after this function has
    // returned; until it does, nothing is registered and no row exists.
    auto services = [] {
        providePermanent<RefundGateway, RestRefundGateway>();
        // The dialogs come from a function instead of a class that can be named as the
        // implementation, hence the explicit factory; it is marked permanent like the two services
        // around it.
        fw::Registry::instance().provide<RefundDialogs>([] { return refundDialogsOverPopDialog(); }, {.permanent = true});
        providePermanent<RefundReportSource, RestRefundReportSource>();
    };
    auto routes = [] {
        // Options a row leaves out keep their defaults. The wizard's steps are wrapped bare, while
        // the web rows name the business shell; both report routes use the same view and binding
        // and differ in route and screen name.
        return std::vector<PageRow>{
            AppPages::screenRow<RefundWebView>(Routes::REFUND_WEB, QStringLiteral("Process Refund"),
                                               {.shell = WebShellKind::business,
                                                .page = [](const fw::RouteContext& ctx) -> QWidget* {
                                                    // This view takes its controller through the
                                                    // constructor, so the binding below must have put
                                                    // one in the registry before the page is made.
                                                    return new RefundWebView(ctx.find<RefundWebController>());
                                                },
                                                .bindings = {[](const fw::RouteContext& ctx) {
                                                    // The route's arguments go to the controller and not
                                                    // to the view, so what the desk opens with is
                                                    // settled there.
                                                    ctx.registry().put(std::make_shared<RefundWebController>(
                                                        ctx.registry().require<RefundGateway>(),
                                                        ctx.registry().require<RefundDialogs>(), ctx.arguments));
                                                }}}),
            AppPages::screenRow<RefundReportWebView>(Routes::REFUND_REPORT_WEB, QStringLiteral("Refund Report"),
                                                     {.shell = WebShellKind::business, .bindings = {putRefundReport}}),
            AppPages::screenRow<RefundReportWebView>(Routes::REPORTING_REFUND_WEB, QStringLiteral("Refund Report"),
                                                     {.screenName = QStringLiteral("ReportingRefundWeb"),
                                                      .shell = WebShellKind::business,
                                                      .bindings = {putRefundReport}}),
            AppPages::screenRow<RefundManageHomeS1View>(Routes::REFUND_MANAGE_HOME_S1, QStringLiteral("Refund Manage Home"),
                                                        {.bindings = {[](const fw::RouteContext& ctx) {
                                                             // The home takes no arguments and makes no wizard;
                                                             // it needs only the gateway to read orders and the
                                                             // navigator to move on.
                                                             ctx.registry().put(std::make_shared<RefundManageHomeS1Controller>(
                                                                 ctx.registry().require<RefundGateway>(), ctx.navigator()));
                                                         }}}),
            AppPages::screenRow<RefundTypeS3View>(Routes::REFUND_TYPE_S3, QStringLiteral("Refund Type"),
                                                  {.wrap = AppPages::Wrap::bare, .bindings = {putRefundWizard}}),
            AppPages::screenRow<RefundItemsS4View>(Routes::REFUND_ITEMS_S4, QStringLiteral("Refund Items"),
                                                   {.wrap = AppPages::Wrap::bare, .bindings = {shareRefundWizard}}),
            AppPages::screenRow<RefundAddonsS5View>(Routes::REFUND_ADDONS_S5, QStringLiteral("Refund Add-ons"),
                                                    {.wrap = AppPages::Wrap::bare, .bindings = {shareRefundWizard}}),
            AppPages::screenRow<RefundSummaryS6View>(Routes::REFUND_SUMMARY_S6, QStringLiteral("Refund Summary"),
                                                     {.wrap = AppPages::Wrap::bare, .bindings = {shareRefundWizard}})};
    };
    // The ports are the same three interfaces that the services above provide and the bindings
    // require, so a change to one list usually means a change to the other.
    return {.name = QStringLiteral("refunds"),
            .services = services,
            .routes = routes,
            .ports = {fw::Port::of<RefundGateway>(), fw::Port::of<RefundDialogs>(), fw::Port::of<RefundReportSource>()}};
}

QString refundTypeLabelOf(const QString& type)
{
    // Forwarding keeps the flow logic out of the feature's header, so other features need to
    // include only that header to label a refund.
    return RefundFlowLogic::refundTypeLabel(type);
}
