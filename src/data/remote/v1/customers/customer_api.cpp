/*
 * Builds the requests for a business's customers and turns the replies into models. Calls on a
 * single record start from one shared resource description, while orders, settlements, detail,
 * search and bulk fill an ApiOperation by hand; either way the finished operation is moved into
 * V1ApiInvoker::run. Import by phone takes the longest path: one bulk request first and, if that
 * fails, a phone lookup followed by four workers that call update or create row by row. Those
 * workers share one state object, whose rows and phone index have to be complete before the first
 * worker starts.
 */
#include "data/remote/v1/customers/customer_api.h"

#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/offline_list_walk.h"
#include "data/remote/v1/core/resource.h"
#include "data/remote/v1/customers/customer_paths.h"
#include "app/base/json/json_read.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <memory>

using namespace remote;

namespace {

// Reads one customer out of a reply's data through the key "customer"; the meta is ignored. It is
// the decoder of the shared resource below, so a change here reaches the single-record calls
// together.
Decoded<CustomerInfo> decodeCustomer(const jsonio::Value& data, const jsonio::Value&)
{
    return area::decodeRecordUnderFirstSet<CustomerInfo>(data, {"customer"}, &CustomerInfo::fromMap, CustomerInfo{});
}

// The one description from which page, create, get, update and remove operations are made. It ties
// the route, the path builder for an id and the record decoder together, so those calls cannot
// drift apart in where they go or how they read a customer.
const area::Resource<CustomerInfo> kCustomers{"customers", "customers", customer_paths::customerById, &decodeCustomer};

} // namespace

QCoro::Task<ApiResult<PaginatedList<CustomerInfo>>> CustomerApi::list(QString businessId, int limit, int page, QString sortBy,
                                                                      QString sortDir, jsonio::JsonMap extraFilters,
                                                                      QString search, QString view, CancelToken cancel)
{
    // The order of arguments differs between the two functions: this method takes limit before
    // page, pageQuery takes page before limit. Both are ints, so a swap would compile and ask for
    // the wrong page.
    area::ListQuery listRequest = area::pageQuery(businessId, page, limit, search, view);
    listRequest.sortBy = sortBy;
    listRequest.sortDir = sortDir;
    // Records may sit under either of two keys, and the decoder is given both. The extra filters
    // travel separately from the list request, beside the cancel token.
    return kCustomers.page(
        listRequest,
        area::firstSetPageDecoder<CustomerInfo>({"customers", "customerList"}, area::Paging::Nested, &CustomerInfo::fromMap),
        {.filters = extraFilters.get(), .cancel = cancel});
}

QCoro::Task<ApiResult<area::AllPages<CustomerInfo>>> CustomerApi::listAll(QString businessId, int maxRecords, QString search,
                                                                          QString view, bool useOfflineCache)
{
    // Trimmed once here, so the guard, the page requests, the cache reads and the cache writes
    // work with the same id.
    const QString id = businessId.trimmed();
    area::ListAllLimits limits;
    limits.maxRecords = maxRecords;
    // The walk calls this with (page, size), while list wants the size first, hence the crossed
    // arguments. The sort is fixed to createdDate descending, so when `maxRecords` cuts the walk
    // short it is the oldest customers that are left out.
    auto fetch = [id, search, view](int page, int size) {
        return list(id, size, page, QStringLiteral("createdDate"), QStringLiteral("desc"), {}, search, view);
    };
    // A blank id takes this branch even when the offline cache was asked for. The caller then gets
    // the error that a business id is required, and not the cache miss below, which would send the
    // user off to run a bootstrap that cannot help.
    if (!useOfflineCache || id.isEmpty())
        return area::listAll<CustomerInfo>(area::guardBlank(id, area::Guards::businessIdRequired()), limits, fetch);
    const ApiError miss =
        ApiError::local(QStringLiteral("OFFLINE_CACHE_MISS"), QStringLiteral("No cached customers for this business."),
                        QStringLiteral("No offline customer cache found. Connect to the internet and run offline bootstrap."));
    // The cache is reached through two callbacks, one reading and one writing, both bound to the
    // trimmed id. `miss` is the error handed over for the case where there is no copy to answer
    // with.
    return area::listAllThroughOfflineCache<CustomerInfo>(
        limits, fetch, [id](const OfflineListCache& cache) { return cache.readCustomers(id); },
        [id](OfflineListCache& cache, const std::vector<CustomerInfo>& customers, QString* error) {
            return cache.cacheCustomers(id, customers, error);
        },
        miss, QStringLiteral("CustomerApi.listAll: the customers of ") + id);
}

namespace customer_sub_lists {
namespace {

// One error for a blank business id and a blank customer id alike: the technical text names both,
// while the user only reads that the customer was not found.
ApiError customerNotFound()
{
    return ApiError::local(QStringLiteral("BAD_REQUEST"), QStringLiteral("businessId and customerId are required"),
                           QStringLiteral("Customer not found."));
}

// Converts before formatting, so the text carries the UTC marker whatever zone the moment was
// given in. Midnight at UTC+5 becomes 19:00:00.000Z of the day before.
QString utcText(const QDateTime& moment)
{
    return moment.toUTC().toString(Qt::ISODateWithMs);
}

// The paging of a customer sub-list: the meta's, or one page of what came when the back end
// named no pages.
ApiPagination subListPaging(const boost::json::value& meta, qsizetype count)
{
    std::optional<ApiPagination> paging = ApiPagination::tryFromEnvelopeMeta(meta);
    if (!paging)
        paging = ApiPagination::emptyPaging();
    // Fills in only what the meta left unset. With limit 0, total 0, totalPages 0 and 7 records,
    // the result is limit 10, total 7, one page and no next page; a total of 40 in the meta would
    // be kept. With no records the paging passes through unchanged, so an empty list is not given
    // a page.
    if (paging->totalPages < 1 && count > 0) {
        paging->limit = paging->limit < 1 ? 10 : paging->limit;
        paging->total = paging->total < 1 ? int(count) : paging->total;
        paging->totalPages = 1;
        paging->hasNext = false;
    }
    return *paging;
}

// Data that is not an array gives an empty page and still succeeds, and elements that are not
// objects are skipped. The paging is worked out after that, so its fallback total counts the
// records kept: five elements with one null among them count as 4.
template <typename Record>
Decoded<PaginatedList<Record>> decodeSubList(const boost::json::value& data, const boost::json::value& meta)
{
    PaginatedList<Record> page;
    if (data.is_array())
        for (const auto& element : data.get_array())
            if (element.is_object())
                page.items.push_back(Record::fromMap(element.get_object()));
    page.pagination = subListPaging(meta, page.items.size());
    return Decoded<PaginatedList<Record>>::ok(std::move(page));
}

// One page of a customer's own records (orders, settlements) at `path`: the business, then the
// page (the first unless asked) and its size (20 unless asked); the area adds its own filters.
template <typename Record>
ApiOperation<PaginatedList<Record>> subListPage(const char* name, std::optional<QString> path, const QString& businessId,
                                                int page, int limit, CancelToken cancel)
{
    // Leaves the method at the operation's default and attaches no checks of its own. A page of 0
    // or -3 is sent as 1 and a limit of 0 as 20. The caller may still add filters to the query
    // before running the operation.
    ApiOperation<PaginatedList<Record>> op;
    op.name = QString::fromLatin1(name);
    op.path = std::move(path);
    addQueryItem(op.query, QStringLiteral("businessId"), businessId.trimmed());
    addQueryItem(op.query, QStringLiteral("page"), QString::number(page > 0 ? page : 1));
    addQueryItem(op.query, QStringLiteral("limit"), QString::number(limit > 0 ? limit : 20));
    op.decode = &decodeSubList<Record>;
    op.cancel = std::move(cancel);
    return op;
}

// The two ends are independent: either may be given alone, which leaves the period open on the
// other side, and with neither the query is untouched.
void addPeriod(QUrlQuery& query, const std::optional<QDateTime>& start, const std::optional<QDateTime>& end)
{
    if (start)
        addQueryItem(query, QStringLiteral("startDate"), utcText(*start));
    if (end)
        addQueryItem(query, QStringLiteral("endDate"), utcText(*end));
}

// A new customer: every field as the form holds it (blank ones too), a blank status as
// "active", the business and both walk-in flags as they stand.
jsonio::Object createBody(const CustomerInfo& customer, const QString& business)
{
    jsonio::Object body;
    body["name"] = jsonio::toJsonString(customer.name.trimmed());
    body["phoneNo"] = jsonio::toJsonString(customer.phoneNo.trimmed());
    body["email"] = jsonio::toJsonString(customer.email.trimmed());
    body["address"] = jsonio::toJsonString(customer.address.trimmed());
    body["imageUrl"] = jsonio::toJsonString(customer.imageUrl.trimmed());
    // Trimmed before the test, so a status of spaces counts as blank and becomes "active" too.
    const QString status = customer.status.trimmed();
    body["status"] = jsonio::toJsonString(status.isEmpty() ? QStringLiteral("active") : status);
    body["businessId"] = jsonio::toJsonString(business);
    body["walkInCounterCustomer"] = customer.walkInCounterCustomer;
    body["defaultWalkInCounterCustomer"] = customer.defaultWalkInCounterCustomer;
    return body;
}

// An update: the form's texts even when cleared, so a cleared field is cleared on the server
// too; the picture and the status only when there is one, since the form may hold neither and
// a blank would wipe the stored one. No business: the record's id and the request's business
// scope place it. The default walk-in flag only on a walk-in customer.
jsonio::Object updateBody(const CustomerInfo& customer)
{
    jsonio::Object body;
    body["name"] = jsonio::toJsonString(customer.name.trimmed());
    body["phoneNo"] = jsonio::toJsonString(customer.phoneNo.trimmed());
    body["email"] = jsonio::toJsonString(customer.email.trimmed());
    body["address"] = jsonio::toJsonString(customer.address.trimmed());
    // Here a blank text leaves the key out of the body, unlike the four texts above, which are
    // sent even when empty. Moving a field from one group to the other changes whether clearing it
    // on the form has an effect.
    if (const QString image = customer.imageUrl.trimmed(); !image.isEmpty())
        body["imageUrl"] = jsonio::toJsonString(image);
    if (const QString status = customer.status.trimmed(); !status.isEmpty())
        body["status"] = jsonio::toJsonString(status);
    body["walkInCounterCustomer"] = customer.walkInCounterCustomer;
    // Sent as false, not left out, when the customer is no walk-in. With walkInCounterCustomer
    // false and the default flag still true from earlier, the body says false for both, so a
    // customer turned into an ordinary one does not stay the default walk-in.
    body["defaultWalkInCounterCustomer"] = customer.walkInCounterCustomer && customer.defaultWalkInCounterCustomer;
    return body;
}

// The code and the technical text are the same for each caller; only the sentence shown to the
// user tells whether a read, an update or a delete was attempted.
ApiError blankId(const char* userMessage)
{
    return ApiError::local(QStringLiteral("BAD_REQUEST"), QStringLiteral("id is empty"), QString::fromLatin1(userMessage));
}

} // namespace
} // namespace customer_sub_lists

namespace {

// What a saved customer needs: a name, and a phone number unless it is a walk-in (counter)
// customer, who is for sales without a number.
template <typename Op>
void requireCustomerFields(Op& op, const CustomerInfo& customer)
{
    // Both checks trim first, so a name or phone made of spaces counts as missing. The name is
    // checked before the phone, and callers add their id and business checks ahead of these two.
    area::requireThat(op, !customer.name.trimmed().isEmpty(),
                      ApiError::local(QStringLiteral("VALIDATION_ERROR"), QStringLiteral("name is required"),
                                      QStringLiteral("Customer name is required.")));
    // The walk-in flag alone lifts the phone rule: a walk-in with an empty phone passes, and an
    // ordinary customer with one is refused.
    area::requireThat(op, customer.walkInCounterCustomer || !customer.phoneNo.trimmed().isEmpty(),
                      ApiError::local(QStringLiteral("VALIDATION_ERROR"), QStringLiteral("phoneNo is required"),
                                      QStringLiteral("Phone number is required.")));
}

} // namespace

QCoro::Task<ApiResult<CustomerInfo>> CustomerApi::create(CustomerInfo customer, QString businessId, bool showLoading)
{
    const QString business = businessId.trimmed();
    // The body is built before the input is checked. That costs nothing but the building, since
    // the checks are attached to the operation and take effect when it is run.
    auto op = kCustomers.create(customer_sub_lists::createBody(customer, business));
    op.showLoading = showLoading;
    area::require(op, business, area::Guards::businessIdRequired());
    requireCustomerFields(op, customer);
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<CustomerInfo>> CustomerApi::getById(QString id, bool showLoading)
{
    auto op = kCustomers.get(id.trimmed(), "getById");
    op.showLoading = showLoading;
    // Tests the id as it was passed in, while the path above was made from the trimmed one.
    area::require(op, id, customer_sub_lists::blankId("Customer id is required."));
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<CustomerInfo>> CustomerApi::update(QString id, CustomerInfo customer, QString businessId, bool showLoading)
{
    const QString business = businessId.trimmed();
    auto op = kCustomers.update(id.trimmed(), customer_sub_lists::updateBody(customer));
    op.showLoading = showLoading;
    // The order of the checks is part of the contract in the header: id first, then business, then
    // name and phone. The business id is required here although updateBody does not put it in the
    // body.
    area::require(op, id, customer_sub_lists::blankId("Customer id is required for update."));
    area::require(op, business, area::Guards::businessIdRequired());
    requireCustomerFields(op, customer);
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<bool>> CustomerApi::remove(QString id, QString businessId)
{
    const QString business = businessId.trimmed();
    auto op = kCustomers.remove(id.trimmed());
    // A delete has no body here, so the business goes into the query.
    addQueryItem(op.query, QStringLiteral("businessId"), business);
    op.showLoading = true;
    area::require(op, id, customer_sub_lists::blankId("Customer id is required for delete."));
    area::require(op, business, area::Guards::businessIdRequired());
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<PaginatedList<CustomerOrderRecord>>>
CustomerApi::listOrders(QString businessId, QString customerId, int limit, int page, QString channel, QString search,
                        std::optional<QDateTime> startDate, std::optional<QDateTime> endDate, CancelToken cancel)
{
    auto op = customer_sub_lists::subListPage<CustomerOrderRecord>(
        "customers.orders", customer_paths::customerOrders(customerId.trimmed()), businessId, page, limit, cancel);
    // The word "all" stands for no channel filter, so it is dropped like a blank. The comparison
    // is exact after trimming: " all " is dropped, while "All" would be sent as a channel.
    if (!channel.trimmed().isEmpty() && channel.trimmed() != QStringLiteral("all"))
        addQueryItem(op.query, QStringLiteral("channel"), channel.trimmed());
    if (!search.trimmed().isEmpty())
        addQueryItem(op.query, QStringLiteral("search"), search.trimmed());
    customer_sub_lists::addPeriod(op.query, startDate, endDate);
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<PaginatedList<CustomerSettlementRecord>>>
CustomerApi::listSettlements(QString businessId, CancelToken cancel, QString customerId, int limit, int page, QString search)
{
    auto op = customer_sub_lists::subListPage<CustomerSettlementRecord>(
        "customers.settlements", customer_paths::customerSettlements(customerId.trimmed()), businessId, page, limit, cancel);
    if (!search.trimmed().isEmpty())
        addQueryItem(op.query, QStringLiteral("search"), search.trimmed());
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<CustomerCreditBookInfo>> CustomerApi::addSettlement(QString businessId, QString customerId, QString notes,
                                                                          QString paymentMethod, int64_t settlementAmount,
                                                                          QString idempotencyKey)
{
    jsonio::Object body;
    body["businessId"] = jsonio::toJsonString(businessId.trimmed());
    // Goes out as a JSON integer, exactly as given, with no scaling or rounding on the way.
    body["settlementAmount"] = settlementAmount;
    body["paymentMethod"] = jsonio::toJsonString(paymentMethod.trimmed());
    if (!notes.trimmed().isEmpty())
        body["notes"] = jsonio::toJsonString(notes.trimmed());
    ApiOperation<CustomerCreditBookInfo> op;
    op.name = QStringLiteral("customers.settlements.create");
    op.method = "POST";
    op.path = customer_paths::customerSettlements(customerId.trimmed());
    op.body = V1ApiInvoker::encode(body);
    // The header is added only when the caller supplies a key. To have a repeated attempt
    // recognised as the same payment, the caller must pass the same key again; none is made up
    // here.
    if (!idempotencyKey.trimmed().isEmpty())
        op.headers.append({QByteArrayLiteral("Idempotency-Key"), idempotencyKey.trimmed().toUtf8()});
    // Reads only the two amounts of "creditBook". A reply without that object still succeeds and
    // gives a default CustomerCreditBookInfo, so success means the request was accepted and not
    // that figures came back.
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        CustomerCreditBookInfo credit;
        if (const auto* map = data.if_object())
            if (const auto* book = map->if_contains("creditBook"); book && book->is_object()) {
                credit.totalAmountMinor = customer_detail::readAmount(book->get_object().if_contains("totalAmountMinor"));
                credit.remainingAmountMinor = customer_detail::readAmount(book->get_object().if_contains("remainingAmountMinor"));
            }
        return Decoded<CustomerCreditBookInfo>::ok(credit);
    };
    // Refuses 0 and negative amounts; 1 is the smallest that passes.
    area::requireThat(op, settlementAmount > 0,
                      ApiError::local(QStringLiteral("VALIDATION_ERROR"), QStringLiteral("settlementAmount invalid"),
                                      QStringLiteral("Enter a valid settlement amount.")));
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<CustomerDetailResponse>> CustomerApi::getDetail(QString businessId, QString customerId,
                                                                      std::optional<QDateTime> endDate,
                                                                      std::optional<QDateTime> startDate)
{
    ApiOperation<CustomerDetailResponse> op;
    op.name = QStringLiteral("customers.detail");
    op.path = customer_paths::customerDetail(customerId.trimmed());
    addQueryItem(op.query, QStringLiteral("businessId"), businessId.trimmed());
    customer_sub_lists::addPeriod(op.query, startDate, endDate);
    // Data that is not an object is taken as a customer without details and succeeds with an empty
    // response. An object that does not read properly fails instead, carrying the reader's
    // message, so half-read figures are not shown as real ones.
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        if (!data.is_object())
            return Decoded<CustomerDetailResponse>::ok(CustomerDetailResponse{});
        jsonio::ReadStatus status;
        CustomerDetailResponse detail = CustomerDetailResponse::fromMap(data.get_object(), status);
        if (!status.ok())
            return Decoded<CustomerDetailResponse>::fail(status.message());
        return Decoded<CustomerDetailResponse>::ok(std::move(detail));
    };
    // Both ids are tested in one condition, so the caller cannot tell from the error which of them
    // was blank.
    area::requireThat(op, !businessId.trimmed().isEmpty() && !customerId.trimmed().isEmpty(),
                      customer_sub_lists::customerNotFound());
    return V1ApiInvoker::run(std::move(op));
}

namespace {

// Turns one refused row into an error, falling back step by step: the user's text is
// friendlyMessage, else message, else a fixed sentence. A failure holding only the message "Phone
// taken" gets the code BULK_ROW_FAILED and shows "Phone taken".
ApiError bulkRowError(const jsonio::Object& failure)
{
    const QString code = jsonio::readAnyAsText(failure.if_contains("code"));
    const QString message = jsonio::readAnyAsText(failure.if_contains("message"));
    QString friendly = jsonio::readAnyAsText(failure.if_contains("friendlyMessage"));
    if (friendly.isEmpty())
        friendly = message.isEmpty() ? QStringLiteral("Bulk row failed") : message;
    return ApiError(code.isEmpty() ? QStringLiteral("BULK_ROW_FAILED") : code, message, friendly, 0);
}

// A reply that is no map counts as a failure, and that matters beyond the error itself:
// bulkUpsertByPhone answers a failed reply by upserting row by row. Rows refused inside a
// well-formed reply do not fail it.
Decoded<BulkUpsertResult> decodeBulkReply(const boost::json::value& data, const boost::json::value&)
{
    const auto* map = data.if_object();
    if (!map)
        return Decoded<BulkUpsertResult>::fail(QStringLiteral("bulk reply is not a map"));
    BulkUpsertResult result;
    result.created = int(jsonio::readIntOrParsedText(map->if_contains("created")));
    result.updated = int(jsonio::readIntOrParsedText(map->if_contains("updated")));
    if (const auto* failures = map->if_contains("failures"); failures && failures->is_array()) {
        int position = 0;
        for (const auto& element : failures->get_array()) {
            // Counted before the element is looked at, so skipped elements use up a position as
            // well. For the failures null, {"index": 7} and {"code": "X"} the reported rows are 7
            // and 2. An index that is not a JSON integer, such as the text "7", is passed over in
            // favour of the position.
            const int here = position++;
            const auto* failure = element.if_object();
            if (!failure)
                continue;
            const auto* index = failure->if_contains("index");
            result.failures.push_back({index && index->is_int64() ? int(index->get_int64()) : here,
                                       jsonio::readAnyAsText(failure->if_contains("phone")), bulkRowError(*failure)});
        }
    }
    return Decoded<BulkUpsertResult>::ok(std::move(result));
}

Decoded<QList<CustomerInfo>> decodeCustomerList(const boost::json::value& data, const boost::json::value&)
{
    // Read as the list pages are: elements that are no map are skipped, a record that does not
    // read fails the reply.
    QList<CustomerInfo> found;
    if (const auto* list = data.if_array())
        for (const auto& element : *list)
            if (element.is_object()) {
                jsonio::ReadStatus status;
                found.push_back(CustomerInfo::fromMap(element.get_object(), status));
                if (!status.ok())
                    return Decoded<QList<CustomerInfo>>::fail(status.message());
            }
    return Decoded<QList<CustomerInfo>>::ok(std::move(found));
}

// Sends one request for the phones given, with the filter {"phoneNo": {"$in": [...]}} and a limit
// equal to their number. It neither trims, splits nor checks; findByPhones has done that before
// calling.
QCoro::Task<ApiResult<QList<CustomerInfo>>> findByPhonesChunk(QString businessId, QStringList phones)
{
    jsonio::Array in;
    for (const QString& phone : phones)
        in.push_back(jsonio::toJsonString(phone));
    jsonio::Object phoneFilter;
    phoneFilter["$in"] = std::move(in);
    jsonio::Object filter;
    filter["phoneNo"] = std::move(phoneFilter);
    jsonio::Object body;
    body["businessId"] = jsonio::toJsonString(businessId);
    body["filter"] = std::move(filter);
    body["limit"] = int64_t(phones.size());
    ApiOperation<QList<CustomerInfo>> op;
    op.name = QStringLiteral("customers.findByPhones");
    op.method = "POST";
    op.path = QStringLiteral("customers/search");
    op.body = V1ApiInvoker::encode(body);
    op.decode = &decodeCustomerList;
    return V1ApiInvoker::run(std::move(op));
}

// The key under which rows and stored customers meet. Both sides must go through this function,
// otherwise a known phone is missed and its row is created, not updated. Only outer spaces and
// letter case are evened out: "555-12" and "55512" remain different keys.
QString phoneIndexKey(const QString& phone)
{
    return phone.trimmed().toLower();
}

// What the row-by-row upsert's workers share. They run on the one event loop and touch it only
// between requests, so each row is taken exactly once.
struct RowByRowUpsert {
    QString businessId;
    std::vector<CustomerInfo> rows;
    // Stored customers by phoneIndexKey. Filled before the workers start and only read by them, so
    // an iterator into it stays valid.
    QHash<QString, CustomerInfo> byPhone;
    // The next row nobody has taken yet, shared by the workers.
    size_t cursor = 0;
    BulkUpsertResult result;
};

QCoro::Task<void> upsertRowsInTurn(std::shared_ptr<RowByRowUpsert> work)
{
    while (work->cursor < work->rows.size()) {
        // Taking the row and moving the cursor happen with no co_await between them. If a worker
        // could suspend in between, another one might take the same row and send it twice.
        const size_t position = work->cursor++;
        // This reference is held across the requests below, so `rows` must not grow or shrink
        // while workers run.
        CustomerInfo& row = work->rows[position];
        try {
            // A row with a blank phone finds nothing, because blank keys are not put into the
            // index, and so it is created.
            const auto found = work->byPhone.constFind(phoneIndexKey(row.phoneNo));
            const bool update = found != work->byPhone.constEnd();
            std::optional<ApiResult<CustomerInfo>> reply;
            if (update) {
                // The id comes from the stored customer and overrides whatever the row carried, so
                // the update goes to the customer who has the phone.
                row.id = found->id;
                reply = co_await CustomerApi::update(row.id, row, work->businessId, false);
            } else {
                reply = co_await CustomerApi::create(row, work->businessId, false);
            }
            // A row ends up in one of the three tallies. Failures are appended as replies arrive,
            // which need not be row order, so `position` is what ties a failure to its row.
            if (reply->isFailure())
                work->result.failures.push_back({int(position), row.phoneNo, *reply->error()});
            else if (update)
                ++work->result.updated;
            else
                ++work->result.created;
        } catch (const std::exception& e) {
            work->result.failures.push_back({int(position), row.phoneNo,
                                             ApiError(QStringLiteral("UNKNOWN_ERROR"), QString::fromUtf8(e.what()),
                                                      QStringLiteral("Something went wrong. Please try again."), 0)});
        }
    }
}

// The upsert done by the customer calls themselves, for a back end whose bulk call failed: the
// rows' phones are looked up once, then four rows at a time are updated (phone known) or created.
QCoro::Task<ApiResult<BulkUpsertResult>> upsertRowByRow(QString businessId, std::vector<CustomerInfo> rows)
{
    // Held by shared pointer, since each worker keeps its own reference to the state across its
    // requests.
    auto work = std::make_shared<RowByRowUpsert>();
    work->businessId = businessId;
    work->rows = std::move(rows);
    QStringList phones;
    for (const CustomerInfo& row : work->rows)
        if (!row.phoneNo.trimmed().isEmpty())
            phones << row.phoneNo;
    if (!phones.isEmpty()) {
        const auto found = co_await CustomerApi::findByPhones(businessId, phones);
        // Without the lookup, known and new phones cannot be told apart and each row would be
        // created, so the import stops here before anything is written.
        if (found.isFailure())
            co_return ApiResult<BulkUpsertResult>::failure(*found.error());
        // When several customers share a phone, the last one in the list replaces the earlier ones
        // and receives the update.
        for (const CustomerInfo& customer : *found.data())
            if (const QString key = phoneIndexKey(customer.phoneNo); !key.isEmpty())
                work->byPhone.insert(key, customer);
    }
    // QCoro tasks start running when they are called, so the four are already under way once this
    // loop ends. With six rows they take rows 0 to 3, and whichever is free first takes row 4.
    std::vector<QCoro::Task<void>> workers;
    for (int i = 0; i < 4; ++i)
        workers.push_back(upsertRowsInTurn(work));
    // Each worker has to be finished before the result is moved out below; awaiting them one after
    // another does not make them run one after another.
    for (auto& worker : workers)
        co_await std::move(worker);
    co_return ApiResult<BulkUpsertResult>::success(std::move(work->result));
}

} // namespace

QCoro::Task<ApiResult<QList<CustomerInfo>>> CustomerApi::findByPhones(QString businessId, QStringList phones)
{
    const QString business = businessId.trimmed();
    if (business.isEmpty())
        co_return ApiResult<QList<CustomerInfo>>::failure(area::Guards::businessIdRequired());
    QStringList wanted;
    for (const QString& phone : phones)
        if (const QString trimmed = phone.trimmed(); !trimmed.isEmpty())
            wanted << trimmed;
    QList<CustomerInfo> found;
    QSet<QString> seen;
    // Steps through the phones in slices: 250 numbers give requests of 100, 100 and 50. With no
    // usable phone the loop does not run and the answer is an empty success without a request.
    for (qsizetype from = 0; from < wanted.size(); from += 100) {
        const auto chunk = co_await findByPhonesChunk(business, wanted.mid(from, 100));
        if (chunk.isFailure())
            co_return ApiResult<QList<CustomerInfo>>::failure(*chunk.error());
        for (const CustomerInfo& customer : *chunk.data()) {
            // A phone listed twice can fall into two slices and bring the same customer back
            // twice, which is why ids are remembered across requests. Customers without an id
            // cannot be compared and are all kept.
            if (!customer.id.isEmpty()) {
                if (seen.contains(customer.id))
                    continue;
                seen.insert(customer.id);
            }
            found.push_back(customer);
        }
    }
    co_return ApiResult<QList<CustomerInfo>>::success(std::move(found));
}

QCoro::Task<ApiResult<BulkUpsertResult>> CustomerApi::bulkUpsertByPhone(QString businessId, std::vector<CustomerInfo> customers)
{
    const QString business = businessId.trimmed();
    if (business.isEmpty())
        co_return ApiResult<BulkUpsertResult>::failure(area::Guards::businessIdRequired());
    if (customers.empty())
        co_return ApiResult<BulkUpsertResult>::success(BulkUpsertResult{});
    jsonio::Array rows;
    // Rows keep the order of `customers`, so an index the back end reports points to the same
    // place in the caller's list. The list is only read here, because the fallback below still
    // needs it whole.
    for (const CustomerInfo& c : customers)
        rows.push_back(customer_sub_lists::createBody(c, business));
    jsonio::Object body;
    body["businessId"] = jsonio::toJsonString(business);
    body["rows"] = std::move(rows);
    ApiOperation<BulkUpsertResult> op;
    op.name = QStringLiteral("customers.bulkUpsert");
    op.method = "POST";
    op.path = QStringLiteral("customers/bulk");
    op.body = V1ApiInvoker::encode(body);
    op.decode = &decodeBulkReply;
    auto reply = co_await V1ApiInvoker::run(std::move(op));
    // A successful reply is returned as it is, even when it lists refused rows; those are for the
    // caller to handle and are not tried again here.
    if (!reply.isFailure())
        co_return reply;
    // Whatever failed (no bulk route, a refusal, a lost connection), the rows are still owed
    // their upsert: done one customer call at a time.
    co_return co_await upsertRowByRow(business, std::move(customers));
}
