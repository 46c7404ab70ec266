/*
 * Supplies the non-template pieces that area operations are put together from, at both ends of a
 * request. On the way out, listQuery writes the common keys and mergeFilters then lays the
 * caller's filters over them, so a filter can override a page or sort key set earlier. On the way
 * back, findList or findFirstSetList locates the rows inside the reply and readPaging reads the
 * page information from its meta. The guard errors are values only: they take effect once require
 * or requireThat stores one in an operation.
 */
#include "data/remote/v1/core/area_frame.h"

#include "data/remote/v1/core/v1_dio_client.h"

#include <boost/json.hpp>

namespace remote::area {

namespace {

ApiError areaGuard(const char* code, const char* technical, const char* userMessage)
{
    // Only the user message is read as UTF-8, so it may hold characters beyond Latin-1; the code
    // and technical text may not.
    return ApiError::local(QString::fromLatin1(code), QString::fromLatin1(technical), QString::fromUtf8(userMessage));
}

bool isSkippedFilter(const boost::json::value& v)
{
    if (v.is_null())
        return true;
    if (const auto* s = v.if_string())
        return jsonio::toQString(*s).trimmed().isEmpty();
    // Numbers, booleans, arrays and objects count as set, so a filter of false, 0 or [] still goes
    // out.
    return false;
}

QString keyText(boost::json::string_view key)
{
    // A string_view need not end in a null character, so the length is passed along.
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

} // namespace

const ApiError& Guards::businessIdRequired()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold it.
    static const ApiError e = areaGuard("BUSINESS_ID_REQUIRED", "businessId is empty", "Please select a business first.");
    return e;
}

const ApiError& Guards::businessIdEmpty()
{
    static const ApiError e = areaGuard("BUSINESS_ID_REQUIRED", "business id empty", "Please select a business first.");
    return e;
}

const ApiError& Guards::tenantIdEmpty()
{
    static const ApiError e = areaGuard("BUSINESS_ID_REQUIRED", "tenant id is empty", "Please select a business first.");
    return e;
}

const ApiError& Guards::linkedWithIdRequired()
{
    static const ApiError e =
        areaGuard("LINKED_WITH_ID_REQUIRED", "linkedWithId is empty", "Please sign in or select a profile first.");
    return e;
}

const ApiError& Guards::idOrBusinessRequired()
{
    static const ApiError e =
        areaGuard("VALIDATION_ERROR", "id or businessId is empty", "Please select a business and try again.");
    return e;
}

// Returned by value, unlike the constant errors above, because the message differs from call to
// call.
ApiError Guards::badRequestId(const QString& userMessage)
{
    return ApiError::local(QStringLiteral("BAD_REQUEST"), QStringLiteral("id is empty"), userMessage);
}

ApiError Guards::validationId(const QString& userMessage)
{
    return ApiError::local(QStringLiteral("VALIDATION_ERROR"), QStringLiteral("id is empty"), userMessage);
}

ApiError Guards::local(const char* code, const char* technical, const char* userMessage)
{
    return areaGuard(code, technical, userMessage);
}

// The result points into `data` and is valid only while that value lives unchanged.
const boost::json::array* findList(const boost::json::value& data, const ListKeys& keys, bool nestedAgain)
{
    if (const auto* list = data.if_array())
        return list;
    const auto* map = data.if_object();
    if (!map)
        return nullptr;
    // A key holding something other than an array does not stop the search: with keys items, rows,
    // the reply {"items": null, "rows": [1]} gives [1].
    for (std::string_view key : keys) {
        const auto* v = map->if_contains(key);
        if (!v)
            continue;
        if (const auto* list = v->if_array())
            return list;
        // Accepts {"items": {"items": [1]}}; the inner key must equal the outer one.
        if (nestedAgain)
            if (const auto* inner = v->if_object())
                if (const auto* again = inner->if_contains(key); again && again->is_array())
                    return &again->get_array();
    }
    return nullptr;
}

const boost::json::array* findFirstSetList(const boost::json::value& data, const ListKeys& keys)
{
    if (const auto* list = data.if_array())
        return list;
    const auto* map = data.if_object();
    if (!map)
        return nullptr;
    // The search ends at the first non-null value even when it is no array: with keys items, rows,
    // {"items": {}, "rows": [1]} gives null, where findList would go on to rows.
    for (std::string_view key : keys)
        if (const auto* v = map->if_contains(key); v && !v->is_null())
            return v->if_array();
    return nullptr;
}

ApiPagination readPaging(const boost::json::value& meta, Paging rule)
{
    if (rule == Paging::Flexible)
        return ApiPagination::tryFromEnvelopeMeta(meta).value_or(ApiPagination::emptyPaging());
    if (const auto* m = meta.if_object())
        if (const auto* p = m->if_contains("pagination"); p && p->is_object())
            return ApiPagination::fromMap(p->get_object());
    return ApiPagination::emptyPaging();
}

Decoded<NoPayload> ignoreData(const boost::json::value&, const boost::json::value&)
{
    return Decoded<NoPayload>::ok(NoPayload{});
}

// Does not fail on other data, so a caller cannot tell a reply without an object from one with an
// empty object.
Decoded<boost::json::object> dataObject(const boost::json::value& data, const boost::json::value&)
{
    if (const auto* map = data.if_object())
        return Decoded<boost::json::object>::ok(*map);
    return Decoded<boost::json::object>::ok(boost::json::object{});
}

Decoded<jsonio::JsonMap> dataMap(const boost::json::value& data, const boost::json::value&)
{
    if (const auto* map = data.if_object())
        return Decoded<jsonio::JsonMap>::ok(jsonio::JsonMap(*map));
    return Decoded<jsonio::JsonMap>::ok(jsonio::JsonMap());
}

void setQueryItem(QUrlQuery& query, const QString& key, const QString& value)
{
    // Stored keys and values carry "%" escaped (see addQueryItem).
    auto escaped = [](QString text) { return text.replace(QLatin1Char('%'), QLatin1String("%25")); };
    // The key is escaped before comparing because the stored keys are; a raw "a%" would not match
    // its stored "a%25" and would be added a second time.
    const QString k = escaped(key);
    auto items = query.queryItems(QUrl::PrettyDecoded);
    bool replaced = false;
    // The first match takes the new value and later ones are erased: setting a to 9 in a=1, b=2,
    // a=3 leaves a=9, b=2.
    for (auto it = items.begin(); it != items.end();) {
        if (it->first != k) {
            ++it;
            continue;
        }
        if (replaced) {
            it = items.erase(it);
            continue;
        }
        it->second = escaped(value);
        replaced = true;
        ++it;
    }
    if (!replaced)
        items.append({k, escaped(value)});
    query.setQueryItems(items);
}

void mergeFilters(QUrlQuery& query, const boost::json::object& filters)
{
    for (const auto& kv : filters) {
        if (isSkippedFilter(kv.value()))
            continue;
        setQueryItem(query, keyText(kv.key()), jsonio::readAnyAsText(&kv.value()));
    }
}

void mergeFilters(boost::json::object& body, const boost::json::object& filters)
{
    for (const auto& kv : filters) {
        if (isSkippedFilter(kv.value()))
            continue;
        // Values keep their JSON type here, whereas the query overload turns them into text.
        body[kv.key()] = kv.value();
    }
}

QUrlQuery listQuery(const ListQuery& listRequest)
{
    QUrlQuery q;
    // A blank id is still written; it is the guard set in runPage that stops such a request.
    if (listRequest.businessScoped)
        addQueryItem(q, QStringLiteral("businessId"), listRequest.businessId.trimmed());
    addQueryItem(q, QStringLiteral("page"), QString::number(listRequest.page > 0 ? listRequest.page : 1));
    // The cap applies to the default as well: with default 10 and cap 50, a limit of 0 gives 10
    // and 200 gives 50, while a default of 80 would also give 50.
    int limit = listRequest.limit > 0 ? listRequest.limit : listRequest.defaultLimit;
    if (listRequest.maxLimit > 0)
        limit = std::min(limit, listRequest.maxLimit);
    addQueryItem(q, QStringLiteral("limit"), QString::number(limit));
    if (!listRequest.sortBy.isEmpty())
        addQueryItem(q, QStringLiteral("sortBy"), listRequest.sortBy);
    if (!listRequest.sortDir.isEmpty())
        addQueryItem(q, QStringLiteral("sortDir"), listRequest.sortDir);
    if (const QString s = listRequest.search.trimmed(); !s.isEmpty())
        addQueryItem(q, QStringLiteral("search"), s);
    if (const QString v = listRequest.view.trimmed(); !v.isEmpty())
        addQueryItem(q, QStringLiteral("view"), v);
    return q;
}

ListQuery pageQuery(const QString& businessId, int page, int limit, const QString& search, const QString& view)
{
    return ListQuery{.businessId = businessId.trimmed(), .page = page, .limit = limit, .search = search, .view = view};
}

// A blank text leaves a value already under `key` as it was; it does not clear it.
void putTrimmedIfSet(boost::json::object& body, std::string_view key, const QString& text)
{
    const QString t = text.trimmed();
    if (!t.isEmpty())
        body[key] = jsonio::toJsonString(t);
}

void putBusinessScope(boost::json::object& body, const QString& businessId)
{
    for (const auto& kv : BusinessScope::body(businessId))
        body[kv.key()] = kv.value();
}

boost::json::object newRecordBody(boost::json::object record, std::string_view ownerKey, const QString& ownerId)
{
    record[ownerKey] = jsonio::toJsonString(ownerId.trimmed());
    // stable_erase keeps the remaining keys in order, where erase would move the last key into the
    // gap: {id, a, b} becomes {a, b}, not {b, a}.
    record.stable_erase("id");
    record.stable_erase("createdDate");
    return record;
}

} // namespace remote::area
