// One back-end resource described once: where its collection lives, how a path to one record is
// built (each id percent-encoded), how a record reply is read, and the name its operations log
// under. list/get/create/update/remove build the operation of each verb from that row; the area
// then adds what is its own (guards, filters, loader, cancel token) and runs it. Included by the
// areas' .cpp files only.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/v1_api_invoker.h"

#include <boost/json/value.hpp>

#include <optional>
#include <utility>

namespace remote::area {

// The guard of a walk over every page (area::listAll): set when `value` is blank.
inline std::optional<ApiError> guardBlank(const QString& value, const ApiError& error)
{
    if (value.trimmed().isEmpty())
        return error;
    return std::nullopt;
}

// A delete's reply carries nothing worth reading: a success is the answer.
inline Decoded<bool> acknowledged(const boost::json::value&, const boost::json::value&)
{
    return Decoded<bool>::ok(true);
}

template <typename Record>
struct Resource {
    const char* name;       // log prefix: "vendors" → "vendors.create"
    const char* collection; // "vendors", relative to the typed client's base
    IdPath byId;
    Decoder<Record> decode; // a reply that holds one record

    QString operation(const char* action) const
    {
        return QString::fromLatin1(name) + QLatin1Char('.') + QString::fromLatin1(action);
    }

    // A page of the collection with the common list query; the area gives the page decoder
    // because where the rows sit differs from one resource to the next.
    ApiOperation<PaginatedList<Record>> list(const ListQuery& query, Decoder<PaginatedList<Record>> pageDecode,
                                             const char* action = "list") const
    {
        ApiOperation<PaginatedList<Record>> op;
        op.name = operation(action);
        op.path = QString::fromLatin1(collection);
        op.query = listQuery(query);
        op.decode = std::move(pageDecode);
        return op;
    }

    // A page of the collection sent at once with the call's fixed keys, filters and guard
    // (area::runPage).
    QCoro::Task<ApiResult<PaginatedList<Record>>> page(const ListQuery& query, Decoder<PaginatedList<Record>> pageDecode,
                                                       PageCall call = {}, const char* action = "list") const
    {
        return runPage(list(query, std::move(pageDecode), action), query, std::move(call));
    }

    // An operation on one record or one of its sub-paths ("businesses/{}/review-context").
    ApiOperation<Record> at(IdPath path, const QString& id, QByteArray method, const char* action) const
    {
        ApiOperation<Record> op;
        op.name = operation(action);
        op.method = std::move(method);
        op.path = path(id);
        op.decode = decode;
        return op;
    }

    ApiOperation<Record> get(const QString& id, const char* action = "get") const { return at(byId, id, "GET", action); }

    ApiOperation<Record> create(const boost::json::value& body, const char* action = "create") const
    {
        return bodyOperation<Record>(operation(action), "POST", QString::fromLatin1(collection), body, decode);
    }

    ApiOperation<Record> update(const QString& id, const boost::json::value& body, const char* action = "update") const
    {
        ApiOperation<Record> op = at(byId, id, "PUT", action);
        op.body = V1ApiInvoker::encode(body);
        return op;
    }

    // A new record of a business, or an update of one, sent at once: a blank business id (and for
    // an update a blank record id) fails before anything is sent; the loader shows when asked.
    QCoro::Task<ApiResult<Record>> createFor(const QString& businessId, const boost::json::value& body,
                                             bool showLoading = false) const
    {
        return runOnRecord(create(body), businessId, Guards::businessIdRequired(), showLoading);
    }
    QCoro::Task<ApiResult<Record>> updateFor(const QString& id, const QString& businessId, const boost::json::value& body,
                                             bool showLoading = false) const
    {
        ApiOperation<Record> op = update(id, body);
        requireThat(op, !id.trimmed().isEmpty() && !businessId.trimmed().isEmpty(), Guards::idOrBusinessRequired());
        op.showLoading = showLoading;
        return V1ApiInvoker::run(std::move(op));
    }

    // One record read or deleted by `id` and sent at once: a blank id fails with `blankId` before
    // anything is sent; the loader shows while it runs when asked.
    QCoro::Task<ApiResult<Record>> getOne(const QString& id, const ApiError& blankId, bool showLoading = false,
                                          const char* action = "get") const
    {
        return runOnRecord(get(id, action), id, blankId, showLoading);
    }
    QCoro::Task<ApiResult<bool>> removeOne(const QString& id, const ApiError& blankId, bool showLoading = false,
                                           const char* action = "delete") const
    {
        return runOnRecord(remove(id, action), id, blankId, showLoading);
    }

    ApiOperation<bool> remove(const QString& id, const char* action = "delete") const
    {
        ApiOperation<bool> op;
        op.name = operation(action);
        op.method = "DELETE";
        op.path = byId(id);
        op.decode = &acknowledged;
        return op;
    }

private:
    template <typename T>
    static QCoro::Task<ApiResult<T>> runOnRecord(ApiOperation<T> op, const QString& id, const ApiError& blankId, bool showLoading)
    {
        op.showLoading = showLoading;
        require(op, id, blankId);
        return V1ApiInvoker::run(std::move(op));
    }
};

} // namespace remote::area
