#include "app/modules/pos/mobile/bindings/pos_items_listing_mob_binding.h"

#include "app/core/constants/routes.h"
#include "app/core/printing/receipt_printing_port.h"
#include "app/modules/pos/item_listings/widgets/pos_screen_dialogs_on_screen.h"
#include "app/modules/pos/mobile/controllers/pos_items_listing_mob_controller.h"
#include "app/modules/pos/shared/controllers/pos_catalogue_source.h"
#include "app/modules/pos/shared/controllers/pos_loyalty_source.h"
#include "app/modules/pos/shared/widgets/pos_split_bill_sheets_on_screen.h"
#include "app/custom_widgets/app_bars/custom_app_bar.h"
#include "framework/async.h"
#include "framework/navigator.h"
#include "framework/ports.h"
#include "framework/route_context.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

class PosMobRoutesOnScreen final : public PosMobRoutes {
public:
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
    PosCatalogueRouteArguments arguments;
    arguments.isResumeOrderData = fw::argValue<bool>(ctx.arguments, QStringLiteral("isResumeOrderData")).value_or(false);
    arguments.isOrderForModification =
        fw::argValue<bool>(ctx.arguments, QStringLiteral("isOrderForModification")).value_or(false);
    arguments.allowOnlyAdditionsInModification =
        fw::argValue<bool>(ctx.arguments, QStringLiteral("allowOnlyAdditionsInModification")).value_or(false);
    arguments.order = fw::argValue<Order>(ctx.arguments, QStringLiteral("order"));

    auto dialogs = std::make_shared<PosScreenDialogsOnScreen>();
    PosScreenPorts ports;
    ports.catalogue = ctx.registry().require<PosCatalogueSource>();
    ports.dialogs = dialogs;
    ports.holds = ctx.registry().require<PosHeldOrdersStore>();
    ports.loyalty = std::make_shared<RestPosLoyaltySource>();
    ports.splitSheets = std::make_shared<PosSplitBillSheetsOnScreen>();
    ports.printer = fw::pending<PrintDataUtil>();
    auto controller =
        PosItemsListingMobController::create(std::move(ports), std::make_shared<PosMobRoutesOnScreen>(), std::move(arguments));
    dialogs->attach(controller);
    ctx.registry().put(controller);
}

std::shared_ptr<PosItemsListingMobController> posMobSaleOf(const fw::RouteContext& ctx)
{
    return fw::argValue<std::shared_ptr<PosItemsListingMobController>>(ctx.arguments, PosItemsListingMobController::kSaleArgument)
        .value_or(nullptr);
}

QWidget* posMobNoSalePage(const QString& title, const QString& message)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("posMobNoSale"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CustomAppBarCustom(
        [] {
            if (fw::Navigator* navigator = fw::Navigator::root())
                navigator->back();
        },
        title, {}, page));
    auto* text = new QLabel(message, page);
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text, 1);
    return page;
}
