/*
 * Declares the manage-business feature to the shell: its name, the wiring of its services, its two
 * signed-in screens and the ports it offers. Opening a screen runs its bindings, which register
 * the controller to be made on first use. The list's binding needs BusinessCreateFlow in the
 * registry, so the services have to be wired before that route opens.
 */
#include "app/modules/manage_business/manage_business_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/manage_business/shared/bindings/manage_business_services.h"
#include "app/modules/manage_business/shared/controllers/business_phone_otp_verification_controller.h"
#include "app/modules/manage_business/shared/controllers/manage_business_controller.h"
#include "app/modules/manage_business/shared/views/business_phone_otp_verification_view.h"
#include "app/modules/manage_business/shared/views/manage_business_view.h"
#include "app/shell/feature.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/shell/screen_row.h"

using AppPages::Access;
using AppPages::PageRow;

Feature manageBusinessFeature()
{
    auto routes = [] {
        return std::vector<PageRow>{
            AppPages::screenRow<ManageBusinessView>(
                Routes::MANAGE_BUSINESS, QStringLiteral("Manage Business"),
                {.access = Access::signedIn, .bindings = {[](const fw::RouteContext& ctx) {
                                                 // The factory given to lazyPut runs later, when the
                                                 // controller is first asked for. It therefore owns
                                                 // copies of the flow and the arguments and keeps no
                                                 // reference to `ctx`, which may be gone by then.
                                                 auto flow = ctx.registry().require<BusinessCreateFlow>();
                                                 std::any arguments = ctx.arguments;
                                                 ctx.registry().lazyPut<ManageBusinessController>([flow, arguments] {
                                                     return std::make_shared<ManageBusinessController>(flow, arguments);
                                                 });
                                             }}}),
            AppPages::screenRow<BusinessPhoneOtpVerificationView>(
                Routes::PATH_BUSINESS_CREATE_UPDATE_OTP_VERIFICATION, QStringLiteral("OTP Verification"),
                {.access = Access::signedIn, .bindings = {fw::lazyPutNew<BusinessPhoneOtpVerificationController>()}}),
        };
    };
    // The ports name the three interfaces that wireManageBusinessServices provides; a service
    // added or dropped there needs the same change here.
    return {.name = QStringLiteral("manage business"),
            .services = [] { wireManageBusinessServices(); },
            .routes = routes,
            .ports = {fw::Port::of<BusinessCreateFlow>(), fw::Port::of<OrgaLocaCodesDialogs>(),
                      fw::Port::of<ManageBusinessSource>()}};
}
