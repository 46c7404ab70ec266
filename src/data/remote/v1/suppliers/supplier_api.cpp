/*
 * Builds the back-end operations for suppliers and supplier demands and reads their replies. A
 * method trims most of its ids and texts, fills in the path, query or JSON body, attaches guards
 * and a decoder, and hands the finished operation to V1ApiInvoker::run or to a helper of the two
 * shared resources. No method here is itself a coroutine: its body runs straight through on the
 * call, and the caller awaits the task it returns. Guards, headers and query items must therefore
 * be on the operation before run takes it by move. The payload structs only shape JSON and send
 * nothing.
 */
#include "data/remote/v1/suppliers/supplier_api.h"
#include "app/base/json/json_read.h"

#include "app/base/json/json_write.h"
#include "data/remote/v1/suppliers/supplier_paths.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/resource.h"

#include <QtCore/QRegularExpression>

using namespace remote;

namespace {

// The same address rule as the forms use.
bool vendorEmailLooksValid(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[\\w-]+(\\.[\\w-]+)*@[\\w-]+(\\.[\\w-]+)+$"));
    return pattern.match(text).hasMatch();
}

// Shared by create and update, so both refuse the same supplier with the same messages. The
// refusals are written onto `op`, not returned, so this has to be called before the operation is
// moved into run.
void vendorWriteGuards(ApiOperation<VendorInfo>& op, const VendorInfo& v, const QString& businessId)
{
    area::require(op, businessId, area::Guards::businessIdRequired());
    area::require(op, v.name, area::Guards::local("VALIDATION_ERROR", "name is required", "Supplier name is required."));
    area::require(op, v.contactPersonName,
                  area::Guards::local("VALIDATION_ERROR", "contactPersonName is required", "Contact person name is required."));
    area::require(op, v.phoneNo, area::Guards::local("VALIDATION_ERROR", "phoneNo is required", "Phone number is required."));
    // Tested in the trimmed form, which is the form both payloads send. The e-mail is optional: a
    // field of spaces alone becomes empty and passes.
    const QString email = v.email.trimmed();
    area::requireThat(op, email.isEmpty() || vendorEmailLooksValid(email),
                      area::Guards::local("VALIDATION_ERROR", "email is invalid", "Please enter a valid email address."));
}

// One description of the suppliers resource for the calls below that read, write or delete a
// supplier by id, so they agree on path and reply shape. VendorApi::list brings its own page
// decoder.
const area::Resource<VendorInfo> kVendorsResource{"vendors", "vendors", supplier_paths::vendorById,
                                                  area::recordDecoder<VendorInfo>("vendor", &VendorInfo::fromMap)};

// Each bound is optional by itself, so a period may be open at either end; a missing bound leaves
// its query item out instead of sending an empty date.
void addVendorPeriod(QUrlQuery& q, const VendorApi::Period& start, const VendorApi::Period& end)
{
    if (start)
        addQueryItem(q, QStringLiteral("startDate"), jsonio::toMapTimeStamp(*start));
    if (end)
        addQueryItem(q, QStringLiteral("endDate"), jsonio::toMapTimeStamp(*end));
}

// A page of a supplier's purchases or payments: a reply with rows but no page count reads as the
// only page, page 1 of 1.
template <typename T>
Decoder<PaginatedList<T>> vendorHistoryPage(area::RecordReader<T> read)
{
    // `read` is captured by value because the decoder runs when the reply arrives, after this
    // function has returned.
    return [read](const jsonio::Value& data, const jsonio::Value& meta) {
        auto page = area::decodePage<T>(data, meta, {}, area::Paging::Flexible, read);
        // Only a page that holds rows is corrected: without this, a reply of rows with no page
        // count would claim zero pages. An empty page keeps the counts it came with. The test
        // relies on decodePage setting `pagination` whenever it gives a value.
        if (page.value && page.value->pagination->totalPages < 1 && !page.value->items.isEmpty()) {
            const ApiPagination p = *page.value->pagination;
            // Figures the reply did give are kept and only missing ones are filled in. For 7 rows
            // with limit 0, total 0 and no page count, this gives limit 10, total 7 and totalPages
            // 1; with total 12 in the reply, the 12 stays.
            jsonio::Object m{{"page", p.page},
                             {"limit", p.limit > 0 ? p.limit : 10},
                             {"total", p.total > 0 ? p.total : int(page.value->items.size())},
                             {"totalPages", 1}};
            page.value->pagination = ApiPagination::fromMap(m);
        }
        return page;
    };
}

// Turns a record reader and a fallback value into a decoder for calls whose reply is one record
// and whose paging data does not matter.
template <typename T>
Decoder<T> mapOrDefault(area::RecordReader<T> read, T fallback)
{
    // Both captures are copies, since the decoder outlives this call.
    return [read, fallback](const jsonio::Value& data, const jsonio::Value&) {
        return area::decodeRecord<T>(data, {}, read, fallback);
    };
}

// The demand may sit under either of two names, tried in the order given, with the empty demand as
// the fallback. Reading a single demand, creating one and updating one all come through here.
Decoded<SupplierDemand> decodeDemand(const jsonio::Value& data, const jsonio::Value&)
{
    return area::decodeRecordUnderFirstSet<SupplierDemand>(data, {"supplierDemand", "demand"}, &SupplierDemand::fromMap,
                                                           SupplierDemand::empty());
}

// Its decoder is for single demands; SupplierDemandApi::list passes a page decoder instead.
const area::Resource<SupplierDemand> kSupplierDemandsResource{"supplierDemands", "supplier-demands",
                                                              supplier_paths::supplierDemandById, &decodeDemand};

} // namespace

jsonio::Object VendorPayload::forCreate(const VendorInfo& v, const QString& businessId)
{
    // Trimmed before the test for empty, so a status of spaces alone also becomes "active".
    const QString status = v.status.trimmed();
    return jsonio::Object{{"name", jsonio::str(v.name.trimmed())},
                          {"contactPersonName", jsonio::str(v.contactPersonName.trimmed())},
                          {"phoneNo", jsonio::str(v.phoneNo.trimmed())},
                          {"email", jsonio::str(v.email.trimmed())},
                          {"address", jsonio::str(v.address.trimmed())},
                          {"notes", jsonio::str(v.notes.trimmed())},
                          {"imageUrl", jsonio::str(v.imageUrl.trimmed())},
                          {"status", jsonio::str(status.isEmpty() ? QStringLiteral("active") : status)},
                          {"businessId", jsonio::str(businessId.trimmed())}};
}

jsonio::Object VendorPayload::forUpdate(const VendorInfo& v, const QString& businessId)
{
    jsonio::Object m{{"businessId", jsonio::str(businessId.trimmed())},
                     {"name", jsonio::str(v.name.trimmed())},
                     {"contactPersonName", jsonio::str(v.contactPersonName.trimmed())},
                     {"phoneNo", jsonio::str(v.phoneNo.trimmed())},
                     {"email", jsonio::str(v.email.trimmed())},
                     {"address", jsonio::str(v.address.trimmed())},
                     {"notes", jsonio::str(v.notes.trimmed())},
                     {"imageUrl", jsonio::str(v.imageUrl.trimmed())}};
    // No default is put in here, unlike in forCreate: sending "active" for a blank status would
    // overwrite the stored one when the user only edited, say, the phone number.
    area::putTrimmedIfSet(m, "status", v.status);
    return m;
}

QCoro::Task<ApiResult<PaginatedList<VendorInfo>>> VendorApi::list(QString businessId, int page, int limit, QString search,
                                                                  QString view, CancelToken cancel)
{
    // A view that is empty or only spaces asks for "summary"; another view goes on as the caller
    // wrote it.
    const area::ListQuery listRequest =
        area::pageQuery(businessId, page, limit, search, view.trimmed().isEmpty() ? QStringLiteral("summary") : view);
    // A bare list only: an object reply holds no suppliers.
    return kVendorsResource.page(listRequest, area::pageDecoder<VendorInfo>({}, area::Paging::Nested, &VendorInfo::fromMap),
                                 {.cancel = cancel});
}

// Walks the pages through `list`, leaving search and view empty, so the suppliers it gathers are
// the "summary" rows.
QCoro::Task<ApiResult<area::AllPages<VendorInfo>>> VendorApi::listAll(QString businessId, bool showLoading, CancelToken cancel)
{
    const QString id = businessId.trimmed();
    // The lambda keeps its own copies of the id and the cancel token because it is called again
    // for later pages, when the locals of this method are gone.
    auto fetch = [id, cancel](int page, int size) { return list(id, page, size, QString(), QString(), cancel); };
    return area::listAll<VendorInfo>(area::guardBlank(id, area::Guards::businessIdRequired()), {}, fetch, showLoading);
}

QCoro::Task<ApiResult<VendorInfo>> VendorApi::getById(QString id)
{
    // Trimmed once, so that the guard and the path judge the same text.
    const QString vendorId = id.trimmed();
    return kVendorsResource.getOne(vendorId, area::Guards::badRequestId(QStringLiteral("Supplier id is required.")), true,
                                   "getById");
}

QCoro::Task<ApiResult<VendorInfo>> VendorApi::create(VendorInfo vendor, QString businessId)
{
    // The operation is built first and guarded second, which is harmless because nothing is sent
    // before run. After the move `op` must not be used again.
    auto op = kVendorsResource.create(VendorPayload::forCreate(vendor, businessId));
    vendorWriteGuards(op, vendor, businessId);
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<VendorInfo>> VendorApi::update(QString id, VendorInfo vendor, QString businessId)
{
    const QString vendorId = id.trimmed();
    auto op = kVendorsResource.update(vendorId, VendorPayload::forUpdate(vendor, businessId));
    // The id guard is separate from vendorWriteGuards because only an update has an id to check; a
    // new supplier gets its id from the back end.
    area::require(op, vendorId, area::Guards::badRequestId(QStringLiteral("Supplier id is required for update.")));
    vendorWriteGuards(op, vendor, businessId);
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<bool>> VendorApi::remove(QString id)
{
    const QString vendorId = id.trimmed();
    return kVendorsResource.removeOne(vendorId, area::Guards::badRequestId(QStringLiteral("Supplier id is required for delete.")),
                                      true);
}

QCoro::Task<ApiResult<VendorDetailResponse>> VendorApi::getDetail(QString businessId, QString vendorId, Period start, Period end)
{
    const QString business = businessId.trimmed();
    const QString vendor = vendorId.trimmed();
    ApiOperation<VendorDetailResponse> op;
    op.name = QStringLiteral("vendors.detail");
    // One guard covers both ids, so a blank business id and a blank supplier id end in the same
    // message for the user.
    area::requireThat(op, !business.isEmpty() && !vendor.isEmpty(),
                      area::Guards::local("BAD_REQUEST", "businessId and vendorId are required", "Supplier not found."));
    op.path = supplier_paths::vendorDetail(vendor);
    addQueryItem(op.query, QStringLiteral("businessId"), business);
    addVendorPeriod(op.query, start, end);
    // The fallback is a default-made response, so screens get a value with default fields instead
    // of having to deal with a missing one.
    op.decode = mapOrDefault<VendorDetailResponse>(&VendorDetailResponse::fromMap, VendorDetailResponse{});
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<PaginatedList<VendorPurchaseEvent>>> VendorApi::listPurchaseEvents(QString businessId, QString vendorId,
                                                                                         int page, int limit, Period start,
                                                                                         Period end, CancelToken cancel)
{
    const QString business = businessId.trimmed();
    ApiOperation<PaginatedList<VendorPurchaseEvent>> op;
    op.name = QStringLiteral("vendors.purchaseEvents");
    op.cancel = cancel;
    op.path = supplier_paths::vendorPurchaseEvents(vendorId.trimmed()); // a blank id gives no path: refused
    addQueryItem(op.query, QStringLiteral("businessId"), business);
    // Values below 1 are replaced here, not refused: page 0 or -3 asks for page 1, and on the next
    // line limit 0 asks for 20 rows.
    addQueryItem(op.query, QStringLiteral("page"), QString::number(page > 0 ? page : 1));
    addQueryItem(op.query, QStringLiteral("limit"), QString::number(limit > 0 ? limit : 20));
    addVendorPeriod(op.query, start, end);
    // This reply and the payments list share the decoder that repairs a missing page count.
    op.decode = vendorHistoryPage<VendorPurchaseEvent>(&VendorPurchaseEvent::fromMap);
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<VendorPurchaseEventDetail>> VendorApi::getPurchaseEventDetail(QString businessId, QString vendorId,
                                                                                    QString dateKey, Period start, Period end)
{
    ApiOperation<VendorPurchaseEventDetail> op;
    op.name = QStringLiteral("vendors.purchaseEventDetail");
    op.showLoading = true;
    // The path has two slots filled in argument order, supplier first and day second: "v1" and
    // "k1" give "vendors/v1/purchase-events/k1". Both are plain strings, so swapped arguments
    // would still compile.
    op.path = supplier_paths::vendorPurchaseEventDetail(vendorId.trimmed(), dateKey.trimmed());
    addQueryItem(op.query, QStringLiteral("businessId"), businessId.trimmed());
    addVendorPeriod(op.query, start, end);
    op.decode = mapOrDefault<VendorPurchaseEventDetail>(&VendorPurchaseEventDetail::fromMap, VendorPurchaseEventDetail{});
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<PaginatedList<VendorPaymentRecord>>> VendorApi::listPayments(QString businessId, QString vendorId, int page,
                                                                                   int limit, QString search, CancelToken cancel)
{
    ApiOperation<PaginatedList<VendorPaymentRecord>> op;
    op.name = QStringLiteral("vendors.payments.list");
    op.cancel = cancel;
    // createPayment uses the same path; only the method tells listing from paying.
    op.path = supplier_paths::vendorPayments(vendorId.trimmed());
    addQueryItem(op.query, QStringLiteral("businessId"), businessId.trimmed());
    addQueryItem(op.query, QStringLiteral("page"), QString::number(page > 0 ? page : 1));
    addQueryItem(op.query, QStringLiteral("limit"), QString::number(limit > 0 ? limit : 20));
    // A blank search is left out of the query, so it asks for the unfiltered payments.
    if (const QString s = search.trimmed(); !s.isEmpty())
        addQueryItem(op.query, QStringLiteral("search"), s);
    op.decode = vendorHistoryPage<VendorPaymentRecord>(&VendorPaymentRecord::fromMap);
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<VendorPaymentRecord>> VendorApi::createPayment(QString businessId, QString vendorId, int64_t amountMinor,
                                                                     QString paymentMethod, QString referenceNumber,
                                                                     QString notes)
{
    ApiOperation<VendorPaymentRecord> op;
    op.name = QStringLiteral("vendors.payments.create");
    op.method = "POST";
    // The amount is a whole number and 1 is the smallest that passes; 0 and negative amounts are
    // refused with the message for the form.
    area::requireThat(op, amountMinor >= 1,
                      area::Guards::local("VALIDATION_ERROR", "amountMinor invalid", "Enter a valid payment amount."));
    op.path = supplier_paths::vendorPayments(vendorId.trimmed());
    // The supplier is named by the path alone, while the business id goes in the body here and not
    // in the query as it does for the list.
    op.body = V1ApiInvoker::encode(jsonio::Object{{"businessId", jsonio::str(businessId.trimmed())},
                                                  {"amountMinor", amountMinor},
                                                  {"paymentMethod", jsonio::str(paymentMethod.trimmed())},
                                                  {"referenceNumber", jsonio::str(referenceNumber.trimmed())},
                                                  {"notes", jsonio::str(notes.trimmed())}});
    // A reply that is no map still counts as a success and gives a record with default fields, so
    // an accepted payment is not shown as failed just because its record did not come back.
    // Callers cannot count on the returned record holding the payment's details.
    op.decode = [](const jsonio::Value& data, const jsonio::Value&) {
        if (!data.is_object())
            return Decoded<VendorPaymentRecord>::ok(VendorPaymentRecord{});
        return area::decodeRecord<VendorPaymentRecord>(data, {}, &VendorPaymentRecord::fromMap, VendorPaymentRecord{});
    };
    return V1ApiInvoker::run(std::move(op));
}

jsonio::Object SupplierDemandPayload::forCreate(const SupplierDemandCreate& d)
{
    // Status and source are trimmed before their defaults are chosen: a status of "  " becomes
    // "draft", while " sent " goes out as "sent".
    const QString status = d.status.trimmed();
    const QString source = d.source.trimmed();
    // Lines keep the caller's order, and a demand without lines sends an empty list instead of
    // dropping the key. The array is moved into the map below and must not be read afterwards.
    jsonio::Array lines;
    for (const auto& line : d.lines)
        lines.emplace_back(line.toMap());
    // The supplier goes out twice: as "vendorId" and as a copy of its contact details in
    // "vendorInfo". The two ids come from separate fields of the demand, so the caller has to fill
    // in both.
    jsonio::Object m{{"businessId", jsonio::str(d.businessId.trimmed())},
                     {"vendorId", jsonio::str(d.vendorId.trimmed())},
                     {"vendorInfo",
                      jsonio::Object{{"id", jsonio::str(d.vendor.id.trimmed())},
                                     {"name", jsonio::str(d.vendor.name.trimmed())},
                                     {"contactPersonName", jsonio::str(d.vendor.contactPersonName.trimmed())},
                                     {"phoneNo", jsonio::str(d.vendor.phoneNo.trimmed())},
                                     {"email", jsonio::str(d.vendor.email.trimmed())},
                                     {"address", jsonio::str(d.vendor.address.trimmed())}}},
                     {"status", jsonio::str(status.isEmpty() ? QStringLiteral("draft") : status)},
                     {"source", jsonio::str(source.isEmpty() ? QStringLiteral("manual") : source)},
                     {"notes", jsonio::str(d.notes.trimmed())},
                     {"lines", std::move(lines)}};
    // Left out when the demand was not made from an analysis. A summary that is present but empty
    // is still sent.
    if (d.analysisSummary)
        m["analysisSummary"] = d.analysisSummary->get();
    return m;
}

jsonio::Object SupplierDemandPayload::forUpdate(const QString& status)
{
    jsonio::Object m;
    area::putTrimmedIfSet(m, "status", status);
    return m;
}

QCoro::Task<ApiResult<PaginatedList<SupplierDemand>>> SupplierDemandApi::list(QString businessId, int page, int limit,
                                                                              QString search, QString status, CancelToken cancel)
{
    area::ListQuery listRequest;
    listRequest.businessId = businessId.trimmed();
    listRequest.page = page;
    listRequest.limit = limit;
    listRequest.view = QStringLiteral("summary");
    // `list` gives back an operation that is still open, which is why this method can add the
    // cancel token, the guard and the two optional filters before running it.
    auto op = kSupplierDemandsResource.list(
        listRequest, area::pageDecoder<SupplierDemand>({}, area::Paging::Flexible, &SupplierDemand::fromMap));
    op.cancel = cancel;
    // Checked on the trimmed id that the request also carries, so spaces alone count as no
    // business.
    area::require(op, listRequest.businessId, area::Guards::businessIdRequired());
    if (const QString s = search.trimmed(); !s.isEmpty())
        addQueryItem(op.query, QStringLiteral("search"), s);
    // A blank status is left out, which asks for demands in every state.
    if (const QString s = status.trimmed(); !s.isEmpty())
        addQueryItem(op.query, QStringLiteral("status"), s);
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<SupplierDemand>> SupplierDemandApi::getById(QString id, bool showLoading)
{
    // The id goes into the path as the caller gives it; an empty one is the back end's to refuse.
    auto op = kSupplierDemandsResource.get(id, "getById");
    op.showLoading = showLoading;
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<SupplierDemand>> SupplierDemandApi::create(jsonio::JsonMap body)
{
    // The map goes out as the caller built it. The "draft" and "manual" defaults come from
    // SupplierDemandPayload::forCreate, not from here.
    auto op = kSupplierDemandsResource.create(body.get());
    op.showLoading = true;
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<SupplierDemand>> SupplierDemandApi::update(QString id, jsonio::JsonMap body)
{
    // As with getById, the id is used untrimmed. A status change made with
    // SupplierDemandPayload::forUpdate carries just that one key.
    auto op = kSupplierDemandsResource.update(id, body.get());
    op.showLoading = true;
    return V1ApiInvoker::run(std::move(op));
}

namespace {

// A map is the analysis; anything else is an analysis that found nothing.
Decoded<SupplierDemandSuggestionsResponse> decodeSuggestions(const boost::json::value& data, const boost::json::value&)
{
    // if_object gives null for a JSON null, a list or a plain value, and these end as a successful
    // empty response.
    const auto* map = data.if_object();
    if (!map)
        return Decoded<SupplierDemandSuggestionsResponse>::ok({});
    // fromMap gives nothing when a quantity cannot be read, and then the whole reply fails: one
    // bad suggestion is not quietly dropped from the advice the user orders by.
    std::optional<SupplierDemandSuggestionsResponse> read = SupplierDemandSuggestionsResponse::fromMap(*map);
    if (!read)
        return Decoded<SupplierDemandSuggestionsResponse>::fail(
            QStringLiteral("a suggestion's average purchase quantity is not a number"));
    return Decoded<SupplierDemandSuggestionsResponse>::ok(std::move(*read));
}

} // namespace

QCoro::Task<ApiResult<SupplierDemandSuggestionsResponse>> SupplierDemandApi::getSuggestions(QString businessId, QString vendorId,
                                                                                            CancelToken cancel)
{
    ApiOperation<SupplierDemandSuggestionsResponse> op;
    op.name = QStringLiteral("supplierDemands.suggestions");
    op.method = "POST";
    // Written out here because the path holds no id; the ids travel in the JSON body instead.
    op.path = QStringLiteral("supplier-demands/suggestions");
    op.showLoading = true;
    op.cancel = cancel;
    op.body = V1ApiInvoker::encode(
        jsonio::Object{{"businessId", jsonio::str(businessId.trimmed())}, {"vendorId", jsonio::str(vendorId.trimmed())}});
    op.decode = &decodeSuggestions;
    return V1ApiInvoker::run(std::move(op));
}
