/*
 * Fills an ApiOperation for each loyalty request (name, method, path, query or body, decoder) and
 * returns the task that V1ApiInvoker::run gives for it. The functions are not coroutines
 * themselves: they prepare the whole operation first and then move it into the invoker. Ids are
 * trimmed before use, and area::require ties an id to the error for an empty one, so a refusal
 * reaches the caller through the same task as a reply. Single records are read by area::dataMap,
 * lists by decodeMapPage.
 */
#include "data/remote/v1/customers/loyalty_api.h"

#include "data/remote/v1/core/area_frame.h"
#include "data/remote/v1/core/v1_api_invoker.h"
#include "data/remote/v1/customers/customer_paths.h"

using namespace remote;

namespace {

// One customer's loyalty read: the business and the customer travel in the query.
LoyaltyApi::MapResult customerRead(const char* name, const char* path, const QString& businessId, const QString& customerId)
{
    // The one id checked here is the business id. The customer id is sent trimmed but is not
    // required, unlike in getCustomerDetail, which requires both.
    ApiOperation<jsonio::JsonMap> op;
    op.name = QString::fromLatin1(name);
    op.path = QString::fromLatin1(path);
    addQueryItem(op.query, QStringLiteral("businessId"), businessId.trimmed());
    addQueryItem(op.query, QStringLiteral("customerId"), customerId.trimmed());
    op.decode = &area::dataMap;
    area::require(op, businessId.trimmed(), area::Guards::businessIdRequired());
    return V1ApiInvoker::run(std::move(op));
}

// The error shared by the calls that require both ids. It is a function static, built on first use
// and kept until the program ends, so the returned reference does not dangle.
const ApiError& customerIncomplete()
{
    static const ApiError e =
        area::Guards::local("VALIDATION_ERROR", "businessId or customerId is empty", "Customer information is incomplete.");
    return e;
}

// Accepts a list under one of the three keys or data that is itself an array. Elements that are
// not objects are left out: [{"a":1}, 5, null] gives a page of one map. Data without a list gives
// an empty page, not a failure.
Decoded<PaginatedList<jsonio::JsonMap>> decodeMapPage(const boost::json::value& data, const boost::json::value& meta)
{
    PaginatedList<jsonio::JsonMap> page;
    const boost::json::array* list = area::findFirstSetList(data, {"items", "transactions", "customers"});
    if (!list && data.is_array())
        list = &data.as_array();
    if (list)
        for (const boost::json::value& v : *list)
            if (v.is_object())
                page.items.push_back(jsonio::JsonMap(v.as_object()));
    // Paging comes from the reply's meta alone, so it is not corrected for elements left out
    // above.
    page.pagination = area::readPaging(meta, area::Paging::Flexible);
    return Decoded<PaginatedList<jsonio::JsonMap>>::ok(std::move(page));
}

} // namespace

LoyaltyApi::MapResult LoyaltyApi::getBusinessSettings(QString businessId)
{
    // Trimmed once, so that the path and the check work on the same text: an id of two spaces
    // becomes empty and is refused.
    const QString id = businessId.trimmed();
    ApiOperation<jsonio::JsonMap> op;
    op.name = QStringLiteral("loyalty.settings.business.get");
    op.path = customer_paths::loyaltySettingsBusiness(id);
    op.decode = &area::dataMap;
    area::require(op, id, area::Guards::businessIdRequired());
    return V1ApiInvoker::run(std::move(op));
}

LoyaltyApi::MapResult LoyaltyApi::updateBusinessSettings(QString businessId, jsonio::JsonMap settings)
{
    const QString id = businessId.trimmed();
    auto op =
        area::bodyOperation<jsonio::JsonMap>(QStringLiteral("loyalty.settings.business.update"), "PUT",
                                             customer_paths::loyaltySettingsBusiness(id), settings.get(), &area::dataMap, true);
    // The check must be added before run, which takes the operation over by move.
    area::require(op, id, area::Guards::businessIdRequired());
    return V1ApiInvoker::run(std::move(op));
}

LoyaltyApi::MapResult LoyaltyApi::getGlobalSettings()
{
    // The template has a fixed path and belongs to no business, so there is no id to require.
    ApiOperation<jsonio::JsonMap> op;
    op.name = QStringLiteral("loyalty.settings.global.get");
    op.path = QStringLiteral("loyalty/settings/global");
    op.decode = &area::dataMap;
    return V1ApiInvoker::run(std::move(op));
}

LoyaltyApi::MapResult LoyaltyApi::updateGlobalSettings(jsonio::JsonMap settings)
{
    ApiOperation<jsonio::JsonMap> op;
    op.name = QStringLiteral("loyalty.settings.global.update");
    op.method = "PUT";
    op.path = QStringLiteral("loyalty/settings/global");
    op.showLoading = true;
    op.body = V1ApiInvoker::encode(settings.get());
    op.decode = &area::dataMap;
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

LoyaltyApi::PageResult LoyaltyApi::searchCustomerWallets(QString businessId, CancelToken cancel, int pageSize, int page,
                                                         QString search)
{
    const QString id = businessId.trimmed();
    ApiOperation<PaginatedList<jsonio::JsonMap>> op;
    op.name = QStringLiteral("loyalty.wallets.search");
    op.method = "POST";
    op.path = QStringLiteral("loyalty/wallets/search");
    boost::json::object body;
    // toStdString yields UTF-8, the encoding Boost.JSON expects in its strings.
    body["businessId"] = id.toStdString();
    // Page and size are corrected separately: page 0 with size 25 sends 1 and 25. No upper limit
    // is applied to either.
    body["page"] = page > 0 ? page : 1;
    body["limit"] = pageSize > 0 ? pageSize : 10;
    body["sortBy"] = "lastActivityAt";
    body["sortDir"] = "desc";
    // A blank search leaves the key out of the body instead of sending an empty string.
    if (!search.trimmed().isEmpty())
        body["search"] = search.trimmed().toStdString();
    op.body = V1ApiInvoker::encode(body);
    op.cancel = std::move(cancel);
    op.decode = &decodeMapPage;
    area::require(op, id, area::Guards::businessIdRequired());
    return V1ApiInvoker::run(std::move(op));
}

LoyaltyApi::MapResult LoyaltyApi::getCustomerDetail(QString businessId, QString customerId)
{
    const QString business = businessId.trimmed();
    const QString customer = customerId.trimmed();
    ApiOperation<jsonio::JsonMap> op;
    op.name = QStringLiteral("loyalty.customer.detail");
    // The customer goes into the path, the business into the query.
    op.path = customer_paths::loyaltyCustomerDetail(customer);
    addQueryItem(op.query, QStringLiteral("businessId"), business);
    op.decode = &area::dataMap;
    // Both checks give the same error, so a caller cannot tell from it which id was empty.
    area::require(op, business, customerIncomplete());
    area::require(op, customer, customerIncomplete());
    return V1ApiInvoker::run(std::move(op));
}

LoyaltyApi::PageResult LoyaltyApi::listCustomerTransactions(QString businessId, QString customerId, int pageSize, int page,
                                                            QString search, std::optional<CancelToken> cancel)
{
    const QString business = businessId.trimmed();
    const QString customer = customerId.trimmed();
    ApiOperation<PaginatedList<jsonio::JsonMap>> op;
    op.name = QStringLiteral("loyalty.customer.transactions");
    op.path = customer_paths::loyaltyCustomerTransactions(customer);
    addQueryItem(op.query, QStringLiteral("businessId"), business);
    // Here the paging travels as query text, while searchCustomerWallets sends it as JSON numbers
    // in the body.
    addQueryItem(op.query, QStringLiteral("page"), QString::number(page > 0 ? page : 1));
    addQueryItem(op.query, QStringLiteral("limit"), QString::number(pageSize > 0 ? pageSize : 10));
    if (!search.trimmed().isEmpty())
        addQueryItem(op.query, QStringLiteral("search"), search.trimmed());
    // The optional is handed on as it is: without a token from the caller the operation carries
    // none.
    op.cancel = std::move(cancel);
    op.decode = &decodeMapPage;
    area::require(op, business, customerIncomplete());
    area::require(op, customer, customerIncomplete());
    return V1ApiInvoker::run(std::move(op));
}
