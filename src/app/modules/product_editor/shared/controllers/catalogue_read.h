// One read of the catalogue, as the product form and its pickers make it: the busy flag is up while
// it runs, a reply that a newer read or a closed screen has made stale is dropped without a word,
// and a failed read is told once in a snack bar while what was shown stays as it was.
#pragma once

#include "app/custom_widgets/toasts/snack_bar_helper.h"
#include "data/remote/v1/core/error_translator.h"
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

// What a failed read tells: the back end's words (`told`), else the text of a failure that came
// with none.
inline QString failureText(const QString& told)
{
    return told.isEmpty() ? remote::ApiErrorResolver::fromException(nullptr) : told;
}

// `read` starts the request. The products come back only when they are to be shown: after a
// failure, or a reply no longer current, there is nothing, and the caller touches nothing.
// `guard` and `busy` belong to the caller, whose guard's ticket says whether they still exist.
// `reason` tells why the read failed, in the back end's words for the user.
template <class Read>
QCoro::Task<std::optional<std::vector<Product>>> readCatalogue(fw::RequestGuard& guard, fw::Rx<bool>& busy, Read read,
                                                               std::function<QString()> reason)
{
    auto ticket = guard.next();
    busy.set(true);
    auto request = read();
    std::optional<std::vector<Product>> loaded = co_await std::move(request);
    if (!ticket.isCurrent())
        co_return std::nullopt;
    busy.set(false);
    if (!loaded)
        SnackBarHelper::error(failureText(reason ? reason() : QString()));
    co_return loaded;
}

} // namespace product_editor
