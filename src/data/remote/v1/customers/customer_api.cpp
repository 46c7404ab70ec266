#include "data/remote/v1/customers/customer_api.h"

#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/offline_list_walk.h"
#include "data/remote/v1/core/resource.h"
#include "data/remote/v1/customers/customer_paths.h"

using namespace remote;

namespace {

Decoded<CustomerInfo> decodeCustomer(const jsonio::Value& data, const jsonio::Value&)
{
    return area::decodeRecordUnderFirstSet<CustomerInfo>(data, {"customer"}, &CustomerInfo::fromMap, CustomerInfo{});
}

const area::Resource<CustomerInfo> kCustomers{"customers", "customers", customer_paths::customerById, &decodeCustomer};

} // namespace

QCoro::Task<ApiResult<PaginatedList<CustomerInfo>>> CustomerApi::list(QString businessId, int limit, int page, QString sortBy,
                                                                      QString sortDir, jsonio::JsonMap extraFilters,
                                                                      QString search, QString view, CancelToken cancel)
{
    area::ListQuery listRequest;
    listRequest.businessId = businessId.trimmed();
    listRequest.page = page;
    listRequest.limit = limit;
    listRequest.sortBy = sortBy;
    listRequest.sortDir = sortDir;
    listRequest.search = search;
    listRequest.view = view;
    auto op = kCustomers.list(listRequest, [](const jsonio::Value& data, const jsonio::Value& meta) {
        PaginatedList<CustomerInfo> result;
        QString problem;
        if (!area::readRecords<CustomerInfo>(area::findFirstSetList(data, {"customers", "customerList"}), &CustomerInfo::fromMap,
                                             result.items, problem))
            return Decoded<PaginatedList<CustomerInfo>>::fail(problem);
        result.pagination = area::readPaging(meta, area::Paging::Nested);
        return Decoded<PaginatedList<CustomerInfo>>::ok(std::move(result));
    });
    op.cancel = cancel;
    area::require(op, listRequest.businessId, area::Guards::businessIdRequired());
    area::mergeFilters(op.query, extraFilters.get());
    return V1ApiInvoker::run(std::move(op));
}

QCoro::Task<ApiResult<area::AllPages<CustomerInfo>>> CustomerApi::listAll(QString businessId, int maxRecords, QString search,
                                                                          QString view, bool useOfflineCache)
{
    const QString id = businessId.trimmed();
    area::ListAllLimits limits;
    limits.maxRecords = maxRecords;
    auto fetch = [id, search, view](int page, int size) {
        return list(id, size, page, QStringLiteral("createdDate"), QStringLiteral("desc"), {}, search, view);
    };
    if (!useOfflineCache || id.isEmpty())
        return area::listAll<CustomerInfo>(area::guardBlank(id, area::Guards::businessIdRequired()), limits, fetch);
    const ApiError miss =
        ApiError::local(QStringLiteral("OFFLINE_CACHE_MISS"), QStringLiteral("No cached customers for this business."),
                        QStringLiteral("No offline customer cache found. Connect to the internet and run offline bootstrap."));
    return area::listAllThroughOfflineCache<CustomerInfo>(
        limits, fetch, [id](const OfflineListCache& cache) { return cache.readCustomers(id); },
        [id](OfflineListCache& cache, const std::vector<CustomerInfo>& customers, QString* error) {
            return cache.cacheCustomers(id, customers, error);
        },
        miss, QStringLiteral("CustomerApi.listAll: the customers of ") + id);
}

QCoro::Task<ApiResult<CustomerInfo>> CustomerApi::create(CustomerInfo customer, QString businessId)
{
    const QString business = businessId.trimmed();
    jsonio::Object body;
    body["name"] = jsonio::toJsonString(customer.name.trimmed());
    body["phoneNo"] = jsonio::toJsonString(customer.phoneNo.trimmed());
    body["email"] = jsonio::toJsonString(customer.email.trimmed());
    body["address"] = jsonio::toJsonString(customer.address.trimmed());
    body["businessId"] = jsonio::toJsonString(business);
    auto op = kCustomers.create(body);
    op.showLoading = true;
    area::require(op, business, area::Guards::businessIdRequired());
    area::requireThat(op, !customer.name.trimmed().isEmpty(),
                      ApiError::local(QStringLiteral("VALIDATION_ERROR"), QStringLiteral("name is required"),
                                      QStringLiteral("Customer name is required.")));
    area::requireThat(op, !customer.phoneNo.trimmed().isEmpty(),
                      ApiError::local(QStringLiteral("VALIDATION_ERROR"), QStringLiteral("phoneNo is required"),
                                      QStringLiteral("Phone number is required.")));
    return V1ApiInvoker::run(std::move(op));
}
