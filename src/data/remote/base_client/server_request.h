// The single entry of the older request form: online it goes to the gateway; offline (or when the
// gateway finds the back end out of reach) a write
// on the desktop is queued for the offline runtime (stamped with the user, business and session
// epoch it was made under) and answered at once; everything else waits for the connection. The
// offline runtime and the no-internet manager register their queues in the framework registry
// (put<OfflineMutationQueue>, put<ParkedRequestQueue>).
#pragma once

#include "data/remote/base_client/request_attr.h"
#include "data/remote/v1/core/api_result.h"

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

class MongoRestRequestHandler;

// The offline runtime's queue of legacy writes (desktop offline mode).
class OfflineMutationQueue {
public:
    enum class Operation { Create, Update, Delete };
    virtual ~OfflineMutationQueue() = default;
    virtual bool enabled() const = 0; // desktop build and "desktop_offline_enabled"
    // True once the write is stored; false when it could not be kept.
    virtual QCoro::Task<bool> enqueueSyncItem(QString entity, Operation op, boost::json::object payload) = 0;
    // Whether writes of the signed-in user wait in the queue: a new one then queues behind them
    // instead of overtaking them.
    virtual bool holdsWrites() const { return false; }
    // A write to `url` went through straight to the back end: a failed write to the same address
    // is older than what the back end now holds, and Retry must never send it over it.
    virtual void noteWriteWentThrough(const QString& url) { (void)url; }
};

// The no-internet manager's queue of parked requests, replayed when the connection returns. It
// answers in the form the rest of the program reads; the older response form stays inside the
// gateway.
class ParkedRequestQueue {
public:
    using Result = remote::ApiResult<boost::json::object>;
    virtual ~ParkedRequestQueue() = default;
    virtual QCoro::Task<Result> queueRequest(std::function<QCoro::Task<Result>()> action) = 0;
    // A write, parked as a request the queue can keep across a restart; by default it is
    // repeated through the gateway like any other parked request.
    virtual QCoro::Task<Result> queueWrite(RequestAttr attr);
    // As OfflineMutationQueue::noteWriteWentThrough, for the writes this queue gave up on.
    virtual void noteWriteWentThrough(const QString& url) { (void)url; }
};

class ServerRequest {
public:
    static QCoro::Task<ServerResponse> request(RequestAttr attr);
    // Sends through the gateway now, whatever the connection flag says, and never queues: how a
    // queue repeats a request it holds. A back end out of reach answers isOutOfReach().
    static QCoro::Task<ServerResponse> sendNow(RequestAttr attr);
    // The answer when the back end could not be reached ("NETWORK_ERROR"): the request was not
    // taken and may be sent again under the same idempotency key.
    static bool isOutOfReach(const ServerResponse& response);
    static bool isOutOfReach(const remote::ApiResult<boost::json::object>& result);
    // The back end answered with a server error (HTTP 5xx): it did not take the write now, and
    // the same write under the same key may go again later. Any other failing answer (a 4xx) is a
    // refusal: the write is never taken as it stands.
    static bool isServerError(const remote::ApiResult<boost::json::object>& result);
    // sendNow() answered as an ApiResult, as a queue hands it to its caller.
    static QCoro::Task<remote::ApiResult<boost::json::object>> sendNowResult(RequestAttr attr);

    // The one way out of the older request path for the rest of the program: request() with its
    // answer as an ApiResult. A success keeps the response's data and message; a failure keeps
    // its code, its message, and the text shown for it (ServerResponse::userMessage).
    static QCoro::Task<remote::ApiResult<boost::json::object>> call(RequestAttr attr);
    static remote::ApiResult<boost::json::object> toApiResult(const ServerResponse& response);

    // The payload handed to the offline runtime for a queued write.
    static boost::json::object offlinePayload(const RequestAttr& attr);
    static bool isNetworkErrorText(const QString& text);
};
