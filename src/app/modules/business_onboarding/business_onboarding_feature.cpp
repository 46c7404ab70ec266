/*
 * Gathers the three onboarding pages into one feature and hands out the business types as plain
 * labels. The feature carries a function instead of finished rows, so the rows are made when that
 * function is called. The large-screen row is put together here; the other two come from functions
 * of their own.
 */
#include "app/modules/business_onboarding/business_onboarding_feature.h"
#include "app/modules/business_onboarding/shared/controllers/business_form_back_guard.h"
#include "app/shell/feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/business_onboarding/shared/controllers/business_form_fields.h"
#include "app/modules/business_onboarding/shared/services/business_form_route.h"
#include "app/modules/business_onboarding/shared/services/business_form_services.h"
#include "app/modules/business_onboarding/mobile/views/business_onboarding_mob_view.h"
#include "app/modules/business_onboarding/web/views/business_onboarding_web_view.h"
#include "app/modules/business_onboarding/web/views/system_admin_business_onboarding_web_view.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/registry.h"
#include "framework/route_context.h"

using AppPages::PageRow;

namespace {

PageRow businessOnboardingWebRow()
{
    // The template arguments pair the view with the controller it is given. This row asks for
    // withRoute, where the mobile row asks for onFirstUse.
    return business_form_route::row<BusinessOnboardingWebView, BusinessOnboardingWebController>(
        Routes::BUSINESS_ONBOARDING_WEB, QStringLiteral("Create / Update Business"), QStringLiteral("business back"),
        business_form_route::Made::withRoute, WebShellKind::businessWhenProfile);
}

} // namespace

Feature businessOnboardingFeature()
{
    auto routes = [] {
        return std::vector<PageRow>{businessOnboardingWebRow(), systemAdminBusinessOnboardingWebRow(), businessOnboardingMobRow()};
    };
    return {.name = QStringLiteral("business onboarding"), .routes = routes};
}

std::vector<BusinessTypeLabel> businessTypeLabels()
{
    std::vector<BusinessTypeLabel> out;
    // The fields are copied into a new list, so a caller may change or keep its copy without
    // touching the table.
    for (const BusinessType& type : buisnessTypes())
        out.push_back({type.code, type.label, type.icon});
    return out;
}
