/*
 * Puts the shared business form page, with the system administrator's wording, into a bare widget
 * and describes the route that opens it.
 */
#include "app/modules/business_onboarding/web/views/system_admin_business_onboarding_web_view.h"

#include "app/core/constants/routes.h"
#include "app/modules/business_onboarding/shared/services/business_form_route.h"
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
    // The builder returns at once with a spinner and makes the form later, so the choice between
    // this title and the one for a new business is read from the controller only then. While it
    // waits the page holds the controller weakly and does not keep it alive.
    column->addWidget(buildBusinessOnboardingWebPage(
        controller, QStringLiteral("Edit Business"),
        QStringLiteral("As system admin you manage every detail and setting of this business here.")));
    controller->attachView(this);
}

AppPages::PageRow systemAdminBusinessOnboardingWebRow()
{
    // The dash in the title is written as an escape, so the text does not depend on the encoding
    // this source is read in.
    return business_form_route::row<SystemAdminBusinessOnboardingWebView, SystemAdminBusinessOnboardingWebController>(
        Routes::SYSTEM_ADMIN_BUSINESS_ONBOARDING_WEB, QStringLiteral("System Admin \u2014 Business Onboarding"),
        QStringLiteral("system admin business back"), business_form_route::Made::onFirstUse);
}
