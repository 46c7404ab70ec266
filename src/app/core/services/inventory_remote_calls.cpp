/*
 * Builds the stock requests and runs them through V1ApiInvoker. Each call trims the business id,
 * takes a prepared operation from stockOperation, adds its own query or body and awaits the run. A
 * blank id becomes a guard on the operation instead of an early return, so it reaches the caller
 * as an ordinary failed ApiResult. Replies share one decoder, which hands on the data object
 * without reading its fields.
 */
#include "app/core/services/inventory_remote_calls.h"

#include "data/remote/v1/core/v1_api_invoker.h"

#include <QtCore/QSet>

#include <boost/json/value.hpp>

using namespace remote;

namespace inventory_calls {

namespace {

// The data of a reply when it is an object; an empty object for an absent or null data.
Decoded<boost::json::object> decodeObjectData(const boost::json::value& data, const boost::json::value&)
{
    if (data.is_null())
        return Decoded<boost::json::object>::ok({});
    if (const auto* object = data.if_object())
        return Decoded<boost::json::object>::ok(*object);
    // An array, text or number is an error rather than an empty object, so a malformed reply is
    // not mistaken for one without data.
    return Decoded<boost::json::object>::fail(QStringLiteral("stock reply data is not an object"));
}

// Expects an id that is already trimmed: only an empty one sets the guard, so "  " would pass as a
// business.
ApiOperation<boost::json::object> stockOperation(const QString& name, const QByteArray& method, const QString& path,
                                                 const QString& businessId)
{
    ApiOperation<boost::json::object> op;
    op.name = name;
    op.method = method;
    op.path = path;
    op.decode = &decodeObjectData;
    op.showLoading = false;
    if (businessId.isEmpty())
        op.guard = ApiError::local(QStringLiteral("BUSINESS_ID_REQUIRED"), QStringLiteral("business id is empty"),
                                   QStringLiteral("Please select a business first."));
    return op;
}

} // namespace

QCoro::Task<ApiResult<boost::json::object>> lowStockSummary(QString businessId)
{
    const QString id = businessId.trimmed();
    ApiOperation<boost::json::object> op = stockOperation(QStringLiteral("inventoryReads.lowStockSummary"), "GET",
                                                          QStringLiteral("inventory-reads/low-stock-summary"), id);
    addQueryItem(op.query, QStringLiteral("businessId"), id);
    addQueryItem(op.query, QStringLiteral("previewLimit"), QString::number(kLowStockPreviewLimit));
    auto task = V1ApiInvoker::run<boost::json::object>(std::move(op));
    co_return co_await std::move(task);
}

QCoro::Task<ApiResult<boost::json::object>> stockLookup(QString businessId, QStringList keys)
{
    const QString id = businessId.trimmed();
    boost::json::array productIds;
    // The set only detects repeats; the array keeps the order of first appearance. Keys " a ",
    // "b", "a" and "" give ["a", "b"].
    QSet<QString> seen;
    for (const QString& raw : keys) {
        const QString key = raw.trimmed();
        if (key.isEmpty() || seen.contains(key))
            continue;
        seen.insert(key);
        productIds.emplace_back(key.toStdString());
    }
    ApiOperation<boost::json::object> op =
        stockOperation(QStringLiteral("inventoryReads.stockLookup"), "POST", QStringLiteral("inventory-reads/stock-lookup"), id);
    // The guard is looked at first, so a blank business id is reported as an error even when no
    // key is left, instead of passing as an empty success.
    if (!op.guard && productIds.empty()) {
        boost::json::object empty;
        empty["inventoryInfoDataMap"] = boost::json::object();
        co_return ApiResult<boost::json::object>::success(std::move(empty));
    }
    boost::json::object body;
    body["businessId"] = id.toStdString();
    body["productIds"] = std::move(productIds);
    op.body = V1ApiInvoker::encode(body);
    auto task = V1ApiInvoker::run<boost::json::object>(std::move(op));
    co_return co_await std::move(task);
}

// The lines go out as given, and an empty list is sent as "lines": []. The body is built even for
// a blank id; the guard is what stops that call.
QCoro::Task<ApiResult<boost::json::object>> adjustStock(QString businessId, boost::json::array lines)
{
    const QString id = businessId.trimmed();
    ApiOperation<boost::json::object> op = stockOperation(QStringLiteral("inventoryWrites.adjustStock"), "POST",
                                                          QStringLiteral("inventory-writes/adjust-stock"), id);
    boost::json::object body;
    body["businessId"] = id.toStdString();
    body["lines"] = std::move(lines);
    op.body = V1ApiInvoker::encode(body);
    auto task = V1ApiInvoker::run<boost::json::object>(std::move(op));
    co_return co_await std::move(task);
}

} // namespace inventory_calls
