#include "data/remote/v1/checkout/checkout_api.h"

#include "data/remote/v1/core/area_frame.h"

using namespace remote;

namespace {

void dropPinCode(jsonio::Value& user)
{
    if (auto* map = user.if_object())
        map->erase("pinCode");
}

jsonio::JsonMap checkoutPart(const jsonio::JsonMap& composite, std::string_view key)
{
    const auto* v = composite.get().if_contains(key);
    return v && v->is_object() ? jsonio::JsonMap(v->get_object()) : jsonio::JsonMap();
}

QCoro::Task<ApiResult<jsonio::JsonMap>> getComposite(jsonio::JsonMap query, CancelToken cancel, const char* path,
                                                     bool showLoading, const char* name)
{
    ApiOperation<jsonio::JsonMap> op;
    op.name = QString::fromLatin1(name);
    op.path = QString::fromLatin1(path);
    op.showLoading = showLoading;
    op.cancel = cancel;
    const auto* business = query.get().if_contains("businessId");
    area::requireThat(op, jsonio::isSet(business) && !jsonio::readAnyAsText(business).trimmed().isEmpty(),
                      area::Guards::local("BUSINESS_ID_REQUIRED", "businessId is required", "Please select a business first."));
    // Texts (empty ones too), numbers and flags go as they are; nulls are left out.
    for (const auto& kv : query.get())
        if (!kv.value().is_null())
            addQueryItem(op.query, jsonio::toQString(kv.key()), jsonio::readAnyAsText(&kv.value()));
    op.decode = [](const jsonio::Value& data, const jsonio::Value&) {
        return Decoded<jsonio::JsonMap>::ok(CheckoutPayload::decodeRoot(data));
    };
    return V1ApiInvoker::run(std::move(op));
}

} // namespace

jsonio::JsonMap CheckoutPayload::decodeRoot(const jsonio::Value& data)
{
    const auto* map = data.if_object();
    if (!map)
        return {};
    jsonio::JsonMap root(*map);
    for (const char* key : {"SuperAdminUser", "ReceiverUser"})
        if (auto* user = root.get().if_contains(key))
            dropPinCode(*user);
    if (auto* linked = root.get().if_contains("LinkedUsers"); linked && linked->is_array())
        for (auto& user : linked->get_array())
            dropPinCode(user);
    return root;
}

jsonio::JsonMap CheckoutPayload::readSuperAdminUser(const jsonio::JsonMap& composite)
{
    return checkoutPart(composite, "SuperAdminUser");
}

jsonio::JsonMap CheckoutPayload::readReceiverUser(const jsonio::JsonMap& composite)
{
    return checkoutPart(composite, "ReceiverUser");
}

jsonio::JsonMap CheckoutPayload::readCustomerOrders(const jsonio::JsonMap& composite)
{
    return checkoutPart(composite, "CustomerOrders");
}

std::vector<jsonio::JsonMap> CheckoutPayload::readLinkedUsers(const jsonio::JsonMap& composite)
{
    std::vector<jsonio::JsonMap> users;
    if (const auto* linked = composite.get().if_contains("LinkedUsers"); linked && linked->is_array())
        for (const auto& user : linked->get_array())
            if (const auto* m = user.if_object())
                users.emplace_back(*m);
    return users;
}

QCoro::Task<ApiResult<jsonio::JsonMap>> CheckoutApi::getCheckoutData(jsonio::JsonMap query, CancelToken cancel)
{
    query.get()["includeInventory"] = "false";
    return getComposite(std::move(query), cancel, "checkout/context", true, "checkout.context");
}

QCoro::Task<ApiResult<jsonio::JsonMap>> CheckoutApi::getOrderWorkflowUsers(jsonio::JsonMap query, QStringList roles,
                                                                           CancelToken cancel)
{
    if (!roles.isEmpty())
        query.get()["roles"] = jsonio::toJsonString(roles.join(QLatin1Char(',')));
    return getComposite(std::move(query), cancel, "checkout/workflow-users", false, "checkout.workflowUsers");
}
