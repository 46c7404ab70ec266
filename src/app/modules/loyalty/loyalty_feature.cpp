/*
 * Describes the loyalty screens and the ledger service to the shell. The customers' list and the
 * customer's detail are controller rows made from the default business, the detail also from a
 * route argument. The two settings routes share one page and one controller class, and differ in
 * the business and the flag their bindings pass to it. The ledger service reads its entries with
 * the same LoyaltyLedgerEntry reader as the detail screen, so both understand a movement alike.
 */
#include "app/modules/loyalty/loyalty_feature.h"

#include "app/core/constants/routes.h"
#include "app/core/loyalty/order_discount_breakdown.h"
#include "app/core/session/business_context.h"
#include "app/core/session/session.h"
#include "app/modules/base/route_parts.h"
#include "app/modules/loyalty/loyalty_controllers.h"
#include "app/modules/loyalty/loyalty_settings_controller.h"
#include "app/modules/loyalty/loyalty_views.h"
#include "app/shell/feature.h"
#include "data/remote/v1/customers/loyalty_api.h"
#include "framework/route_bindings.h"
#include "framework/registry.h"
#include "framework/route_context.h"
#include "app/modules/base/permanent_service.h"
#include "app/shell/screen_row.h"

namespace {

// The order detail's count of one order's points, read from the customer's ledger.
class RestLoyaltyTransactions : public LoyaltyTransactionSource {
public:
    QCoro::Task<std::optional<LoyaltyTransactionPage>> listCustomerTransactions(QString businessId, QString customerId,
                                                                                int pageSize, int page) override
    {
        // Asks for a page with neither a search text nor a cancel token, and passes `page` on as
        // given: the caller counts pages as the API does, from 1.
        auto listing = LoyaltyApi::listCustomerTransactions(businessId, customerId, pageSize, page);
        const auto reply = co_await std::move(listing);
        // No value means the read failed, while a page without items means the customer has no
        // movements there; a caller counting points can tell the two apart.
        if (reply.isFailure())
            co_return std::nullopt;
        LoyaltyTransactionPage out;
        for (const jsonio::JsonMap& m : reply.data()->items) {
            const LoyaltyLedgerEntry e = LoyaltyLedgerEntry::fromMap(m.get());
            // Only the order id, type and points are passed on. The direction is dropped, so a
            // reader has to tell earned from redeemed points by the type.
            out.items.push_back(LoyaltyTransactionRecord{e.orderId, e.type, e.points});
        }
        // Without pagination in the reply this is false, so a caller that reads on while hasNext
        // is set stops after this page.
        out.hasNext = reply.data()->pagination && reply.data()->pagination->hasNext;
        co_return out;
    }
};

} // namespace

Feature loyaltyFeature()
{
    auto routes = [] {
        // When the detail is opened without "customerId", the argument falls back to an empty
        // string; the controller's onReady then reports that the customer wasn't found and goes
        // back.
        return std::vector<AppPages::PageRow>{
            AppPages::controllerRow<LoyaltyCustomersController, AppPages::Made::atOpen>(
                Routes::CUSTOMER_LOYALTY_POINTS_WEB, QStringLiteral("Customer's Loyalty Points"), loyalty_views::customersPage,
                {.screenName = QStringLiteral("CustomerLoyaltyPointsListWebView"), .shell = WebShellKind::business},
                route_parts::defaultBusiness()),
            AppPages::controllerRow<LoyaltyCustomerDetailController, AppPages::Made::atOpen>(
                Routes::CUSTOMER_LOYALTY_DETAIL_WEB, QStringLiteral("Customer Loyalty"), loyalty_views::detailPage,
                {.screenName = QStringLiteral("CustomerLoyaltyDetailWebView"), .shell = WebShellKind::business},
                route_parts::defaultBusiness(), fw::argument<QString>(QStringLiteral("customerId"), QString())),
            {.path = Routes::LOYALTY_SETTINGS_BUSINESS,
             .title = QStringLiteral("Loyalty Settings"),
             .screenName = QStringLiteral("LoyaltySettingsBusinessView"),
             .page = loyalty_views::settingsPage,
             .bindings = {[](const fw::RouteContext& ctx) {
                 // Runs with the route's context, so the business and the role are those of the
                 // moment the bindings run, not of start-up.
                 ctx.registry().put(std::make_shared<LoyaltySettingsController>(BusinessContext::getDefaultBusiness(),
                                                                                Session::getLoggedInUser().role));
             }}},
            // The platform's template, for the platform team, without a business.
            {.path = Routes::LOYALTY_SETTINGS_GLOBAL,
             .title = QStringLiteral("Loyalty Settings"),
             .screenName = QStringLiteral("LoyaltySettingsGlobalView"),
             .access = AppPages::Access::signedIn,
             .wrap = AppPages::Wrap::bare,
             .shell = WebShellKind::console,
             .page = loyalty_views::settingsPage,
             .bindings = {[](const fw::RouteContext& ctx) {
                 // The empty Business is never used: with the last argument true, the controller
                 // calls the global settings' API and leaves the business id alone. The same flag
                 // lets the expiry be edited whatever the role.
                 ctx.registry().put(
                     std::make_shared<LoyaltySettingsController>(Business{}, Session::getLoggedInUser().role, true));
             }}}};
    };
    return {.name = QStringLiteral("loyalty"),
            .services = providePermanent<LoyaltyTransactionSource, RestLoyaltyTransactions>,
            .routes = routes};
}
