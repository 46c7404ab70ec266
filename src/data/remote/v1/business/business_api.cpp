#include "data/remote/record_defaults.h"
#include "data/remote/v1/business/business_api.h"

#include "app/base/json/json_read.h"
#include "data/remote/v1/business/business_paths.h"
#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/resource.h"
#include "data/remote/v1/core/v1_api_invoker.h"

#include <boost/json.hpp>

#include <QtCore/QSet>

using namespace remote;

namespace business_area {

Business readBusiness(const jsonio::Object& map, jsonio::ReadStatus& status)
{
    return Business::fromMap(map, status, remote::businessDefaults());
}

// "Businesses", or "businesses" when that is absent or null: the first one set decides.
const area::ListKeys kBusinessListKeys{"Businesses", "businesses"};

ApiError idRequired()
{
    return area::Guards::badRequestId(QStringLiteral("Business id is required."));
}

Decoded<Business> decodeBusinessReply(const boost::json::value& data, const boost::json::value&)
{
    QString problem;
    auto business = BusinessPayload::decode(data, &problem);
    if (!business)
        return Decoded<Business>::fail(problem);
    return Decoded<Business>::ok(std::move(*business));
}

Decoded<std::vector<Business>> decodeBusinessListReply(const boost::json::value& data, const boost::json::value&)
{
    QString problem;
    auto businesses = BusinessPayload::decodeList(data, &problem);
    if (!businesses)
        return Decoded<std::vector<Business>>::fail(problem);
    return Decoded<std::vector<Business>>::ok(std::move(*businesses));
}

// An operation on "businesses/<id>…": the id trimmed, a blank one refused.
const area::Resource<Business> kBusinessResource{"businesses", "businesses", business_paths::businessById, &decodeBusinessReply};

ApiOperation<Business> onBusiness(const char* action, QByteArray method, const QString& businessId, IdPath path)
{
    const QString id = businessId.trimmed();
    ApiOperation<Business> op = kBusinessResource.at(path, id, std::move(method), action);
    area::require(op, id, idRequired());
    return op;
}

QCoro::Task<ApiResult<Business>> runBusiness(ApiOperation<Business> op)
{
    return V1ApiInvoker::run<Business>(std::move(op));
}

// A PATCH of some of the business's fields at `path`: an empty set of fields is refused with
// `emptyError` before anything is sent.
QCoro::Task<ApiResult<Business>> patchFields(const char* action, const QString& businessId, IdPath path,
                                             const boost::json::object& fields, bool showLoading, const ApiError& emptyError)
{
    ApiOperation<Business> op = onBusiness(action, "PATCH", businessId, path);
    op.showLoading = showLoading;
    area::requireThat(op, !fields.empty(), emptyError);
    op.body = V1ApiInvoker::encode(fields);
    return runBusiness(std::move(op));
}

Decoded<BusinessSequenceAllocation> decodeSequenceReply(const boost::json::value& data, const boost::json::value&)
{
    if (!data.is_object()) {
        BusinessSequenceAllocation none;
        none.type = QStringLiteral("order");
        return Decoded<BusinessSequenceAllocation>::ok(none);
    }
    return Decoded<BusinessSequenceAllocation>::ok(BusinessSequenceAllocation::fromMap(data.get_object()));
}

// A number-valued meta member: absent (or null) gives nothing, a number its whole part, any
// other kind a failure.
bool readMetaWhole(const boost::json::object& meta, const char* key, std::optional<int64_t>& out)
{
    const auto* v = meta.if_contains(key);
    if (!jsonio::isSet(v))
        return true;
    const auto n = jsonio::readStrictNumberTruncated(v);
    if (!n)
        return false;
    out = *n;
    return true;
}

} // namespace business_area

using namespace business_area;

// ---- records and payload ------------------------------------------------------------------------

BusinessSequenceAllocation BusinessSequenceAllocation::fromMap(const boost::json::object& map)
{
    BusinessSequenceAllocation out;
    out.businessId = jsonio::readAnyAsText(jsonio::find(map, "businessId"));
    out.type = jsonio::readAnyAsText(jsonio::find(map, "type"));
    out.next = jsonio::coerceToInt(jsonio::find(map, "next"), 0);
    return out;
}

const QStringList& BusinessPayload::writableFields()
{
    static const QStringList fields{
        QStringLiteral("name"),
        QStringLiteral("phoneNo"),
        QStringLiteral("imageUrl"),
        QStringLiteral("coverImageUrl"),
        QStringLiteral("businessType"),
        QStringLiteral("taxType"),
        QStringLiteral("orgaCode"),
        QStringLiteral("locaCode"),
        QStringLiteral("timezone"),
        QStringLiteral("approvalStatus"),
        QStringLiteral("status"),
        QStringLiteral("description"),
        QStringLiteral("salesTaxOnCash"),
        QStringLiteral("taxOnCardOrBankTransfer"),
        QStringLiteral("minOrderAmount"),
        QStringLiteral("freeDeliveryAbovePkr"),
        QStringLiteral("useStandardDeliveryCharges"),
        QStringLiteral("addressInfo"),
        QStringLiteral("businessTimings"),
        QStringLiteral("rating"),
        QStringLiteral("reviews"),
        QStringLiteral("categoryIds"),
        QStringLiteral("areaInfoList"),
        QStringLiteral("businessSubCategories"),
        QStringLiteral("dashboardSideMenus"),
        QStringLiteral("businessDashboardAccess"),
        QStringLiteral("senderReceiverOrderNotifications"),
        QStringLiteral("senderReceiverReservationNotifications"),
        QStringLiteral("reservationsEnabled"),
        QStringLiteral("totalTablesCount"),
        QStringLiteral("activeReservationsCount"),
        QStringLiteral("totalProductsCount"),
        QStringLiteral("izExistOnSocialMedia"),
        QStringLiteral("izTaxAppliedOnProducts"),
        QStringLiteral("izSellOnline"),
        QStringLiteral("izFavourite"),
        QStringLiteral("checkAndUpdateInventory"),
        QStringLiteral("checkInventoryState"),
        QStringLiteral("updateInventoryState"),
        QStringLiteral("lowInventoryStockMessage"),
        QStringLiteral("isTemporarilyClosed"),
        QStringLiteral("isPopular"),
        QStringLiteral("isTopBrand"),
        QStringLiteral("useCopiedOrdersMode"),
        QStringLiteral("serviceChargeConfig"),
        QStringLiteral("inventoryConfig"),
        QStringLiteral("posSettings"),
        QStringLiteral("loyaltyProgramEnabled"),
        QStringLiteral("creditBookEnabled"),
    };
    return fields;
}

std::optional<Business> BusinessPayload::decode(const boost::json::value& data, QString* problem)
{
    Decoded<Business> d =
        area::decodeRecord<Business>(data, "business", &readBusiness, Business::empty(remote::businessDefaults()));
    if (!d.value && problem)
        *problem = d.problem;
    return d.value;
}

std::optional<std::vector<Business>> BusinessPayload::decodeList(const boost::json::value& data, QString* problem)
{
    // Looked up once per list, not once per record: a list can hold thousands of businesses.
    const BusinessConfigDefaults& defaults = remote::businessDefaults();
    return area::readAllRecords<Business>(
        area::findFirstSetList(data, kBusinessListKeys),
        [&defaults](const jsonio::Object& map, jsonio::ReadStatus& status) { return Business::fromMap(map, status, defaults); },
        problem);
}

boost::json::object BusinessPayload::filterWritable(const boost::json::object& map, bool dropBlanks)
{
    static const QSet<QString> writable(writableFields().cbegin(), writableFields().cend());
    boost::json::object out;
    for (const auto& member : map) {
        if (!writable.contains(jsonio::toQString(member.key())))
            continue;
        const auto& value = member.value();
        if (value.is_null())
            continue;
        if (dropBlanks && value.is_string() && jsonio::toQString(value.get_string()).trimmed().isEmpty())
            continue;
        out[member.key()] = value;
    }
    return out;
}

boost::json::object BusinessPayload::forCreate(const Business& business)
{
    return filterWritable(business.toMap(), false);
}

boost::json::object BusinessPayload::forUpdate(const Business& business, bool keepCodes)
{
    // Every blank text stays out: one the record never held must not wipe the server's value,
    // and the server clears the optional texts of the form (description, phone, logo, cover) an
    // update does not carry, so an emptied one still clears.
    boost::json::object body = filterWritable(business.toMap(), true);
    if (keepCodes) {
        body.stable_erase("orgaCode");
        body.stable_erase("locaCode");
    }
    body["serviceChargeConfig"] = business.serviceChargeConfig.get();
    body["inventoryConfig"] = business.inventoryConfig.get();
    body["posSettings"] = business.posSettings.get();
    return body;
}

// ---- operations ---------------------------------------------------------------------------------

QCoro::Task<ApiResult<Business>> BusinessApi::getById(QString businessId, bool showLoading)
{
    ApiOperation<Business> op = onBusiness("getById", "GET", businessId, business_paths::businessById);
    op.showLoading = showLoading;
    return runBusiness(std::move(op));
}

QCoro::Task<ApiResult<Business>> BusinessApi::getReviewContextById(QString businessId)
{
    ApiOperation<Business> op = onBusiness("getReviewContextById", "GET", businessId, business_paths::businessReviewContextById);
    return runBusiness(std::move(op));
}

QCoro::Task<ApiResult<PaginatedList<Business>>> BusinessApi::list(CancelToken cancel, int limit, int page)
{
    area::ListQuery q = area::pageQuery({}, page, limit, {}, QStringLiteral("summary"));
    q.businessScoped = false;
    auto decode = [](const boost::json::value& data, const boost::json::value& meta) {
        return area::readPage<Business>(area::findFirstSetList(data, kBusinessListKeys), meta, area::Paging::Nested,
                                        &readBusiness);
    };
    return kBusinessResource.page(q, decode, {.cancel = cancel});
}

QCoro::Task<ApiResult<QList<Business>>> BusinessApi::listAll(CancelToken cancel)
{
    area::ListAllLimits limits{kWalkPageSize, kWalkMaxPages, kWalkMaxRecords};
    auto walk =
        area::listAll<Business>(std::nullopt, limits, [cancel](int page, int pageSize) { return list(cancel, pageSize, page); });
    auto all = co_await std::move(walk);
    co_return all.map([](const area::AllPages<Business>& pages) { return pages.items; });
}

QCoro::Task<ApiResult<Business>> BusinessApi::create(Business business)
{
    ApiOperation<Business> op = kBusinessResource.create(BusinessPayload::forCreate(business));
    area::require(
        op, business.orgaCode,
        area::Guards::local("VALIDATION_ERROR", "orgaCode is required", "Organization code is required for this business."));
    area::require(op, business.name, area::Guards::local("VALIDATION_ERROR", "name is empty", "Business name is required."));
    return runBusiness(std::move(op));
}

QCoro::Task<ApiResult<Business>> BusinessApi::update(QString businessId, Business business, bool keepCodes)
{
    ApiOperation<Business> op = onBusiness("update", "PUT", businessId, business_paths::businessById);
    op.body = V1ApiInvoker::encode(BusinessPayload::forUpdate(business, keepCodes));
    return runBusiness(std::move(op));
}

QCoro::Task<ApiResult<Business>> BusinessApi::patch(QString businessId, boost::json::object fields, bool showLoading)
{
    return patchFields("patch", businessId, business_paths::businessById, fields, showLoading,
                       area::Guards::local("VALIDATION_ERROR", "empty patch body", "No business fields to update."));
}

QCoro::Task<ApiResult<Business>> BusinessApi::activate(QString businessId)
{
    return patch(std::move(businessId), boost::json::object{{"status", "01"}, {"inactiveReason", ""}}, true);
}

QCoro::Task<ApiResult<Business>> BusinessApi::approve(QString businessId)
{
    return patch(std::move(businessId), boost::json::object{{"approvalStatus", "approved"}}, true);
}

QCoro::Task<ApiResult<Business>> BusinessApi::updateBusinessDashboardAccess(QString businessId, boost::json::object access)
{
    boost::json::object fields;
    fields["businessDashboardAccess"] = std::move(access);
    return patch(std::move(businessId), std::move(fields), false);
}

QCoro::Task<ApiResult<Business>> BusinessApi::updateDashboardSideMenus(QString businessId, boost::json::object menus)
{
    boost::json::object copied;
    for (const auto& menu : menus) {
        boost::json::array entries;
        if (const auto* list = menu.value().if_array())
            for (const auto& entry : *list)
                if (entry.is_object())
                    entries.push_back(entry);
        copied[menu.key()] = std::move(entries);
    }
    boost::json::object fields;
    fields["dashboardSideMenus"] = std::move(copied);
    return patch(std::move(businessId), std::move(fields), false);
}

QCoro::Task<ApiResult<NearbyBusinessesPage>> BusinessApi::listNearbyDetailed(QString cityName, int64_t offset)
{
    const QString city = cityName.trimmed();
    const int64_t page = offset <= 0 ? 1 : offset / kNearbyPageSize + 1;
    ApiOperation<NearbyBusinessesPage> op;
    op.name = QStringLiteral("businesses.byCity");
    op.path = QStringLiteral("businesses/by-city");
    area::require(
        op, city,
        area::Guards::local("VALIDATION_ERROR", "cityCode or cityName is required", "Please select a delivery city first."));
    addQueryItem(op.query, QStringLiteral("cityName"), city);
    addQueryItem(op.query, QStringLiteral("businessType"), QStringLiteral("RESTAURANT"));
    addQueryItem(op.query, QStringLiteral("status"), QStringLiteral("active"));
    addQueryItem(op.query, QStringLiteral("sellOnlineOnly"), QStringLiteral("true"));
    addQueryItem(op.query, QStringLiteral("minOnlineProductCount"), QStringLiteral("1"));
    addQueryItem(op.query, QStringLiteral("view"), QStringLiteral("discovery"));
    addQueryItem(op.query, QStringLiteral("page"), QString::number(page));
    addQueryItem(op.query, QStringLiteral("limit"), QString::number(kNearbyPageSize));
    op.decode = [offset](const boost::json::value& data, const boost::json::value& metaValue) {
        NearbyBusinessesPage out;
        QString problem;
        auto businesses = BusinessPayload::decodeList(data, &problem);
        if (!businesses)
            return Decoded<NearbyBusinessesPage>::fail(problem);
        out.businesses = std::move(*businesses);
        const ApiPagination paging = area::readPaging(metaValue, area::Paging::Nested);
        static const boost::json::object kNoMeta;
        const boost::json::object& meta = metaValue.is_object() ? metaValue.get_object() : kNoMeta;
        std::optional<int64_t> nextOffset;
        std::optional<int64_t> returned;
        if (!readMetaWhole(meta, "nextOffset", nextOffset) || !readMetaWhole(meta, "returnedCount", returned))
            return Decoded<NearbyBusinessesPage>::fail(QStringLiteral("nextOffset or returnedCount is not a number"));
        const auto count = int64_t(out.businesses.size());
        out.nextOffset = nextOffset.value_or(offset + count);
        out.hasMore = jsonio::readExactlyTrue(meta.if_contains("hasMore")) || paging.hasNext;
        out.returnedCount = returned.value_or(count);
        return Decoded<NearbyBusinessesPage>::ok(std::move(out));
    };
    return V1ApiInvoker::run<NearbyBusinessesPage>(std::move(op));
}

QCoro::Task<ApiResult<QMap<QString, QString>>> BusinessApi::namesByIds(QStringList ids)
{
    QStringList cleaned;
    for (const QString& raw : ids) {
        const QString id = raw.trimmed();
        if (!id.isEmpty() && !cleaned.contains(id))
            cleaned.append(id);
    }
    if (cleaned.isEmpty())
        co_return ApiResult<QMap<QString, QString>>::success(QMap<QString, QString>());
    ApiOperation<QMap<QString, QString>> op;
    op.name = QStringLiteral("businesses.namesByIds");
    op.path = QStringLiteral("businesses/names");
    addQueryItem(op.query, QStringLiteral("ids"), cleaned.join(QLatin1Char(',')));
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        QMap<QString, QString> names;
        if (const auto* list = data.if_array())
            for (const auto& item : *list) {
                const auto* map = item.if_object();
                if (!map)
                    continue;
                const QString id = jsonio::readTrimmedText(jsonio::find(*map, "id"));
                if (!id.isEmpty())
                    names.insert(id, jsonio::readTrimmedText(jsonio::find(*map, "name")));
            }
        return Decoded<QMap<QString, QString>>::ok(std::move(names));
    };
    auto task = V1ApiInvoker::run<QMap<QString, QString>>(std::move(op));
    co_return co_await std::move(task);
}

QCoro::Task<ApiResult<std::vector<Business>>> BusinessApi::searchHeadOffices(QString name, QString orgaCode, QString ownerPhone)
{
    boost::json::object body{{"page", 1}, {"limit", 25}};
    area::putTrimmedIfSet(body, "ownerPhoneNo", ownerPhone);
    area::putTrimmedIfSet(body, "name", name);
    area::putTrimmedIfSet(body, "orgaCode", orgaCode);
    ApiOperation<std::vector<Business>> op;
    op.name = QStringLiteral("businesses.searchHeadOffices");
    op.method = "POST";
    op.path = QStringLiteral("businesses/search-head-offices");
    op.body = V1ApiInvoker::encode(body);
    op.decode = &decodeBusinessListReply;
    return V1ApiInvoker::run<std::vector<Business>>(std::move(op));
}

QCoro::Task<ApiResult<BusinessCodeAvailability>> BusinessApi::checkCodes(QString locaCode, QString orgaCode)
{
    ApiOperation<BusinessCodeAvailability> op;
    op.name = QStringLiteral("businesses.checkCodes");
    op.path = QStringLiteral("businesses/check-codes");
    if (!orgaCode.trimmed().isEmpty())
        addQueryItem(op.query, QStringLiteral("orgaCode"), orgaCode.trimmed());
    if (!locaCode.trimmed().isEmpty())
        addQueryItem(op.query, QStringLiteral("locaCode"), locaCode.trimmed());
    op.decode = [](const boost::json::value& data, const boost::json::value&) {
        BusinessCodeAvailability out;
        const auto* map = data.if_object();
        auto flag = [map](const char* key) {
            const auto* entry = map ? map->if_contains(key) : nullptr;
            const auto* inner = entry ? entry->if_object() : nullptr;
            const auto* available = inner ? inner->if_contains("available") : nullptr;
            return available && available->is_bool() ? available->get_bool() : true;
        };
        out.orgaCodeAvailable = flag("orgaCode");
        out.locaCodeAvailable = flag("locaCode");
        return Decoded<BusinessCodeAvailability>::ok(out);
    };
    return V1ApiInvoker::run<BusinessCodeAvailability>(std::move(op));
}

// ---- number sequences -------------------------------------------------------------------------------

QCoro::Task<ApiResult<BusinessSequenceAllocation>> BusinessApi::peekNextSequence(QString businessId)
{
    const QString id = businessId.trimmed();
    ApiOperation<BusinessSequenceAllocation> op;
    op.name = QStringLiteral("businesses.sequences.peek");
    area::require(op, id, area::Guards::businessIdRequired());
    op.path = business_paths::businessSequencePeek(id);
    addQueryItem(op.query, QStringLiteral("type"), QStringLiteral("order"));
    op.decode = &decodeSequenceReply;
    return V1ApiInvoker::run<BusinessSequenceAllocation>(std::move(op));
}

QCoro::Task<ApiResult<BusinessSequenceAllocation>> BusinessApi::allocateNextSequence(QString businessId, bool showLoading,
                                                                                     QString type)
{
    const QString id = businessId.trimmed();
    static const QStringList kTypes{QStringLiteral("order"), QStringLiteral("expense"), QStringLiteral("quotation")};
    ApiOperation<BusinessSequenceAllocation> op;
    op.name = QStringLiteral("businesses.sequences.allocate");
    op.method = "POST";
    op.showLoading = showLoading;
    area::require(op, id, area::Guards::businessIdRequired());
    area::requireThat(op, kTypes.contains(type),
                      area::Guards::local("VALIDATION_ERROR", "Invalid sequence type",
                                          "Invalid number type. Use order, expense, or quotation."));
    op.path = business_paths::businessSequenceAllocate(id);
    op.body = V1ApiInvoker::encode(boost::json::object{{"type", jsonio::toJsonString(type)}});
    op.decode = &decodeSequenceReply;
    return V1ApiInvoker::run<BusinessSequenceAllocation>(std::move(op));
}
