// The reply of a screen's newest load of one kind, with `busy` on while it runs. Nothing when a
// newer load of that kind took the ticket's place (the busy state is then the newer one's), or
// when the reply failed, its message then said in an error toast; either way what the screen
// shows stays.
#pragma once

#include "framework/feedback.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <optional>

#include <qcoro/qcorotask.h>

namespace newest_reply {

template <typename Reply>
QCoro::Task<std::optional<Reply>> take(fw::RequestGuard::Ticket ticket, fw::Rx<bool>& busy, QCoro::Task<Reply> request)
{
    busy.set(true);
    Reply reply = co_await std::move(request);
    if (!ticket.isCurrent())
        co_return std::nullopt;
    busy.set(false);
    if (reply.isFailure()) {
        fw::toastError(reply.error()->userMessage());
        co_return std::nullopt;
    }
    co_return std::optional<Reply>(std::move(reply));
}

} // namespace newest_reply
