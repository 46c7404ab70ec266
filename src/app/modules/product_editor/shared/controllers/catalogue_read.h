// One read of the catalogue, as the product form and its pickers make it: the busy flag is up while
// it runs, a reply that a newer read or a closed screen has made stale is dropped without a word,
// and a failed read is told once in a snack bar while what was shown stays as it was.
#pragma once

#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "app/models/product.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

namespace product_editor {

// `read` starts the request. The products come back only when they are to be shown: after a
// failure, or a reply no longer current, there is nothing, and the caller touches nothing.
// `guard` and `busy` belong to the caller, whose guard's ticket says whether they still exist.
// `reason`, when given, tells why the read failed as the user is to read it; an empty reason
// leaves the caller's own `failure` text.
template <class Read>
QCoro::Task<std::optional<std::vector<Product>>> readCatalogue(fw::RequestGuard& guard, fw::Rx<bool>& busy, QString failure,
                                                               Read read, std::function<QString()> reason = {})
{
    auto ticket = guard.next();
    busy.set(true);
    auto request = read();
    std::optional<std::vector<Product>> loaded = co_await std::move(request);
    if (!ticket.isCurrent())
        co_return std::nullopt;
    busy.set(false);
    if (!loaded) {
        const QString told = reason ? reason() : QString();
        SnackBarHelper::error(told.isEmpty() ? failure : told);
    }
    co_return loaded;
}

} // namespace product_editor
