/*
 * Closes the order detail by handing the base controller a fixed result map, whatever result was
 * passed in.
 */
#include "app/modules/my_orders/shared/my_order_detail_mob_controller.h"

#include "framework/route_context.h"

QCoro::Task<void> MyOrderDetailMobController::handleBackClicked(std::any)
{
    fw::ArgMap result{{QStringLiteral("result"), true}};
    auto leaving = BaseController::handleBackClicked(std::any(std::move(result)));
    co_await std::move(leaving);
}
