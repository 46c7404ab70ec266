#include "data/remote/v1/customers/customer_api.h"

#include "data/remote/v1/core/area_frame.h"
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
