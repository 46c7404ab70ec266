#include "data/remote/base_client/server_request.h"

#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/remote_env.h"
#include "data/remote/session_ports.h"
#include "data/remote/source/mongo_rest_request_handler.h"
#include "data/remote/v1/customers/customer_v1_handler.h"
#include "framework/registry.h"

#include <QtCore/QUuid>

namespace {
struct Slots {
    std::shared_ptr<MongoRestRequestHandler> gateway;
};
Slots& slots()
{
    static Slots s;
    return s;
}

MongoRestRequestHandler& gateway()
{
    auto& g = slots().gateway;
    // Customer requests are served by the versioned customers resource before any route row.
    if (!g)
        g = std::make_shared<MongoRestRequestHandler>(std::make_shared<CustomerV1Handler>());
    return *g;
}

ServerResponse networkError()
{
    ServerResponse r;
    r.code = QStringLiteral("NETWORK_ERROR");
    r.message = QStringLiteral("No internet connection");
    return r;
}

// Reads sent as POST must never be queued as writes.
bool isReadOnlyOperation(const RequestAttr& attr)
{
    // A whole address is compared whole: route names are only read from addresses under the
    // current root, and every address of another server would otherwise share one.
    if (attr.url.startsWith(QLatin1String("http")))
        return attr.url.section(QLatin1Char('?'), 0, 0) == UrlContants::GET_BACKUP_DOCUMENTS();
    QString base = attr.url;
    if (const int i = base.indexOf(QLatin1Char('/')); i > 0)
        base = base.left(i);
    return base == QLatin1String("GET_BACKUP_DOCUMENTS");
}

// A parked request's answer back in the older form for request(); call() turns it into the same
// ApiResult again.
ServerResponse fromApiResult(const remote::ApiResult<boost::json::object>& result)
{
    ServerResponse r;
    if (result.isSuccess()) {
        r.success = true;
        r.data = result.data().value_or(boost::json::object());
        r.message = result.message().value_or(QString());
    } else {
        r.code = result.error()->code();
        r.message = result.error()->message();
        r.httpStatus = result.error()->statusCode();
    }
    return r;
}

} // namespace

bool ServerRequest::isNetworkErrorText(const QString& text)
{
    const QString t = text.toLower();
    return t.contains(QLatin1String("socket")) || t.contains(QLatin1String("connection")) || t.contains(QLatin1String("network"))
        || t.contains(QLatin1String("failed host lookup")) || t.contains(QLatin1String("no internet"));
}

boost::json::object ServerRequest::offlinePayload(const RequestAttr& attr)
{
    boost::json::object headers = attr.headers;
    for (const char* k : {"Authorization", "authorization", "refreshToken"})
        headers.erase(k);
    boost::json::object p;
    p["url"] = attr.url.toStdString();
    p["requestType"] = httpMethodName(attr.requestType).toStdString();
    p["headers"] = std::move(headers);
    p["queryParams"] = attr.queryParams;
    p["pathParams"] = attr.pathParams;
    p["body"] = attr.body;
    // Replay is refused under another user, business or session.
    p["userId"] = remote::currentUserId().toStdString();
    p["businessId"] = remote::currentDefaultBusinessId().toStdString();
    p["sessionEpoch"] = session_ports::tokens()->sessionEpoch().toStdString();
    return p;
}

QCoro::Task<ServerResponse> ServerRequest::request(RequestAttr attr)
{
    const bool write =
        attr.requestType == HttpMethod::POST || attr.requestType == HttpMethod::PUT || attr.requestType == HttpMethod::DELETE_;
    // A write carries its key from the first attempt on: when the back end took it but the answer
    // was lost, the repetition under the same key is the same write, not a second one.
    if (write && !isReadOnlyOperation(attr) && !attr.headers.contains("Idempotency-Key"))
        attr.headers["Idempotency-Key"] = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    bool offline = !session_ports::isConnectionAvailable();
    auto queue = fw::Registry::instance().find<OfflineMutationQueue>();
    const bool queueable = queue && queue->enabled() && write && !isReadOnlyOperation(attr);
    // A write made while older ones wait behind it would overtake them and be overwritten by
    // them when they replay: it joins the queue instead.
    if (queueable && queue->holdsWrites())
        offline = true;
    if (!offline) {
        std::optional<ServerResponse> answer;
        QString errorText;
        try {
            answer = co_await gateway().handle(attr);
        } catch (const std::exception& e) {
            errorText = QString::fromUtf8(e.what());
            if (!isNetworkErrorText(errorText))
                throw;
        }
        // A back end out of reach while the system says "online" is offline all the same.
        if (answer && !isOutOfReach(*answer)) {
            if (write && answer->success) {
                // Written straight through: the failed writes to the same address that either
                // queue keeps are overtaken, as a replayed write would have made them.
                if (queue)
                    queue->noteWriteWentThrough(attr.url);
                if (auto parked = fw::Registry::instance().find<ParkedRequestQueue>())
                    parked->noteWriteWentThrough(attr.url);
            }
            co_return std::move(*answer);
        }
        offline = true;
    }
    if (queueable) {
        OfflineMutationQueue::Operation op = OfflineMutationQueue::Operation::Update;
        if (attr.requestType == HttpMethod::POST)
            op = OfflineMutationQueue::Operation::Create;
        else if (attr.requestType == HttpMethod::DELETE_)
            op = OfflineMutationQueue::Operation::Delete;
        const bool stored = co_await queue->enqueueSyncItem(attr.url, op, offlinePayload(attr));
        // The caller hears "queued" only for a write that is on disk.
        if (!stored) {
            ServerResponse r;
            r.code = QStringLiteral("OFFLINE_QUEUE_FAILED");
            r.message = QStringLiteral("The change could not be kept on this computer to be sent later.");
            co_return r;
        }
        ServerResponse r;
        r.data["queued"] = true;
        r.data["offline"] = true;
        r.success = true;
        r.message = QStringLiteral("Request queued offline");
        r.code = QStringLiteral("OFFLINE_QUEUED");
        co_return r;
    }
    auto parked = fw::Registry::instance().find<ParkedRequestQueue>();
    if (!parked)
        co_return networkError(); // no manager registered: the caller learns at once
    // A read sent as POST waits for the connection like any other read, never as a kept write.
    if (write && !isReadOnlyOperation(attr)) {
        auto parking = parked->queueWrite(std::move(attr));
        const ParkedRequestQueue::Result answer = co_await std::move(parking);
        co_return fromApiResult(answer);
    }
    std::function<QCoro::Task<ParkedRequestQueue::Result>()> action = [attr]() { return ServerRequest::sendNowResult(attr); };
    auto waiting = parked->queueRequest(std::move(action));
    const ParkedRequestQueue::Result answer = co_await std::move(waiting);
    co_return fromApiResult(answer);
}

QCoro::Task<ServerResponse> ServerRequest::sendNow(RequestAttr attr)
{
    return gateway().handle(std::move(attr));
}

bool ServerRequest::isOutOfReach(const ServerResponse& response)
{
    return !response.success && response.code == QLatin1String("NETWORK_ERROR");
}

bool ServerRequest::isOutOfReach(const remote::ApiResult<boost::json::object>& result)
{
    return result.isFailure() && result.error()->code() == QLatin1String("NETWORK_ERROR");
}

bool ServerRequest::isServerError(const remote::ApiResult<boost::json::object>& result)
{
    return result.isFailure() && result.error()->statusCode() >= 500 && result.error()->statusCode() <= 599;
}

QCoro::Task<remote::ApiResult<boost::json::object>> ServerRequest::sendNowResult(RequestAttr attr)
{
    auto sending = sendNow(std::move(attr));
    const ServerResponse response = co_await std::move(sending);
    co_return toApiResult(response);
}

QCoro::Task<ParkedRequestQueue::Result> ParkedRequestQueue::queueWrite(RequestAttr attr)
{
    std::function<QCoro::Task<Result>()> action = [attr]() { return ServerRequest::sendNowResult(attr); };
    auto waiting = queueRequest(std::move(action));
    Result answer = co_await std::move(waiting);
    co_return answer;
}

remote::ApiResult<boost::json::object> ServerRequest::toApiResult(const ServerResponse& response)
{
    using Result = remote::ApiResult<boost::json::object>;
    if (response.success)
        return Result::success(response.data, response.message);
    return Result::failure(remote::ApiError(response.code, response.message, response.userMessage(), response.httpStatus));
}

QCoro::Task<remote::ApiResult<boost::json::object>> ServerRequest::call(RequestAttr attr)
{
    auto task = request(std::move(attr));
    const ServerResponse response = co_await std::move(task);
    co_return toApiResult(response);
}
