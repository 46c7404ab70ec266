// kit::sheetResult: a sheet awaited for the value its primary action closed it with; nothing when
// it was closed, dismissed, removed or could not open. For callers that only tell a value from
// "no value" (most form sheets); one that reads how the sheet ended awaits kit::openSheet itself.
#pragma once

#include "app/custom_widgets/dialogs/kit_sheet.h"

#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

namespace kit {

template <typename T>
QCoro::Task<std::optional<T>> sheetResult(SheetSetup<T> setup)
{
    auto opened = openSheet<T>(std::move(setup));
    fw::RouteOutcome<T> outcome = co_await std::move(opened);
    if (!outcome.hasValue())
        co_return std::nullopt;
    co_return std::move(outcome.value);
}

} // namespace kit
