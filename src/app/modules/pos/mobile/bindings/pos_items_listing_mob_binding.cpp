/*
 * Wires the phone's till together and carries its sale from page to page. The catalogue's binding
 * creates the controller and registers it; the routes object then passes that same controller as a
 * route argument, and posMobSaleOf reads it back on the page that opens. Both sides share
 * kSaleArgument and the exact shared pointer type, so change them together.
 */
#include "app/modules/pos/mobile/bindings/pos_items_listing_mob_binding.h"

#include "app/core/constants/routes.h"
#include "app/modules/pos/item_listings/bindings/pos_till_route_parts.h"
#include "app/modules/pos/mobile/controllers/pos_items_listing_mob_controller.h"
#include "app/modules/pos/mobile/widgets/pos_mob_screen_dialogs.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/route_context.h"

#include <QtWidgets/QVBoxLayout>

namespace {

class PosMobRoutesOnScreen final : public PosMobRoutes {
public:
    // Resolves when the opened page closes. It gives false when there is no navigator, no sale, or
    // no `result` in what the page returned.
    QCoro::Task<bool> open(QString route, std::shared_ptr<PosItemsListingMobController> sale) override
    {
        fw::Navigator* navigator = fw::Navigator::root();
        if (!navigator || !sale)
            co_return false;
        fw::ArgMap arguments{{PosItemsListingMobController::kSaleArgument, std::any(sale)}};
        if (route == Routes::POS_POS_S3)
            arguments[QStringLiteral("checkVarientList")] = true;
        auto opened = navigator->toNamed(route, std::any(std::move(arguments)));
        const std::any result = co_await std::move(opened);
        co_return fw::argValue<bool>(result, QStringLiteral("result")).value_or(false);
    }

    QCoro::Task<> openWithArguments(QString route, fw::ArgMap arguments) override
    {
        fw::Navigator* navigator = fw::Navigator::root();
        if (!navigator)
            co_return;
        auto opened = navigator->toNamed(route, std::any(std::move(arguments)));
        co_await std::move(opened);
    }

    // Pages are closed from the top until the catalogue is reached; it is recognised by either its
    // name or its pattern.
    void backToCatalogue() override
    {
        if (fw::Navigator* navigator = fw::Navigator::root())
            navigator->until([](const fw::RouteInfo& route) {
                return route.name == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING
                    || route.pattern == Routes::POINT_OF_SALE_SELECT_ITEMS_LISTING;
            });
    }
};

} // namespace

void PosItemsListingMobBinding::dependencies(const fw::RouteContext& ctx)
{
    // The two need each other: the controller is created with ports that hold the dialogs, and the
    // dialogs are given the controller afterwards. It is registered last, when both are connected.
    auto dialogs = std::make_shared<PosMobScreenDialogs>();
    auto controller = PosItemsListingMobController::create(
        pos_till_route::ports(ctx, dialogs), std::make_shared<PosMobRoutesOnScreen>(), pos_till_route::arguments(ctx));
    dialogs->attach(controller);
    ctx.registry().put(controller);
}

std::shared_ptr<PosItemsListingMobController> posMobSaleOf(const fw::RouteContext& ctx)
{
    return fw::argValue<std::shared_ptr<PosItemsListingMobController>>(ctx.arguments, PosItemsListingMobController::kSaleArgument)
        .value_or(nullptr);
}

QWidget* posMobNoSalePage(const QString& title)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("posMobNoSale"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CustomAppBarCustom(
        [] {
            // The navigator is looked up at the press, not when the page is built.
            if (fw::Navigator* navigator = fw::Navigator::root())
                navigator->back();
        },
        title, {}, page));
    column->addStretch(1);
    return page;
}
