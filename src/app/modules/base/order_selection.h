// The order a dashboard's detail panel shows: the tapped order at once (the list's copy, often
// without its lines), then as its store holds it in full. A later tap, or clearing the panel,
// wins over a fill still on its way.
#pragma once

#include "app/models/order.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <optional>

#include <qcoro/qcorotask.h>

namespace order_selection {

QCoro::Task<void> select(fw::RequestGuard& guard, fw::Rx<std::optional<Order>>& selected, Order order);
void clear(fw::RequestGuard& guard, fw::Rx<std::optional<Order>>& selected);

} // namespace order_selection
