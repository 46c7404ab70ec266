#include "data/remote/v1/customers/loyalty_api.h"

#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "data/remote/v1/customers/customer_paths.h"

using namespace remote;

namespace {

// One customer's loyalty read: the business and the customer travel in the query.
LoyaltyApi::MapResult customerRead(const char* name, const char* path, const QString& businessId, const QString& customerId)
{
    ApiOperation<jsonio::JsonMap> op;
    op.name = QString::fromLatin1(name);
    op.path = QString::fromLatin1(path);
    addQueryItem(op.query, QStringLiteral("businessId"), businessId.trimmed());
    addQueryItem(op.query, QStringLiteral("customerId"), customerId.trimmed());
    op.decode = &area::dataMap;
    area::require(op, businessId.trimmed(), area::Guards::businessIdRequired());
    return V1ApiInvoker::run(std::move(op));
}

} // namespace

LoyaltyApi::MapResult LoyaltyApi::getBusinessSettings(QString businessId)
{
    const QString id = businessId.trimmed();
    ApiOperation<jsonio::JsonMap> op;
    op.name = QStringLiteral("loyalty.settings.business.get");
    op.path = customer_paths::loyaltySettingsBusiness(id);
    op.decode = &area::dataMap;
    area::require(op, id, area::Guards::businessIdRequired());
    return V1ApiInvoker::run(std::move(op));
}

LoyaltyApi::MapResult LoyaltyApi::getContext(QString businessId, QString customerId)
{
    return customerRead("loyalty.context.get", "loyalty/context", businessId, customerId);
}

LoyaltyApi::MapResult LoyaltyApi::getWallet(QString businessId, QString customerId)
{
    return customerRead("loyalty.wallet.get", "loyalty/wallet", businessId, customerId);
}
