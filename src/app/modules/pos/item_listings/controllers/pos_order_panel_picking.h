// Asking one of the order panel's pickers on behalf of the till's screen: the one way the panel
// finds its pickers and waits for their answer.
#pragma once

#include "app/modules/pos/item_listings/controllers/pos_order_panel_pickers.h"
#include "framework/async.h"
#include "framework/registry.h"

#include <memory>
#include <optional>

namespace pos_order_panel {

// What `pick` (a call on the pickers) answers, awaited while `life` lasts; nothing when the
// pickers are not there (a build without their screens) or when nothing was picked.
template <class T, class Pick>
QCoro::Task<std::optional<T>> pickWith(fw::LifeToken life, Pick pick)
{
    std::shared_ptr<PosOrderPanelPickers> pickers = fw::Registry::instance().find<PosOrderPanelPickers>();
    if (!pickers)
        co_return std::nullopt;
    auto picking = pick(*pickers);
    std::optional<T> picked = co_await fw::guarded(life, std::move(picking));
    co_return picked;
}

} // namespace pos_order_panel
