/*
 * Registers the credit book's routes and the dialog service its controller needs. All four routes
 * use CreditBookController and differ in the CreditBookOpening they pass: the desktop row takes
 * the defaults, the two phone lists name their screen, and the one-summary route fills its opening
 * from the navigation arguments. The services step provides ControllerDialogs, which the routes
 * require when they make a controller.
 */
#include "app/modules/credit_book/credit_book_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/session/business_context.h"
#include "app/modules/base/controller_dialogs.h"
#include "app/modules/base/route_parts.h"
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"
#include "app/modules/credit_book/credit_book_controller.h"
#include "app/modules/credit_book/credit_book_view.h"
#include "app/modules/credit_book/mobile/views/credit_book_phone_views.h"
#include "app/shell/feature.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/shell/screen_row.h"

namespace {

// A phone screen of the book's list: the desktop's controller, opened on one of its screens.
AppPages::PageRow phoneListRow(QString path, QString title, QString screenName, CreditBookScreen screen)
{
    // Sets leaveOnRefusal, so a phone list closes itself when its right is missing. The controller
    // also reads that flag to place the payment sheet at the bottom.
    return AppPages::controllerRow<CreditBookController, AppPages::Made::atOpen>(
        std::move(path), std::move(title), CreditBookPhoneListView::page, {.screenName = std::move(screenName)},
        route_parts::defaultBusiness(), CreditBookOpening{.screen = screen, .leaveOnRefusal = true},
        fw::required<ControllerDialogs>());
}

} // namespace

Feature creditBookFeature()
{
    auto routes = [] {
        return std::vector<AppPages::PageRow>{
            AppPages::controllerRow<CreditBookController, AppPages::Made::atOpen>(
                Routes::CREDIT_BOOK_LISTING_DESKTOP, QStringLiteral("Credit Book"), CreditBookView::page,
                {.screenName = QStringLiteral("CreditBookListingWebView"),
                 .access = AppPages::Access::signedIn,
                 .shell = WebShellKind::business},
                route_parts::defaultBusiness(), CreditBookOpening{}, fw::required<ControllerDialogs>()),
            // The phone's screens share the desktop's controller, each as its own screen.
            phoneListRow(Routes::CREDIT_BOOK_HOME_S1, QStringLiteral("Credit Book Home"), QStringLiteral("CreditBookListingView"),
                         CreditBookScreen::book),
            phoneListRow(Routes::CREDIT_BOOK_HISTORY, QStringLiteral("Credit Book History"),
                         QStringLiteral("CreditBookHistoryView"), CreditBookScreen::history),
            {.path = Routes::CREDIT_BOOK_CLIENT_ORDERS_S2,
             .title = QStringLiteral("Credit Book Client Orders S2"),
             .screenName = QStringLiteral("CreditBookClientOrdersS2View"),
             .page = fw::viewPage<CreditBookClientOrdersView, CreditBookController>(),
             .bindings = {[](const fw::RouteContext& ctx) {
                 // Built by hand because the opening depends on the arguments of this visit. The
                 // keys are those CreditBookController::openSummary writes.
                 CreditBookOpening opening{.screen = CreditBookScreen::clientOrders, .leaveOnRefusal = true};
                 // Without this argument the summary stays empty, and the controller then shows an
                 // empty one and asks for no orders.
                 opening.summary = fw::argValue<CustomerOrders>(ctx.arguments, QStringLiteral("invoiceHistory"));
                 opening.fromHistory = fw::argValue<bool>(ctx.arguments, QStringLiteral("isFromHistoryScreen")).value_or(false);
                 // Defaults to visible: openSummary passes this argument only to hide the card
                 // when it opens from the history.
                 opening.topCardVisible = fw::argValue<bool>(ctx.arguments, QStringLiteral("isTopCardVisible")).value_or(true);
                 ctx.registry().put(std::make_shared<CreditBookController>(
                     BusinessContext::getDefaultBusiness(), std::move(opening), ctx.registry().require<ControllerDialogs>()));
             }}}};
    };
    // The port names the same ControllerDialogs that services puts into the registry and the
    // routes require, so the three belong together.
    return {.name = QStringLiteral("credit book"),
            .services = [] { provideControllerDialogs(fw::Registry::instance()); },
            .routes = routes,
            .ports = {fw::Port::of<ControllerDialogs>()}};
}
