#include "app/modules/business_onboarding/web/views/system_admin_business_onboarding_web_view.h"

#include "app/core/constants/routes.h"
#include "app/modules/business_onboarding/shared/services/business_form_services.h"
#include "app/modules/business_onboarding/web/controllers/system_admin_business_onboarding_web_controller.h"
#include "app/modules/business_onboarding/shared/controllers/business_form_back_guard.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"

#include <QtWidgets/QVBoxLayout>

SystemAdminBusinessOnboardingWebView::SystemAdminBusinessOnboardingWebView(
    std::shared_ptr<SystemAdminBusinessOnboardingWebController> controller, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SystemAdminBusinessOnboardingWebView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildBusinessOnboardingWebPage(
        controller, QStringLiteral("Edit Business"),
        QStringLiteral("As system admin you manage every detail and setting of this business here.")));
    controller->attachView(this);
}

AppPages::PageRow systemAdminBusinessOnboardingWebRow()
{
    return {.path = Routes::SYSTEM_ADMIN_BUSINESS_ONBOARDING_WEB,
            .title = QStringLiteral("System Admin \u2014 Business Onboarding"),
            .screenName = QStringLiteral("SystemAdminBusinessOnboardingWebView"),
            .access = AppPages::Access::signedIn,
            .shell = WebShellKind::none,
            .page = [](const fw::RouteContext& ctx) -> QWidget* {
                auto controller = ctx.find<SystemAdminBusinessOnboardingWebController>();
                auto* view = new SystemAdminBusinessOnboardingWebView(controller);
                sendBackRequestsToForm(ctx, controller, QStringLiteral("system admin business back"));
                return view;
            },
            .bindings = {[](const fw::RouteContext& ctx) {
                auto environment = std::make_shared<AppBusinessFormEnvironment>(ctx.navigator());
                std::any arguments = ctx.arguments;
                ctx.registry().lazyPut<SystemAdminBusinessOnboardingWebController>([environment, arguments] {
                    return std::make_shared<SystemAdminBusinessOnboardingWebController>(environment, arguments);
                });
            }}};
}
