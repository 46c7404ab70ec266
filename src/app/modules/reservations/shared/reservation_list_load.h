// The customer's bookings and the business's reservable products load alike: each load starts
// from an empty list, so a refresh shows the placeholders until it ends; without an id nothing is
// asked; a failed read leaves the list empty with its failure beside it, so it never reads as
// "nothing yet". (The business's own reservations keep what they showed on a failure instead.)
#pragma once

#include "framework/async.h"
#include "framework/life_token.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

namespace reservations {

// `read` starts the request for `id`. The reply comes back only when it is to be shown: none
// without an id, after a failure (its error is in `loadError` by then), or when a newer load or
// the closed screen made it stale, and then the caller touches nothing. The caller shows the rows.
template <class Reply, class Row, class Read>
QCoro::Task<std::optional<Reply>> loadListAfresh(fw::RequestGuard& loads, fw::LifeToken life, fw::Rx<bool>& isLoading,
                                                 fw::Rx<QString>& loadError, fw::Rx<std::vector<Row>>& rows, QString id,
                                                 Read read)
{
    auto ticket = loads.next();
    isLoading.set(true);
    loadError.set(QString());
    rows.set({});
    if (id.trimmed().isEmpty()) {
        isLoading.set(false);
        co_return std::nullopt;
    }
    auto request = read(id);
    Reply reply = co_await fw::guarded(std::move(life), std::move(request));
    if (!ticket.isCurrent())
        co_return std::nullopt;
    isLoading.set(false);
    loadError.set(reply.error);
    if (!reply.error.isEmpty())
        co_return std::nullopt;
    co_return reply;
}

} // namespace reservations
