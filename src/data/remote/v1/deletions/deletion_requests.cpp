/*
 * Sends one deletion step and flattens its reply into a single DeletionResult, so callers read a
 * refusal, an empty reply and a success in the same way.
 */
#include "data/remote/v1/deletions/deletion_requests.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/resource.h"
#include "data/remote/v1/core/v1_api_invoker.h"

#include <boost/json.hpp>

namespace deletion_requests {

QCoro::Task<remote::ApiResult<DeletionResult>> post(const char* name, std::optional<QString> path, boost::json::object body)
{
    auto decode = [](const boost::json::value& data, const boost::json::value&) {
        return remote::area::decodeRecord<DeletionResult>(data, {}, &DeletionResult::fromMap, DeletionResult{});
    };
    return remote::V1ApiInvoker::run(
        remote::area::bodyOperation<DeletionResult>(QString::fromLatin1(name), "POST", std::move(path), body, decode, true));
}

DeletionResult resultOf(const remote::ApiResult<DeletionResult>& reply, const QString& failedPrefix)
{
    if (reply.isFailure()) {
        DeletionResult failed;
        failed.error = reply.error()->code();
        failed.message = failedPrefix + reply.error()->userMessage();
        return failed;
    }
    // A reply without data becomes a default result. If that has no message and is no success, the
    // next step makes it, for example, "Error during restore: no result". A message that came with
    // the reply is kept without the prefix.
    DeletionResult result = reply.data().value_or(DeletionResult{});
    if (result.message.isEmpty() && !result.success)
        result.message = failedPrefix + QStringLiteral("no result");
    return result;
}

} // namespace deletion_requests
