// The product editor's pop-ups that end themselves: the fixed-items picker, the ingredient picker
// and the quick add of a raw material. Each controller ends its dialog through its `close` member
// (the chosen result, or none for a cancel); the dialog's handle is given to it here, once, and
// taken back when the dialog has gone, so a controller never outlives its dialog holding it.
#pragma once

#include "framework/navigator.h"
#include "framework/route_context.h"

#include <memory>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

// `makeView(controller)` builds the dialog's content; the controller is put into the dialog's own
// scope. Resolves to what the controller closed with, or none when it was cancelled or removed.
template <typename Result, typename Controller, typename MakeView>
QCoro::Task<std::optional<Result>> openClosingDialog(fw::Navigator& navigator, std::shared_ptr<Controller> controller,
                                                     fw::PopupOptions options, MakeView makeView)
{
    options.bindings.push_back([controller](const fw::RouteContext& ctx) { ctx.registry().put(controller); });
    auto opened = navigator.openDialog<Result>(
        [makeView = std::move(makeView)](const fw::RouteContext& ctx) -> QWidget* {
            auto c = ctx.find<Controller>();
            c->close = [handle = ctx.dialog()](std::optional<Result> result) {
                if (result)
                    handle.close(std::move(*result));
                else
                    handle.close();
            };
            return makeView(c);
        },
        std::move(options));
    auto outcome = co_await opened;
    controller->close = nullptr;
    co_return std::move(outcome.value);
}
