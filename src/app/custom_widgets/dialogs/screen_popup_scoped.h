// A page shown in a pop-up with controllers of its own: `binding` puts them into the pop-up's
// scope as it opens, so they live exactly as long as the pop-up does. The task completes when the
// pop-up has closed, at once when it could not open.
#pragma once

#include "app/custom_widgets/dialogs/screen_popup.h"
#include "framework/route_context.h"
#include "framework/routes.h"

#include <qcoro/qcorotask.h>

#include <utility>

inline QCoro::Task<void> showScopedScreenInPopup(fw::PageFactory content, fw::Binding binding, ScreenPopupOptions options)
{
    const fw::DialogHandle handle = showScreenDesignInPopup(
        [content = std::move(content), binding = std::move(binding)](const fw::RouteContext& ctx) -> QWidget* {
            if (binding)
                binding(ctx);
            return content(ctx);
        },
        std::move(options));
    if (handle.id() == 0)
        co_return;
    auto waiting = handle.outcome<bool>();
    co_await std::move(waiting);
}
