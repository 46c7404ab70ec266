#include "app/modules/business_day/business_day_feature.h"

#include "app/core/constants/routes.h"
#include "app/modules/business_day/shared/controllers/manage_business_day_controller.h"
#include "app/modules/business_day/shared/widgets/dashboard_business_day_status_banner.h"
#include "app/modules/business_day/web/views/manage_business_day_web_view.h"
#include "app/shell/feature.h"
#include "app/shell/screen_row.h"
#include "framework/route_bindings.h"
#include "framework/route_context.h"

using AppPages::PageRow;

namespace {

// Each route gets its own controller for its flow, closed with the route.
PageRow manageDayRow(const QString& path, const QString& title, const QString& screenName, BusinessDayScreenFlow flow,
                     bool phone = false)
{
    // The desktop's screens stand inside the business shell: a cashier sent here by a closed day,
    // and the owner who has just opened it, keep the menus to go on with and the sign-out. The
    // phone's screen is the page alone, left by its own bar's back button.
    return AppPages::screenRow<ManageBusinessDayWebView>(
        path, title,
        {.screenName = screenName,
         .wrap = phone ? AppPages::Wrap::bare : AppPages::Wrap::responsive,
         .shell = phone ? WebShellKind::none : WebShellKind::business,
         .page = phone ? ManageBusinessDayWebView::phonePage : ManageBusinessDayWebView::page,
         .bindings = {fw::putNew<ManageBusinessDayController>(flow, !phone)}});
}

} // namespace

Feature businessDayFeature()
{
    auto routes = [] {
        return std::vector<PageRow>{manageDayRow(Routes::MANAGE_BUSINESS_DAY_WEB, QStringLiteral("Business Day Management"),
                                                 QStringLiteral("ManageBusinessDayWebView"), BusinessDayScreenFlow::combined),
                                    manageDayRow(Routes::START_OF_DAY_WEB, QStringLiteral("Start of Day"),
                                                 QStringLiteral("StartOfDayWebView"), BusinessDayScreenFlow::startOfDay),
                                    manageDayRow(Routes::END_OF_DAY_WEB, QStringLiteral("End of Day"),
                                                 QStringLiteral("EndOfDayWebView"), BusinessDayScreenFlow::endOfDay),
                                    // The phone's routes: one column, the recent days folded under the cards.
                                    manageDayRow(Routes::MANAGE_BUSINESS_DAY_MOB, QStringLiteral("Business Day Management"),
                                                 QStringLiteral("ManageBusinessDayMobView"), BusinessDayScreenFlow::combined,
                                                 true),
                                    manageDayRow(Routes::START_OF_DAY_MOB, QStringLiteral("Start of Day"),
                                                 QStringLiteral("StartOfDayMobView"), BusinessDayScreenFlow::startOfDay, true),
                                    manageDayRow(Routes::END_OF_DAY_MOB, QStringLiteral("End of Day"),
                                                 QStringLiteral("EndOfDayMobView"), BusinessDayScreenFlow::endOfDay, true)};
    };
    return {.name = QStringLiteral("business day"), .routes = routes};
}

QWidget* dashboardBusinessDayStatusBanner(bool showActions, QWidget* parent)
{
    return new DashboardBusinessDayStatusBanner(showActions, parent);
}

QWidget* dashboardBusinessDayStatusBannerSlot(QWidget* parent)
{
    return new DashboardBusinessDayStatusBannerSlot(parent);
}
