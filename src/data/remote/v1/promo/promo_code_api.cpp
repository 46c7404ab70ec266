/*
 * Reads and writes a business's promo codes and fetches their usage figures. Single-record calls
 * and pages go through kPromoCodesResource, while lookup by code, totals and usage stats build
 * their own operations. decodePromoList serves both the pages and the lookup, so the two accept
 * the same reply shapes. Creating starts from the promo's full map, but updating writes a chosen
 * set of fields.
 */
#include "data/remote/v1/promo/promo_code_api.h"

#include "app/base/json/json_write.h"
#include "data/remote/v1/promo/promo_code_paths.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/resource.h"

using namespace remote;

namespace {

Decoded<std::vector<PromoCode>> decodePromoList(const jsonio::Value& data, const jsonio::Value&)
{
    // Accepts a bare array or an object with a "PromoCodes" array. With neither, the pointer stays
    // null and goes to readRecords as it is, so that helper must keep accepting null.
    const jsonio::Array* list = data.if_array();
    if (const auto* map = data.if_object())
        if (const auto* v = map->if_contains("PromoCodes"); v && v->is_array())
            list = &v->get_array();
    QList<PromoCode> out;
    QString problem;
    if (!area::readRecords<PromoCode>(list, &PromoCode::fromMap, out, problem))
        return Decoded<std::vector<PromoCode>>::fail(problem);
    // readRecords fills a Qt list, while findByCode returns a std::vector, hence the copy.
    // PromoCodeApi::list copies back again for its page.
    return Decoded<std::vector<PromoCode>>::ok(std::vector<PromoCode>(out.begin(), out.end()));
}

// A reply without a code gives the blank one, whose day is no device's.
const area::Resource<PromoCode> kPromoCodesResource{
    "promo_codes", "promo-codes", promo_code_paths::promoCodeById, [](const boost::json::value& data, const boost::json::value&) {
        return area::decodeRecord<PromoCode>(data, "promoCode", &PromoCode::fromMap, PromoCode::none());
    }};

// Used by findByCode; getUsageStats has the same condition but shows its own message.
const ApiError& promoCodeInvalid()
{
    static const ApiError e =
        area::Guards::local("VALIDATION_ERROR", "businessId or code is empty", "Please enter a valid promo code.");
    return e;
}

} // namespace

jsonio::Object PromoCodePayload::forCreate(const PromoCode& promo, const QString& businessId)
{
    return area::newRecordBody(promo.toMap(), "businessId", businessId);
}

jsonio::Object PromoCodePayload::forUpdate(const PromoCode& promo, const QString& businessId)
{
    // Built field by field, so a field newly added to PromoCode reaches create through toMap but
    // not update until it is written here. The texts go through putTrimmedIfSet, while counts,
    // amounts, flags and dates are written without a condition, so a discount of 0 is sent as 0.
    jsonio::Object map;
    map["businessId"] = jsonio::str(businessId.trimmed());
    area::putTrimmedIfSet(map, "title", promo.title);
    area::putTrimmedIfSet(map, "description", promo.description);
    area::putTrimmedIfSet(map, "code", promo.code);
    area::putTrimmedIfSet(map, "discountTypeCode", promo.discountTypeCode);
    map["totalOrderUsingPromo"] = promo.totalOrderUsingPromo;
    map["minOrderAmount"] = promo.minOrderAmount;
    map["maxOrderCountForSameUser"] = promo.maxOrderCountForSameUser;
    map["discount"] = promo.discount;
    map["izPromoAppliedOnProducts"] = promo.izPromoAppliedOnProducts;
    map["isPublic"] = promo.isPublic;
    map["startedDate"] = jsonio::timestampValue(promo.startedDate);
    map["endDate"] = jsonio::timestampValue(promo.endDate);
    // The full map is built for its product list alone. When that key is missing an empty array is
    // sent, so "promoProducts" is present in every update.
    const jsonio::Object full = promo.toMap();
    if (const auto* products = full.if_contains("promoProducts"))
        map["promoProducts"] = *products;
    else
        map["promoProducts"] = jsonio::Array{};
    return map;
}

QCoro::Task<ApiResult<PaginatedList<PromoCode>>> PromoCodeApi::list(QString businessId, jsonio::JsonMap filters, int limit,
                                                                    int page, QString search)
{
    // Page comes before limit here, the reverse of this method's own parameters. The view is fixed
    // to "summary", so callers cannot ask for another one.
    const area::ListQuery listRequest = area::pageQuery(businessId, page, limit, search, QStringLiteral("summary"));
    auto decode = [](const jsonio::Value& data, const jsonio::Value& meta) {
        // decodePromoList ignores the meta, which is read below for the paging. A failed decode
        // passes its problem on and yields no partial page.
        auto codes = decodePromoList(data, meta);
        if (!codes.value)
            return Decoded<PaginatedList<PromoCode>>::fail(codes.problem);
        PaginatedList<PromoCode> page;
        page.items = QList<PromoCode>(codes.value->begin(), codes.value->end());
        page.pagination = area::readPaging(meta, area::Paging::Nested);
        return Decoded<PaginatedList<PromoCode>>::ok(std::move(page));
    };
    return kPromoCodesResource.page(listRequest, decode, {.filters = filters.get()});
}

QCoro::Task<ApiResult<area::AllPages<PromoCode>>> PromoCodeApi::listAll(QString businessId, bool showLoading,
                                                                        jsonio::JsonMap extraFilters, QString search)
{
    const QString id = businessId.trimmed();
    // Holds copies of the id, filters and search because pages are fetched after this function has
    // returned. The size and page arguments trade places on the way into list.
    auto fetch = [id, extraFilters, search](int page, int size) { return list(id, extraFilters, size, page, search); };
    // A blank business id becomes a guard here, so the walk is told about it before the first
    // page.
    return area::listAll<PromoCode>(area::guardBlank(id, area::Guards::businessIdRequired()), {}, fetch, showLoading);
}

QCoro::Task<ApiResult<PromoCode>> PromoCodeApi::getById(QString id)
{
    const QString promoId = id.trimmed();
    // The last argument is the loading flag, which ProductApi::getById leaves to its caller and
    // which is fixed to true here.
    return kPromoCodesResource.getOne(promoId, area::Guards::validationId(QStringLiteral("Invalid promo code id.")), true);
}

QCoro::Task<ApiResult<std::vector<PromoCode>>> PromoCodeApi::findByCode(QString businessId, QString code)
{
    const QString id = businessId.trimmed();
    const QString typed = code.trimmed();
    ApiOperation<std::vector<PromoCode>> op;
    op.name = QStringLiteral("promo_codes.by_code");
    op.path = QStringLiteral("promo-codes/by-code");
    op.showLoading = true;
    // Both values are needed, and one message covers either being blank. The query items below are
    // added in any case; the guard is what marks the request as refused.
    area::requireThat(op, !id.isEmpty() && !typed.isEmpty(), promoCodeInvalid());
    addQueryItem(op.query, QStringLiteral("businessId"), id);
    addQueryItem(op.query, QStringLiteral("code"), typed);
    op.decode = &decodePromoList;
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<PromoCode>> PromoCodeApi::create(PromoCode promo, QString businessId)
{
    const QString id = businessId.trimmed();
    return kPromoCodesResource.createFor(id, PromoCodePayload::forCreate(promo, id), true);
}

QCoro::Task<ApiResult<PromoCode>> PromoCodeApi::update(QString id, PromoCode promo, QString businessId)
{
    const QString promoId = id.trimmed();
    const QString business = businessId.trimmed();
    return kPromoCodesResource.updateFor(promoId, business, PromoCodePayload::forUpdate(promo, business), true);
}

QCoro::Task<ApiResult<std::vector<PromoTotals>>> PromoCodeApi::getUsageTotalsBatch(QString businessId, QStringList codes)
{
    const QString id = businessId.trimmed();
    // Drops blank codes and trims the rest, keeping order and repeats: " A ", "", "B", "A" is sent
    // as "A,B,A".
    QStringList wanted;
    for (const QString& c : codes)
        if (const QString t = c.trimmed(); !t.isEmpty())
            wanted << t;
    // Having nothing to ask about is a success with no totals and sends no request. findByCode, by
    // contrast, treats a blank business id as an error.
    if (id.isEmpty() || wanted.isEmpty())
        co_return ApiResult<std::vector<PromoTotals>>::success(std::vector<PromoTotals>{});
    ApiOperation<std::vector<PromoTotals>> op;
    op.name = QStringLiteral("promo_codes.totals_batch");
    op.path = QStringLiteral("promo-codes/totals-batch");
    addQueryItem(op.query, QStringLiteral("businessId"), id);
    addQueryItem(op.query, QStringLiteral("codes"), wanted.join(QLatin1Char(',')));
    op.decode = [](const jsonio::Value& data, const jsonio::Value&) {
        const auto* map = data.if_object();
        // The records are looked for under "PromoTotals" and nowhere else. Data that is not an
        // object, a missing key and a value that is not an array all reach readRecords as null.
        const auto* v = map ? map->if_contains("PromoTotals") : nullptr;
        QList<PromoTotals> out;
        QString problem;
        if (!area::readRecords<PromoTotals>(v ? v->if_array() : nullptr, &PromoTotals::fromMap, out, problem))
            return Decoded<std::vector<PromoTotals>>::fail(problem);
        return Decoded<std::vector<PromoTotals>>::ok(std::vector<PromoTotals>(out.begin(), out.end()));
    };
    // Awaited instead of returned because the co_return above already makes this function a
    // coroutine.
    auto task = V1ApiInvoker::run(std::move(op));
    co_return co_await std::move(task);
}

QCoro::Task<ApiResult<PromoUsageStats>> PromoCodeApi::getUsageStats(QString businessId, QString code,
                                                                     std::optional<CancelToken> cancel)
{
    const QString id = businessId.trimmed();
    const QString typed = code.trimmed();
    ApiOperation<PromoUsageStats> op;
    op.name = QStringLiteral("promo_codes.usage_stats");
    op.path = QStringLiteral("promo-codes/usage-stats");
    // The caller's token moves into the operation; without one the optional stays empty.
    op.cancel = std::move(cancel);
    area::requireThat(
        op, !id.isEmpty() && !typed.isEmpty(),
        area::Guards::local("VALIDATION_ERROR", "businessId or code is empty", "Please select a valid promo code."));
    addQueryItem(op.query, QStringLiteral("businessId"), id);
    addQueryItem(op.query, QStringLiteral("code"), typed);
    op.decode = [](const jsonio::Value& data, const jsonio::Value&) {
        const auto* map = data.if_object();
        // Data that is not an object gives default-built stats as a success, not a failure.
        if (!map)
            return Decoded<PromoUsageStats>::ok(PromoUsageStats{});
        // Points into the reply without copying: the inner "PromoUsageStats" when that is an
        // object, otherwise the whole map. fromMap therefore has to read it before the decoder
        // returns.
        const jsonio::Object* source = map;
        if (const auto* inner = map->if_contains("PromoUsageStats"); inner && inner->is_object())
            source = &inner->get_object();
        return Decoded<PromoUsageStats>::ok(PromoUsageStats::fromMap(*source));
    };
    return V1ApiInvoker::run(std::move(op));
}
