#include "app/modules/base/order_selection.h"

#include "app/core/utils/order_detail_hydrator.h"

namespace order_selection {

QCoro::Task<void> select(fw::RequestGuard& guard, fw::Rx<std::optional<Order>>& selected, Order order)
{
    const fw::RequestGuard::Ticket ticket = guard.next();
    selected.set(order);
    auto hydrating = OrderDetailHydrator::ensureFullAny(std::move(order), false);
    Order full = co_await std::move(hydrating);
    if (!ticket.isCurrent())
        co_return;
    selected.set(std::move(full));
}

void clear(fw::RequestGuard& guard, fw::Rx<std::optional<Order>>& selected)
{
    (void)guard.next();
    selected.set(std::nullopt);
}

} // namespace order_selection
