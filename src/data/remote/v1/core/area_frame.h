// What every back-end area class shares: the constant guard errors, lenient list and record
// decoding over the records' own readers, the page readers, the common list query with the
// caller's filters, and the walk over every page of a list (with its caps and a flag that says
// when it stopped at one). Included by the areas' .cpp files only; area headers stay light.
#pragma once

#include "app/base/json/json_map.h"
#include "app/base/json/json_read.h"
#include "data/remote/v1/core/api_result.h"
#include "data/remote/v1/core/area_pages.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "framework/feedback.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUrlQuery>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

namespace remote::area {

// ---- guard errors (status 0, no details; nothing is sent) -----------------------------------

struct Guards {
    // "BUSINESS_ID_REQUIRED" / "businessId is empty": a blank business id in most operations.
    static const ApiError& businessIdRequired();
    // "BUSINESS_ID_REQUIRED" / "business id empty": the inventory reads.
    static const ApiError& businessIdEmpty();
    // "BUSINESS_ID_REQUIRED" / "tenant id is empty": the page lists of the HR and expense areas.
    static const ApiError& tenantIdEmpty();
    // "LINKED_WITH_ID_REQUIRED" / "linkedWithId is empty": the shipping addresses.
    static const ApiError& linkedWithIdRequired();
    // "VALIDATION_ERROR" / "id or businessId is empty": an update that names no record or business.
    static const ApiError& idOrBusinessRequired();
    // "BAD_REQUEST" / "id is empty" with the area's own user message.
    static ApiError badRequestId(const QString& userMessage);
    // "VALIDATION_ERROR" / "id is empty" with the area's own user message.
    static ApiError validationId(const QString& userMessage);
    // Any other constant guard error of one operation.
    static ApiError local(const char* code, const char* technical, const char* userMessage);
};

// Sets `error` as the operation's guard when `value` is blank and no earlier guard failed, so
// guards written in order keep "the first failing guard wins".
template <typename T>
void require(ApiOperation<T>& op, const QString& value, const ApiError& error)
{
    if (!op.guard && value.trimmed().isEmpty())
        op.guard = error;
}
template <typename T>
void requireThat(ApiOperation<T>& op, bool holds, const ApiError& error)
{
    if (!op.guard && !holds)
        op.guard = error;
}

// ---- lenient decoding -------------------------------------------------------------------------

// The keys an area's list may sit under in an object reply, tried in order.
using ListKeys = std::vector<std::string_view>;

// The array of a list reply: the data itself when it is an array; in an object, the first of
// `keys` that holds an array (with `nestedAgain`, also an object under that key holding the array
// under the same key again); else none.
const boost::json::array* findList(const boost::json::value& data, const ListKeys& keys, bool nestedAgain = false);

// Like findList, but the first of `keys` whose value is not null decides: its array, or none
// when it holds anything else.
const boost::json::array* findFirstSetList(const boost::json::value& data, const ListKeys& keys);

// A record reader in the records' shape: `T::fromMap`.
template <typename T>
using RecordReader = T (*)(const jsonio::Object&, jsonio::ReadStatus&);

// Every element of `list` that is an object, read in order; other elements are skipped. A
// record whose reader reports a failure fails the whole list (the parse step's "PARSE_ERROR").
template <typename T, typename Reader>
bool readRecords(const boost::json::array* list, Reader&& read, QList<T>& out, QString& problem)
{
    if (!list)
        return true;
    out.reserve(out.size() + qsizetype(list->size()));
    jsonio::ReadStatus status;
    for (const auto& item : *list) {
        const auto* map = item.if_object();
        if (!map)
            continue;
        T record = read(*map, status);
        if (!status.ok()) {
            problem = status.message();
            return false;
        }
        out.append(std::move(record));
    }
    return true;
}

// Every element of `list` that is an object, read in order (other elements are skipped; no list
// gives none). A record that does not read fails the whole list, with `problem` saying why.
template <typename T, typename Reader>
std::optional<std::vector<T>> readAllRecords(const boost::json::array* list, Reader&& read, QString* problem)
{
    std::vector<T> out;
    if (!list)
        return out;
    out.reserve(list->size());
    for (const auto& item : *list) {
        if (!item.is_object())
            continue;
        jsonio::ReadStatus status;
        T record = read(item.get_object(), status);
        if (!status.ok()) {
            if (problem)
                *problem = status.message();
            return std::nullopt;
        }
        out.push_back(std::move(record));
    }
    return out;
}

template <typename T, typename Reader>
Decoded<QList<T>> decodeList(const boost::json::value& data, const ListKeys& keys, Reader&& read, bool nestedAgain = false)
{
    QList<T> out;
    QString problem;
    if (!readRecords<T>(findList(data, keys, nestedAgain), read, out, problem))
        return Decoded<QList<T>>::fail(problem);
    return Decoded<QList<T>>::ok(std::move(out));
}

// One record: data that is not an object gives `empty`; with a record key, the member under it
// when that is an object, else the data object itself.
template <typename T, typename Reader>
Decoded<T> decodeRecord(const boost::json::value& data, std::string_view recordKey, Reader&& read, const T& empty)
{
    const auto* map = data.if_object();
    if (!map)
        return Decoded<T>::ok(empty);
    const boost::json::object* source = map;
    if (!recordKey.empty())
        if (const auto* inner = map->if_contains(recordKey); inner && inner->is_object())
            source = &inner->get_object();
    jsonio::ReadStatus status;
    T record = read(*source, status);
    if (!status.ok())
        return Decoded<T>::fail(status.message());
    return Decoded<T>::ok(std::move(record));
}

// One record under the first of `keys` that is present and not null (a reply names it one way or
// another); when that member is not an object, or no key is present, the data object itself.
template <typename T, typename Reader>
Decoded<T> decodeRecordUnderFirstSet(const boost::json::value& data, std::initializer_list<std::string_view> keys, Reader&& read,
                                     const T& empty)
{
    const auto* map = data.if_object();
    if (!map)
        return Decoded<T>::ok(empty);
    const boost::json::object* source = map;
    for (std::string_view key : keys) {
        const auto* inner = map->if_contains(key);
        if (!inner || inner->is_null())
            continue;
        if (inner->is_object())
            source = &inner->get_object();
        break;
    }
    jsonio::ReadStatus status;
    T record = read(*source, status);
    if (!status.ok())
        return Decoded<T>::fail(status.message());
    return Decoded<T>::ok(std::move(record));
}

// ---- page information ---------------------------------------------------------------------------

enum class Paging {
    Nested,   // meta "pagination" only, else the empty page information
    Flexible, // meta "pagination", or meta itself when it holds page/total/totalPages
};
ApiPagination readPaging(const boost::json::value& meta, Paging rule);

// A page from a list already found: its records as readRecords reads them, its page
// information by `rule`.
template <typename T, typename Reader>
Decoded<PaginatedList<T>> readPage(const boost::json::array* list, const boost::json::value& meta, Paging rule, Reader&& read)
{
    PaginatedList<T> page;
    QString problem;
    if (!readRecords<T>(list, read, page.items, problem))
        return Decoded<PaginatedList<T>>::fail(problem);
    page.pagination = readPaging(meta, rule);
    return Decoded<PaginatedList<T>>::ok(std::move(page));
}

template <typename T, typename Reader>
Decoded<PaginatedList<T>> decodePage(const boost::json::value& data, const boost::json::value& meta, const ListKeys& keys,
                                     Paging rule, Reader&& read, bool nestedAgain = false)
{
    return readPage<T>(findList(data, keys, nestedAgain), meta, rule, read);
}

// A page decoder for ApiOperation::decode.
template <typename T>
Decoder<PaginatedList<T>> pageDecoder(ListKeys keys, Paging rule, RecordReader<T> read, bool nestedAgain = false)
{
    return [keys = std::move(keys), rule, read, nestedAgain](const boost::json::value& data, const boost::json::value& meta) {
        return decodePage<T>(data, meta, keys, rule, read, nestedAgain);
    };
}
// A page decoder whose list is found by findFirstSetList: the first key the server set decides.
template <typename T>
Decoder<PaginatedList<T>> firstSetPageDecoder(ListKeys keys, Paging rule, RecordReader<T> read)
{
    return [keys = std::move(keys), rule, read](const boost::json::value& data, const boost::json::value& meta) {
        return readPage<T>(findFirstSetList(data, keys), meta, rule, read);
    };
}
template <typename T>
Decoder<QList<T>> listDecoder(ListKeys keys, RecordReader<T> read, bool nestedAgain = false)
{
    return [keys = std::move(keys), read, nestedAgain](const boost::json::value& data, const boost::json::value&) {
        return decodeList<T>(data, keys, read, nestedAgain);
    };
}
template <typename T>
Decoder<T> recordDecoder(std::string_view recordKey, RecordReader<T> read)
{
    return [recordKey, read](const boost::json::value& data, const boost::json::value&) {
        return decodeRecord<T>(data, recordKey, read, T::empty());
    };
}
// A reply whose data is not read (deletes, acknowledgements).
Decoded<NoPayload> ignoreData(const boost::json::value&, const boost::json::value&);
// The data as a text-keyed object: a copy of an object, else an empty object.
Decoded<boost::json::object> dataObject(const boost::json::value& data, const boost::json::value&);
Decoded<jsonio::JsonMap> dataMap(const boost::json::value& data, const boost::json::value&);

// ---- queries and bodies ---------------------------------------------------------------------------

// A caller's extra filters: merged after the operation's fixed keys. Null values and texts blank
// after trimming are skipped; any other value goes unchanged (texts untrimmed) and replaces a value
// set before under the same key, in its place.
void mergeFilters(QUrlQuery& query, const boost::json::object& filters);
void mergeFilters(boost::json::object& body, const boost::json::object& filters);

// Sets `key` in the query, replacing an earlier value in its place.
void setQueryItem(QUrlQuery& query, const QString& key, const QString& value);

// The common list query, in its key order: businessId (when scoped), page (the requested page
// when above 0, else 1), limit (the requested size when above 0, else the default; capped when
// the area caps it), sortBy and sortDir (when set), search and view (trimmed, when not blank).
// The area then adds its fixed keys, then mergeFilters() the caller's.
struct ListQuery {
    QString businessId;
    bool businessScoped = true;
    int page = 1;
    int limit = 0;
    int defaultLimit = 10;
    int maxLimit = 0; // 0: no cap
    QString sortBy = QStringLiteral("createdDate");
    QString sortDir = QStringLiteral("desc");
    QString search;
    QString view;
};
QUrlQuery listQuery(const ListQuery& listRequest);

// The common query of one page: the business id (trimmed; a list not scoped to a business clears
// businessScoped), the page and size asked, the search and view; sort and limits as the defaults.
ListQuery pageQuery(const QString& businessId, int page, int limit, const QString& search = {}, const QString& view = {});

// What one page request brings besides its common query: the caller's filters, its cancel token
// (when the operation takes one) and loader, the area's fixed keys, and the guard a blank business
// id fails (business-scoped lists only).
struct PageCall {
    boost::json::object filters;
    std::optional<CancelToken> cancel;
    bool showLoading = false;
    std::vector<std::pair<QString, QString>> fixedItems;
    ApiError blankBusiness = Guards::businessIdRequired();
};

// Sends one page operation: its query is the common query of `query`, then the fixed keys, then
// the caller's filters (mergeFilters); a business-scoped list with a blank business id fails with
// the call's guard before anything is sent.
template <typename T>
QCoro::Task<ApiResult<PaginatedList<T>>> runPage(ApiOperation<PaginatedList<T>> op, const ListQuery& query, PageCall call)
{
    op.query = listQuery(query);
    for (const auto& [key, value] : call.fixedItems)
        addQueryItem(op.query, key, value);
    mergeFilters(op.query, call.filters);
    op.cancel = std::move(call.cancel);
    op.showLoading = call.showLoading;
    if (query.businessScoped)
        require(op, query.businessId, call.blankBusiness);
    return V1ApiInvoker::run(std::move(op));
}

// An operation on `path` for one business: GET unless the area sets another method, the business id
// (as given, the caller trims it) its first query key; a blank id fails it with `blank` before
// anything is sent.
template <typename T>
ApiOperation<T> businessOperation(QString name, std::optional<QString> path, const QString& businessId,
                                  const ApiError& blank = Guards::businessIdRequired())
{
    ApiOperation<T> op;
    op.name = std::move(name);
    op.path = std::move(path);
    require(op, businessId, blank);
    addQueryItem(op.query, QStringLiteral("businessId"), businessId);
    return op;
}

// An operation that sends `body` with `method` to `path` and reads its reply with `decode`; the
// loader shows while it runs when asked. The area adds its guards, cancel token and headers.
template <typename T>
ApiOperation<T> bodyOperation(QString name, QByteArray method, std::optional<QString> path, const boost::json::value& body,
                              Decoder<T> decode, bool showLoading = false)
{
    OperationRequest request{.name = std::move(name),
                             .method = std::move(method),
                             .path = std::move(path),
                             .body = V1ApiInvoker::encode(body),
                             .showLoading = showLoading};
    return ApiOperation<T>{std::move(request), std::move(decode)};
}

// Body helpers: a text only when not blank after trimming (trimmed); the business scope keys.
void putTrimmedIfSet(boost::json::object& body, std::string_view key, const QString& text);
void putBusinessScope(boost::json::object& body, const QString& businessId);
// The body of a new record: the record's map with its owner key set (trimmed) and without the
// fields the server assigns (id, createdDate). The steps run in this order, so the keys are sent
// in the order they always were.
boost::json::object newRecordBody(boost::json::object record, std::string_view ownerKey, const QString& ownerId);

// ---- every page of a list --------------------------------------------------------------------------

struct ListAllLimits {
    int pageSize = 100; // clamped into 1..100
    int maxPages = 50;
    int maxRecords = 5000;
};

// Walks the pages one after another: `fetch(page, pageSize)` returns the area's list task. The
// guard (when set) fails at once; the first failed page fails the walk and drops the rows; a page
// without page information ends it (the empty page information says no next page). With
// `showLoader` the loader shows once around the whole walk.
template <typename T, typename Fetch>
QCoro::Task<ApiResult<AllPages<T>>> listAll(std::optional<ApiError> guard, ListAllLimits limits, Fetch fetch,
                                            bool showLoader = false)
{
    if (guard)
        co_return ApiResult<AllPages<T>>::failure(*guard);
    const int pageSize = std::clamp(limits.pageSize, 1, 100);
    fw::LoaderScope loader(showLoader);
    AllPages<T> all;
    bool more = false;
    for (int page = 1; page <= limits.maxPages; ++page) {
        auto task = fetch(page, pageSize);
        ApiResult<PaginatedList<T>> result = co_await std::move(task);
        if (result.isFailure())
            co_return ApiResult<AllPages<T>>::failure(*result.error());
        const auto& data = result.data();
        if (!data) {
            more = false;
            break;
        }
        more = data->pagination && data->pagination->hasNext;
        const qsizetype room = qsizetype(limits.maxRecords) - all.items.size();
        const qsizetype take = std::min(room, data->items.size());
        for (qsizetype i = 0; i < take; ++i)
            all.items.append(data->items[i]);
        if (all.items.size() >= limits.maxRecords) {
            more = more || take < data->items.size();
            break;
        }
        if (!more)
            break;
    }
    all.truncated = more;
    co_return ApiResult<AllPages<T>>::success(std::move(all));
}

} // namespace remote::area
