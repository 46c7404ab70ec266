// The business filter of the approval listings: the person picks one of the businesses the tab
// offers.
#pragma once

#include "app/models/drop_down.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/life_token.h"

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

namespace approval {

// Asks the person to choose one of the businesses offered; nothing when closed without a choice.
using BusinessPick = std::function<QCoro::Task<std::optional<DropDown>>(std::vector<DropDown>)>;

// The business picked among `options`; nothing when the picker closed without a choice, and
// nothing, told as "No businesses available", when there is none to offer or nobody to ask. The
// owner behind `life` closing meanwhile ends the awaiting coroutine (fw::OwnerGone).
inline QCoro::Task<std::optional<DropDown>> pickBusiness(fw::LifeToken life, BusinessPick pick, std::vector<DropDown> options)
{
    if (options.empty() || !pick) {
        fw::toastError(QStringLiteral("No businesses available"));
        co_return std::nullopt;
    }
    auto picking = pick(std::move(options));
    co_return co_await fw::guarded(life, std::move(picking));
}

} // namespace approval
