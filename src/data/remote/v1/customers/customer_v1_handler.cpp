/*
 * Serves customer requests that arrive under older route names or under v1/customers by sending
 * them to the v1 endpoints through V1ApiClient::sendLegacy. handle splits the address, gives
 * nullopt for a route it does not know, and passes the rest to dispatch, which picks the
 * operation. Bodies are cut down to known fields before sending, and successful reads and writes
 * are reshaped into a map with a "Customers" list, while a delete answers with the id. No state is
 * kept between requests; each operation works from its own copies of the arguments.
 */
#include "data/remote/v1/customers/customer_v1_handler.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "data/remote/base_client/constants/url_contants.h"
#include "data/remote/v1/v1_api_client.h"
#include "framework/feedback.h"

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>

namespace customer_v1_handler {

using boost::json::array;
using boost::json::object;
using boost::json::value;

constexpr int kCv1PageSize = 100;
// Bounds the page loop in listAllPages: with 100 records a page, at most 20,000 customers are
// read.
constexpr int kCv1MaxPages = 200;
constexpr std::size_t kCv1SearchLimit = 100;

// The gate for handle, built once on first use. A name added here also needs a branch in dispatch,
// because dispatch treats a name it does not match as a read by id.
const QStringList& cv1CustomerRoutes()
{
    static const QStringList routes{QStringLiteral("v1/customers"),          QStringLiteral("v1/customers/search"),
                                    QStringLiteral("GET_ALL_CUSTOMERS"),     QStringLiteral("GET_CUSTOMERS_BY_PHONES"),
                                    QStringLiteral("ADD_CUSTOMER"),          QStringLiteral("BULK_ADD_CUSTOMERS"),
                                    QStringLiteral("UPDATE_CUSTOMER"),       QStringLiteral("DELETE_CUSTOMER"),
                                    QStringLiteral("GET_CUSTOMER_BY_ID")};
    return routes;
}

QString cv1TextOf(const object& map, std::string_view key)
{
    return legacyjson::textOrEmpty(map.if_contains(key));
}

// Gives a reference, not a copy: either into the value passed in, which must outlive it, or to one
// shared empty object when the value is not an object. Callers can then look up keys without
// checking the type first.
const object& cv1Map(const value& v)
{
    static const object empty;
    return v.is_object() ? v.get_object() : empty;
}

// Returns a copy, and an empty array when the key is missing or holds something else, so a caller
// cannot tell "absent" from "empty".
array cv1ListAt(const object& map, std::string_view key)
{
    const value* v = map.if_contains(key);
    return v && v->is_array() ? v->get_array() : array();
}

// The "data" and "meta" of a v1 success.
const value* cv1ReplyData(const ServerResponse& reply)
{
    return reply.data.if_contains("data");
}

// Each step down to "meta.pagination" is checked, and a gap at any level gives an empty object.
// listAllPages then finds no page total and stops.
object cv1Pagination(const ServerResponse& reply)
{
    const value* meta = reply.data.if_contains("meta");
    const value* pagination = meta && meta->is_object() ? meta->get_object().if_contains("pagination") : nullptr;
    return pagination && pagination->is_object() ? pagination->get_object() : object();
}

array cv1ReplyList(const ServerResponse& reply)
{
    const value* data = cv1ReplyData(reply);
    return data && data->is_array() ? data->get_array() : array();
}

// Marks the result as successful whatever the reply says, so call it only after reply.success was
// checked. Message and code are carried over from the reply.
ServerResponse cv1Shaped(object data, const ServerResponse& reply)
{
    ServerResponse out;
    out.data = std::move(data);
    out.success = true;
    out.message = reply.message;
    out.code = reply.code;
    return out;
}

// Wraps the single record in a list, the shape the list routes also give. A success without data,
// or with null data, yields an empty "Customers" list rather than a list holding null.
ServerResponse cv1OneCustomer(const ServerResponse& reply)
{
    array customers;
    if (const value* data = cv1ReplyData(reply); data && !data->is_null())
        customers.push_back(*data);
    return cv1Shaped(object{{"Customers", std::move(customers)}}, reply);
}

// Answers locally when a required id is blank, before any request is made. The success flag is not
// touched here and keeps the default of ServerResponse.
ServerResponse cv1Refusal(object data, const char* message, const char* code)
{
    ServerResponse out;
    out.data = std::move(data);
    out.message = QString::fromUtf8(message);
    out.code = QString::fromUtf8(code);
    return out;
}

// The answer when there is nothing to ask the server, such as a search without phones or an import
// without rows. The code "200" is set here and does not come from a reply.
ServerResponse cv1EmptySuccess()
{
    ServerResponse out;
    out.data = object{{"Customers", array()}};
    out.success = true;
    out.message = QStringLiteral("success");
    out.code = QStringLiteral("200");
    return out;
}

// An id goes into the path as one encoded segment.
QString cv1CustomerPath(const QString& id)
{
    return QStringLiteral("/customers/") + UrlContants::encodeComponent(id);
}

} // namespace customer_v1_handler

using namespace customer_v1_handler;

// Full http addresses go through UrlContants::splitRoute; other text is cut at its first slash.
// "GET_CUSTOMER_BY_ID/42" gives the name "GET_CUSTOMER_BY_ID" and the rest "42". Without a slash,
// or with one at the very start, the whole text is the name and the rest is empty.
CustomerV1Handler::Route CustomerV1Handler::splitAddress(const QString& url)
{
    if (url.startsWith(QLatin1String("http://")) || url.startsWith(QLatin1String("https://"))) {
        const MongoRouteParts parts = UrlContants::splitRoute(url);
        return {parts.baseUrl, parts.urlTrailingId};
    }
    const int slash = url.indexOf(QLatin1Char('/'));
    if (slash > 0)
        return {url.left(slash), url.mid(slash + 1)};
    return {url, QString()};
}

bool CustomerV1Handler::isCustomerRoute(const QString& route)
{
    return cv1CustomerRoutes().contains(route);
}

// The first text that is not empty wins: "id" from query or path, then "customerId" from query or
// path, then both keys in the body, and last the remainder of the address. The result can still be
// empty, which read, update and remove refuse.
QString CustomerV1Handler::extractId(const RequestAttr& request, const QString& rest)
{
    for (const char* key : {"id", "customerId"}) {
        const value* v = request.queryParams.if_contains(key);
        // The path value is looked at only when the query has no value or null for this key; an
        // empty text in the query does not lead to the path.
        if (!v || v->is_null())
            v = request.pathParams.if_contains(key);
        if (const QString id = legacyjson::textOrEmpty(v); !id.isEmpty())
            return id;
    }
    if (const object* body = request.body.if_object())
        for (const char* key : {"id", "customerId"})
            if (const QString id = cv1TextOf(*body, key); !id.isEmpty())
                return id;
    return rest;
}

// Builds the body from a fixed list of fields, so anything else the caller put in, an "id" for
// example, is not sent. Missing fields become empty text, and a missing status becomes "active".
// Each value must stay a string, since stripForUpdate reads them with get_string.
object CustomerV1Handler::stripForCreate(const value& body)
{
    const object& from = cv1Map(body);
    object out;
    for (const char* key : {"name", "phoneNo", "email", "address", "imageUrl"})
        out[key] = jsonio::str(cv1TextOf(from, key));
    const QString status = cv1TextOf(from, "status");
    out["status"] = jsonio::str(status.isEmpty() ? QStringLiteral("active") : status);
    out["businessId"] = jsonio::str(cv1TextOf(from, "businessId"));
    return out;
}

// Leaves out the fields that are empty, so a blank value is not sent and cannot be used to clear a
// stored one.
object CustomerV1Handler::stripForUpdate(const value& body)
{
    object out;
    for (const auto& entry : stripForCreate(body))
        if (!entry.value().get_string().empty())
            out.emplace(entry.key(), entry.value());
    return out;
}

// The loader is created after the route check, so a route that belongs elsewhere does not show it.
// nullopt can also come from dispatch, for a v1/customers method it does not support.
QCoro::Task<std::optional<ServerResponse>> CustomerV1Handler::handle(const RequestAttr& request)
{
    Route route = splitAddress(request.url);
    if (!isCustomerRoute(route.name))
        co_return std::nullopt;
    // The loader is hidden again however the work ends, an exception included.
    fw::LoaderScope loader(request.isDialogRequired);
    auto work = dispatch(request, std::move(route));
    co_return co_await std::move(work);
}

// Takes the request and route by value so that they live in the coroutine across its suspensions;
// the name reference below points into that own copy.
QCoro::Task<std::optional<ServerResponse>> CustomerV1Handler::dispatch(RequestAttr request, Route route)
{
    const QString& name = route.name;
    const HttpMethod method = request.requestType;
    if (name == QLatin1String("v1/customers/search") || name == QLatin1String("GET_CUSTOMERS_BY_PHONES"))
        co_return co_await searchByPhones(request.body, request.queryParams);
    if (name == QLatin1String("v1/customers")) {
        // Something after "v1/customers" addresses one customer, so the method decides between
        // read, update and delete. Without it the request concerns the whole collection.
        if (!route.rest.isEmpty()) {
            switch (method) {
            case HttpMethod::GET: co_return co_await read(route.rest);
            case HttpMethod::PUT: co_return co_await update(route.rest, request.body);
            case HttpMethod::DELETE_: co_return co_await remove(route.rest);
            default: co_return std::nullopt;
            }
        }
        switch (method) {
        case HttpMethod::GET: co_return co_await list(request.queryParams);
        case HttpMethod::POST:
            // A POST counts as an import only when "customers" is a list with at least one entry;
            // otherwise the body itself is taken as one customer.
            if (!cv1ListAt(cv1Map(request.body), "customers").empty())
                co_return co_await bulkCreate(request.body);
            co_return co_await create(request.body);
        default: co_return std::nullopt;
        }
    }
    if (name == QLatin1String("GET_ALL_CUSTOMERS"))
        co_return co_await list(request.queryParams);
    if (name == QLatin1String("ADD_CUSTOMER"))
        co_return co_await create(request.body);
    if (name == QLatin1String("BULK_ADD_CUSTOMERS"))
        co_return co_await bulkCreate(request.body);
    // The routes left from here on all concern one existing customer and share the same id lookup.
    const QString id = extractId(request, route.rest);
    if (name == QLatin1String("UPDATE_CUSTOMER"))
        co_return co_await update(id, request.body);
    if (name == QLatin1String("DELETE_CUSTOMER"))
        co_return co_await remove(id);
    co_return co_await read(id); // GET_CUSTOMER_BY_ID
}

QCoro::Task<ServerResponse> CustomerV1Handler::read(QString id)
{
    if (id.isEmpty())
        co_return cv1Refusal(object{{"Customers", array()}}, "Customer id is required.", "BAD_REQUEST");
    auto request = V1ApiClient::sendLegacy(QStringLiteral("GET"), cv1CustomerPath(id), std::nullopt);
    const ServerResponse reply = co_await std::move(request);
    co_return reply.success ? cv1OneCustomer(reply) : reply;
}

QCoro::Task<ServerResponse> CustomerV1Handler::create(value body)
{
    auto request = V1ApiClient::sendLegacy(QStringLiteral("POST"), QStringLiteral("/customers"), std::nullopt,
                                           value(stripForCreate(body)));
    const ServerResponse reply = co_await std::move(request);
    co_return reply.success ? cv1OneCustomer(reply) : reply;
}

QCoro::Task<ServerResponse> CustomerV1Handler::update(QString id, value body)
{
    if (id.isEmpty())
        co_return cv1Refusal(object(), "Customer id is required for update.", "BAD_REQUEST");
    auto request =
        V1ApiClient::sendLegacy(QStringLiteral("PUT"), cv1CustomerPath(id), std::nullopt, value(stripForUpdate(body)));
    const ServerResponse reply = co_await std::move(request);
    co_return reply.success ? cv1OneCustomer(reply) : reply;
}

QCoro::Task<ServerResponse> CustomerV1Handler::remove(QString id)
{
    if (id.isEmpty())
        co_return cv1Refusal(object(), "Customer id is required for delete.", "BAD_REQUEST");
    auto request = V1ApiClient::sendLegacy(QStringLiteral("DELETE"), cv1CustomerPath(id), std::nullopt);
    const ServerResponse reply = co_await std::move(request);
    if (!reply.success)
        co_return reply;
    // The answer carries the id that was passed in; the data of the reply is not used.
    co_return cv1Shaped(object{{"id", jsonio::str(id)}}, reply);
}

QCoro::Task<ServerResponse> CustomerV1Handler::list(object query)
{
    // Asking for either "page" or "limit" means the caller pages by itself and gets one request.
    // With neither, all pages are gathered.
    const bool onePage = query.contains("page") || query.contains("limit");
    query.erase("showLoading");
    // Fills in newest-first order where a sort key is missing or null; a value the caller gave
    // stays.
    for (const auto& [key, fallback] : {std::pair{"sortBy", "createdDate"}, std::pair{"sortDir", "desc"}})
        if (const value* v = query.if_contains(key); !v || v->is_null())
            query[key] = fallback;
    if (!onePage) {
        auto all = listAllPages(std::move(query));
        co_return co_await std::move(all);
    }
    auto request = V1ApiClient::sendLegacy(QStringLiteral("GET"), QStringLiteral("/customers"), std::move(query));
    const ServerResponse reply = co_await std::move(request);
    if (!reply.success)
        co_return reply;
    co_return cv1Shaped(object{{"Customers", cv1ReplyList(reply)}, {"pagination", cv1Pagination(reply)}}, reply);
}

// Reads pages in order and joins them into one list. With a "totalPages" of 3, pages 1 and 2 lead
// on and page 3 ends the loop. The pagination, message and code returned are those of the last
// page read successfully.
QCoro::Task<ServerResponse> CustomerV1Handler::listAllPages(object query)
{
    array customers;
    object pagination;
    ServerResponse last;
    for (int page = 1; page <= kCv1MaxPages; ++page) {
        object pageQuery = query;
        pageQuery["page"] = page;
        pageQuery["limit"] = kCv1PageSize;
        auto request = V1ApiClient::sendLegacy(QStringLiteral("GET"), QStringLiteral("/customers"), std::move(pageQuery));
        ServerResponse reply = co_await std::move(request);
        if (!reply.success) {
            if (page == 1)
                co_return reply;
            // What was read stands; the later pages are not there.
            break;
        }
        const array records = cv1ReplyList(reply);
        customers.insert(customers.end(), records.begin(), records.end());
        pagination = cv1Pagination(reply);
        last = std::move(reply);
        const value* total = pagination.if_contains("totalPages");
        // A missing or non-numeric total counts as 0, so the loop ends after the current page.
        const double totalPages = total && total->is_number() ? std::trunc(total->to_number<double>()) : 0.0;
        if (records.empty() || page >= totalPages)
            break;
    }
    co_return cv1Shaped(object{{"Customers", std::move(customers)}, {"pagination", std::move(pagination)}}, last);
}

// The business id is taken from the body first, then from the query. It is checked before the
// phones, so a request lacking both gets the refusal and not the empty success.
QCoro::Task<ServerResponse> CustomerV1Handler::searchByPhones(value body, object query)
{
    const object& from = cv1Map(body);
    QString businessId = cv1TextOf(from, "businessId");
    if (businessId.isEmpty())
        businessId = cv1TextOf(query, "businessId");
    array phones;
    for (const value& phone : cv1ListAt(from, "phones"))
        if (const QString text = legacyjson::textOrEmpty(&phone); !text.isEmpty())
            phones.push_back(jsonio::str(text));
    if (businessId.isEmpty())
        co_return cv1Refusal(object{{"Customers", array()}}, "Please select a business first.", "BUSINESS_ID_REQUIRED");
    if (phones.empty())
        co_return cv1EmptySuccess();
    // Must be worked out before the phones are moved into the filter below. Three phones give a
    // limit of 3, and the limit never exceeds 100.
    const auto limit = static_cast<std::int64_t>(std::min(phones.size(), kCv1SearchLimit));
    object search{{"businessId", jsonio::str(businessId)},
                  {"filter", object{{"phoneNo", object{{"$in", std::move(phones)}}}}},
                  {"limit", limit}};
    auto request =
        V1ApiClient::sendLegacy(QStringLiteral("POST"), QStringLiteral("/customers/search"), std::nullopt, value(std::move(search)));
    const ServerResponse reply = co_await std::move(request);
    if (!reply.success)
        co_return reply;
    co_return cv1Shaped(object{{"Customers", cv1ReplyList(reply)}}, reply);
}

// A failed row does not stop the import; it is recorded and the next one is sent. Five rows with
// three created, one duplicate and one other error give createdCount 3, failedCount 2 and
// duplicateCount 1, as duplicates are also counted as failures.
QCoro::Task<ServerResponse> CustomerV1Handler::bulkCreate(value body)
{
    const array customers = cv1ListAt(cv1Map(body), "customers");
    if (customers.empty())
        co_return cv1EmptySuccess();
    array created;
    array failures;
    std::int64_t duplicates = 0;
    // One after another: each row is sent once the one before has its answer.
    for (const value& customer : customers) {
        object row = stripForCreate(customer);
        // Copied before the row is moved into the request, because a failure entry needs the phone
        // to show which row it belongs to.
        const value phone = row.at("phoneNo");
        auto request =
            V1ApiClient::sendLegacy(QStringLiteral("POST"), QStringLiteral("/customers"), std::nullopt, value(std::move(row)));
        const ServerResponse reply = co_await std::move(request);
        if (reply.success) {
            if (const value* data = cv1ReplyData(reply); data && !data->is_null())
                created.push_back(*data);
            continue;
        }
        failures.push_back(object{{"phoneNo", phone}, {"code", jsonio::str(reply.code)}, {"message", jsonio::str(reply.message)}});
        if (reply.code == kPhoneDuplicate)
            ++duplicates;
    }
    // Both sizes are taken before the arrays are moved into the result.
    const auto createdCount = static_cast<std::int64_t>(created.size());
    const auto failedCount = static_cast<std::int64_t>(failures.size());
    ServerResponse out;
    out.data = object{{"Customers", std::move(created)},
                      {"failures", std::move(failures)},
                      {"createdCount", createdCount},
                      {"duplicateCount", duplicates},
                      {"failedCount", failedCount}};
    // One failed row is enough to make the whole answer unsuccessful, yet the created customers
    // are still in its data.
    out.success = failedCount == 0;
    if (out.success) {
        out.message = QStringLiteral("Imported %1 customer(s) successfully.").arg(createdCount);
        out.code = QStringLiteral("200");
    } else {
        out.message = QStringLiteral("Imported %1; %2 failed (including %3 duplicates).").arg(createdCount).arg(failedCount).arg(duplicates);
        out.code = kPartialFailure;
    }
    co_return out;
}
