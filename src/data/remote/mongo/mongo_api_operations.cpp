#include "data/remote/mongo/mongo_api_operations.h"

#include "app/base/json/json_write.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/session_ports.h"
#include "data/remote/v1/core/http_client.h"
#include "data/remote/v1/core/reply_reading.h"
#include "data/remote/v1/core/v1_dio_client.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "framework/async.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <boost/json.hpp>

using namespace remote;

namespace {

constexpr std::chrono::milliseconds kLimit{45000};

QCoro::Task<HttpOutcome> exchange(QByteArray method, QString url, std::optional<boost::json::value> body)
{
    HttpRequest req;
    req.method = std::move(method);
    req.path = std::move(url);
    if (body)
        req.body = jsonio::toJsonText(*body);
    auto client = directClient(DirectClient::Documents);
    auto task = client->send(std::move(req));
    co_return co_await std::move(task);
}

ApiError transportError(const HttpError& e)
{
    return V1ApiInvoker::fromHttpError(e);
}

// The reply's status in the message; its body stays out of messages and logs: the documents
// written here include the user's session records, and a refusal may echo them back.
ApiError statusError(const QString& prefix, const HttpResponse& r)
{
    return ApiError(statusToCode(r.status), prefix + QStringLiteral("HTTP %1").arg(r.status), defaultMessageForStatus(r.status),
                    r.status);
}

ApiError parseFailure(const QString& what)
{
    return ApiError(QStringLiteral("PARSE_ERROR"), what,
                    QStringLiteral("The server response could not be understood. Please try again."), 200);
}

// The "records" of a query reply; none for any other shape.
std::optional<QList<boost::json::object>> readRecords(const HttpResponse& reply)
{
    const boost::json::value* v = reply.json();
    if (!v || !v->is_object())
        return std::nullopt;
    const auto* records = v->as_object().if_contains("records");
    if (!records || !records->is_array())
        return std::nullopt;
    QList<boost::json::object> out;
    for (const auto& r : records->as_array()) {
        if (!r.is_object())
            return std::nullopt;
        out.append(r.as_object());
    }
    return out;
}

template <typename F, typename... A>
void safeCall(const F& f, const A&... args)
{
    if (!f)
        return;
    try {
        f(args...);
    } catch (const std::exception& e) {
        qCWarning(lcRemote).noquote() << "[MongoApiOperations] callback failed: " + QString::fromUtf8(e.what());
    } catch (...) {
        qCWarning(lcRemote) << "[MongoApiOperations] callback failed";
    }
}

ApiError noDocumentAddress()
{
    return ApiError::invalidPathId();
}

bool written(int status)
{
    return status == 200;
}

// One write to a document (PUT, PATCH, DELETE): done when `completed` accepts the reply's
// status, else a failure whose message names the operation and the status.
QCoro::Task<ApiResult<NoPayload>> writeDocument(QByteArray method, const char* operation, QString collectionPath, QString docId,
                                                std::optional<boost::json::value> body, bool (*completed)(int))
{
    const std::optional<QString> url = UrlContants::mongoCollectionDocUrl(collectionPath, docId);
    if (!url)
        co_return ApiResult<NoPayload>::failure(noDocumentAddress());
    auto task = exchange(std::move(method), *url, std::move(body));
    const HttpOutcome outcome = co_await std::move(task);
    if (!outcome.response)
        co_return ApiResult<NoPayload>::failure(transportError(*outcome.error));
    if (!completed(outcome.response->status))
        co_return ApiResult<NoPayload>::failure(
            statusError(QString::fromLatin1(operation) + QStringLiteral(" failed: "), *outcome.response));
    co_return ApiResult<NoPayload>::success(NoPayload{});
}

} // namespace

MongoApiOperations& MongoApiOperations::instance()
{
    static MongoApiOperations ops;
    return ops;
}

bool MongoApiOperations::isOnline()
{
    return session_ports::isConnectionAvailable();
}

boost::json::object MongoApiOperations::queryBody(const boost::json::array& clauses, std::optional<int> limit,
                                                  const std::optional<QString>& startAfterDocId)
{
    boost::json::object q;
    q["filters"] = clauses;
    q["orderDirection"] = "desc";
    if (limit)
        q["limit"] = *limit;
    if (startAfterDocId)
        q["startAfterDocId"] = startAfterDocId->toStdString();
    return q;
}

QCoro::Task<ApiResult<MongoApiOperations::Record>> MongoApiOperations::getDocumentRaw(QString collectionPath, QString docId)
{
    const std::optional<QString> url = UrlContants::mongoCollectionDocUrl(collectionPath, docId);
    if (!url)
        co_return ApiResult<Record>::failure(noDocumentAddress());
    auto task = exchange(QByteArrayLiteral("GET"), *url, std::nullopt);
    const HttpOutcome outcome = co_await std::move(task);
    if (!outcome.response)
        co_return ApiResult<Record>::failure(transportError(*outcome.error));
    // Only "not found" means no document; any other status is a failed read, never an empty one
    // (a caller that writes defaults over "no document" would overwrite real data).
    if (outcome.response->status == 404)
        co_return ApiResult<Record>::success(std::nullopt);
    if (outcome.response->status != 200)
        co_return ApiResult<Record>::failure(statusError(QStringLiteral("getDocumentRaw failed: "), *outcome.response));
    const boost::json::value* json = outcome.response->json();
    if (!json || !json->is_object())
        co_return ApiResult<Record>::failure(parseFailure(QStringLiteral("document reply is not a JSON object")));
    const boost::json::value& v = *json;
    const auto* exists = v.as_object().if_contains("exists");
    if (!exists || !exists->is_bool() || !exists->as_bool())
        co_return ApiResult<Record>::success(std::nullopt);
    const auto* data = v.as_object().if_contains("data");
    if (!data || !data->is_object())
        co_return ApiResult<Record>::success(Record());
    co_return ApiResult<Record>::success(data->as_object());
}

QCoro::Task<ApiResult<NoPayload>> MongoApiOperations::setDocumentData(QString collectionPath, Record document, QString docId)
{
    return writeDocument(QByteArrayLiteral("PUT"), "setDocumentData", std::move(collectionPath), std::move(docId),
                         boost::json::value(std::move(document)), &written);
}

QCoro::Task<ApiResult<NoPayload>> MongoApiOperations::patchDocumentData(QString collectionPath, Record fields, QString docId)
{
    return writeDocument(QByteArrayLiteral("PATCH"), "patchDocumentData", std::move(collectionPath), std::move(docId),
                         boost::json::value(std::move(fields)), &written);
}

QCoro::Task<ApiResult<NoPayload>> MongoApiOperations::deleteDocumentByPath(QString collectionPath, QString docId)
{
    return writeDocument(QByteArrayLiteral("DELETE"), "deleteDocumentByPath", std::move(collectionPath), std::move(docId),
                         std::nullopt, [](int) { return true; });
}

QCoro::Task<ApiResult<QList<MongoApiOperations::MaybeDoc>>>
MongoApiOperations::getDocumentsParallelRaw(QList<MongoDocRequest> requests)
{
    using Out = ApiResult<QList<MaybeDoc>>;
    if (requests.isEmpty())
        co_return Out::success(QList<MaybeDoc>());
    std::vector<QCoro::Task<ApiResult<Record>>> reads;
    reads.reserve(size_t(requests.size()));
    for (const auto& r : requests)
        reads.push_back(getDocumentRaw(r.collectionPath, r.docId));
    auto all = fw::whenAll(std::move(reads));
    auto limited = fw::withTimeout(std::move(all), kLimit, QStringLiteral("getDocumentsParallelRaw"));
    std::optional<std::vector<ApiResult<Record>>> results = co_await std::move(limited);
    if (!results)
        co_return Out::failure(ApiError(QStringLiteral("REQUEST_TIMEOUT"), QStringLiteral("getDocumentsParallelRaw timed out"),
                                        ApiError::requestTimeout().userMessage(), 0));
    QList<MaybeDoc> docs;
    for (const auto& r : *results) {
        if (r.isFailure())
            co_return Out::failure(*r.error());
        docs.append(r.data());
    }
    co_return Out::success(std::move(docs));
}

QCoro::Task<ApiResult<QList<MongoApiOperations::Record>>> MongoApiOperations::queryRecords(QString collectionPath,
                                                                                           boost::json::array clauses,
                                                                                           std::optional<int> limit,
                                                                                           std::optional<QString> startAfterDocId)
{
    using Out = ApiResult<QList<Record>>;
    if (!isOnline()) {
        fw::toastError(QStringLiteral("No internet connection"), QStringLiteral("Error"));
        co_return Out::failure(ApiError(QStringLiteral("NETWORK_ERROR"), QStringLiteral("No internet connection"),
                                        QStringLiteral("No internet connection"), 0));
    }
    std::optional<boost::json::value> body(boost::json::value(queryBody(clauses, limit, startAfterDocId)));
    auto task = exchange(QByteArrayLiteral("POST"), UrlContants::mongoCollectionQueryUrl(collectionPath), std::move(body));
    const HttpOutcome outcome = co_await std::move(task);
    // A sent query takes the full-screen loader down once it is answered, whatever the answer.
    fw::hideLoader();
    if (!outcome.response)
        co_return Out::failure(transportError(*outcome.error));
    if (outcome.response->status != 200)
        co_return Out::failure(statusError(QStringLiteral("API error: "), *outcome.response));
    std::optional<QList<Record>> records = readRecords(*outcome.response);
    if (!records)
        co_return Out::failure(parseFailure(QStringLiteral("query reply has no list of records")));
    co_return Out::success(std::move(*records));
}

QCoro::Task<void> MongoApiOperations::getAllRecordsWithQuery(QString collectionPath, boost::json::array clauses,
                                                             std::optional<int> limit,
                                                             std::function<void(const ApiError&)> onError,
                                                             std::function<void(const QList<Record>&)> onSuccess,
                                                             std::optional<QString> startAfterDocId)
{
    auto task = queryRecords(std::move(collectionPath), std::move(clauses), limit, std::move(startAfterDocId));
    const ApiResult<QList<Record>> result = co_await std::move(task);
    if (result.isFailure()) {
        safeCall(onError, *result.error());
        co_return;
    }
    QList<Record> records;
    if (result.data())
        records = *result.data();
    safeCall(onSuccess, records);
}
