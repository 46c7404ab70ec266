#include "app/core/checkout/checkout_context.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/models/order.h"
#include "data/remote/v1/checkout/checkout_api.h"

#include <boost/json.hpp>

CheckoutContext CheckoutContext::read(const jsonio::JsonMap& composite)
{
    CheckoutContext context;
    jsonio::ReadStatus status;
    const jsonio::JsonMap superAdmin = CheckoutPayload::readSuperAdminUser(composite);
    context.superAdmin = superAdmin.empty() ? User::empty() : User::fromMap(superAdmin.get(), status);
    for (const jsonio::JsonMap& linked : CheckoutPayload::readLinkedUsers(composite))
        if (!linked.empty())
            context.linkedUsers.push_back(User::fromMap(linked.get(), status));
    const jsonio::JsonMap account = CheckoutPayload::readCustomerOrders(composite);
    context.customerOrders = account.empty() ? CustomerOrders::empty() : CustomerOrders::fromMap(account.get(), status);
    return context;
}

jsonio::JsonMap CheckoutContext::queryFor(const Order& order)
{
    jsonio::Object query;
    query["businessId"] = jsonio::str(order.senderInfo.id);
    query["receiverOwnerId"] = "";
    query["superAdminDocId"] = "";
    query["customerOrdersId"] = jsonio::str(order.receiverInfo.id + u'_' + order.senderInfo.id);
    return jsonio::JsonMap(std::move(query));
}

CheckoutContextReader::~CheckoutContextReader()
{
    cancel(QStringLiteral("controller_disposed"));
}

void CheckoutContextReader::cancel(const QString& reason)
{
    if (m_cancel)
        m_cancel->cancel(reason);
    m_cancel.reset();
}

QCoro::Task<std::optional<remote::ApiResult<CheckoutContext>>> CheckoutContextReader::fetch(Order order)
{
    const uint64_t mine = ++m_requestId;
    cancel(QStringLiteral("superseded"));
    remote::CancelToken token;
    m_cancel = token;
    // The reader may be gone when the reply comes: its end cancels the token, which is read
    // before the reader is, so a closed screen's reader is never touched.
    auto reading = CheckoutApi::getCheckoutData(CheckoutContext::queryFor(order), token);
    const remote::ApiResult<jsonio::JsonMap> reply = co_await std::move(reading);
    if (token.isCancelled() || mine != m_requestId)
        co_return std::nullopt;
    m_cancel.reset();
    if (reply.isFailure())
        co_return remote::ApiResult<CheckoutContext>::failure(*reply.error());
    co_return remote::ApiResult<CheckoutContext>::success(
        CheckoutContext::read(reply.data() ? *reply.data() : jsonio::JsonMap()));
}
