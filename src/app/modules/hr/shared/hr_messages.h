// What the HR screens tell the person when the back end refuses or a right is missing.
#pragma once

#include "data/remote/v1/core/api_result.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/life_token.h"
#include "framework/listing.h"
#include "framework/request_guard.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <optional>
#include <utility>
#include <vector>

namespace hr_messages {

// "Operation not allowed": an action of a menu the signed-in role does not hold.
QString notAllowed();
// True, after that refusal's toast, when `may` is false: the action is not taken.
bool refusedUnless(bool may);
// The error's own message, or "Error While requesting" when it has none.
QString failureText(const std::optional<remote::ApiError>& error);

// True when the reply failed or came without its data, the failure then told in a toast; what
// the screen shows is the caller's to keep.
template <typename Reply>
bool toldFailure(const Reply& reply)
{
    if (!reply.isFailure() && reply.data())
        return false;
    fw::toastError(failureText(reply.error()));
    return true;
}

// The reply of a screen's newest load, `isLoading` on while it runs. Nothing when a newer load
// (or the closed screen) took the ticket's place, the state being the newer one's, or when the
// reply failed or came without its data, the failure then told in a toast; either way what the
// screen shows stays.
template <typename Reply>
QCoro::Task<std::optional<Reply>> newestReply(fw::RequestGuard::Ticket ticket, fw::Rx<bool>& isLoading, fw::LifeToken life,
                                              QCoro::Task<Reply> request)
{
    isLoading.set(true);
    Reply reply = co_await fw::guarded(std::move(life), std::move(request));
    if (!ticket.isCurrent())
        co_return std::nullopt;
    isLoading.set(false);
    if (toldFailure(reply))
        co_return std::nullopt;
    co_return std::optional<Reply>(std::move(reply));
}

// A list's reply taken in: its records copied into `into` and an empty text back; a failed
// reply, or one without data, leaves `into` as it was, toasts its message and returns it.
template <typename Reply, typename Row>
QString takeList(const Reply& reply, std::vector<Row>& into)
{
    if (reply.isFailure() || !reply.data()) {
        QString message = failureText(reply.error());
        fw::toastError(message);
        return message;
    }
    into.assign(reply.data()->begin(), reply.data()->end());
    return {};
}

// A list read once and then paged and filtered here: `request`'s records kept in `into`, then
// `loaded` set. Answers the page to give back at once when they are not kept: an empty one when
// the query was cancelled meanwhile, one with the failure's text (toasted) when the read failed;
// nothing once they are kept.
template <typename Row, typename Reply>
QCoro::Task<std::optional<fw::ListingPage<Row>>> keepList(QCoro::Task<Reply> request, std::vector<Row>& into, bool& loaded,
                                                          fw::CancelToken token)
{
    const Reply reply = co_await std::move(request);
    if (token.isCancelled())
        co_return fw::ListingPage<Row>{};
    fw::ListingPage<Row> failed;
    failed.error = takeList(reply, into);
    if (!failed.error.isEmpty())
        co_return failed;
    loaded = true;
    co_return std::nullopt;
}

} // namespace hr_messages
