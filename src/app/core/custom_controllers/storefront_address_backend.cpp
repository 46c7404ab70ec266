/*
 * Carries out the storefront controller's address requests, each as one call that is awaited and
 * then reduced to a plain value. Error codes stop here: creating and listing answer none on
 * failure, while a failed update is only logged, so its caller cannot tell it from a finished one.
 * Choosing the last address needs no request of its own and works on the list passed in.
 */
#include "app/core/custom_controllers/storefront_address_backend.h"

#include "app/core/services/address_selection_service.h"
#include "data/remote/v1/customers/customer_areas_api.h"
#include "framework/log.h"

// Saving an address is fire-and-forget for the controller: the local list already holds it, so a
// refused save is only logged (with the area's error code, never the address).
QCoro::Task<std::optional<ShippingAddress>> AreaStorefrontAddressBackend::createAddress(ShippingAddress address,
                                                                                         QString linkedWithId)
{
    // The parameters are taken by value and the task is a named local, so all of them live in the
    // coroutine frame across the suspension. The other awaiting methods keep this shape.
    auto call = ShippingAddressApi::create(std::move(address), std::move(linkedWithId), false);
    const auto result = co_await std::move(call);
    std::optional<ShippingAddress> saved;
    // A success without data counts as refused too; there may be no error object then, hence the
    // fallback text.
    if (!result.isSuccess() || !result.data())
        qCWarning(lcBusiness).noquote() << QStringLiteral("Saved address not created: ")
                + (result.error() ? result.error()->code() : QStringLiteral("no reply"));
    else
        saved = *result.data();
    co_return saved;
}

QCoro::Task<void> AreaStorefrontAddressBackend::updateAddress(QString id, ShippingAddress address, QString linkedWithId)
{
    auto call = ShippingAddressApi::update(std::move(id), std::move(address), std::move(linkedWithId), false);
    const auto result = co_await std::move(call);
    if (!result.isSuccess())
        qCWarning(lcBusiness).noquote() << QStringLiteral("Saved address not updated: ") + result.error()->code();
}

QCoro::Task<std::optional<std::vector<ShippingAddress>>> AreaStorefrontAddressBackend::listAll(QString ownerId)
{
    auto call = ShippingAddressApi::listAll(std::move(ownerId));
    const auto result = co_await std::move(call);
    std::optional<std::vector<ShippingAddress>> out;
    if (!result.isSuccess() || !result.data())
        co_return out;
    const auto& items = result.data()->items;
    // An owner without addresses gets an engaged, empty vector, which the caller must keep apart
    // from the none returned above for a failed load.
    out.emplace(items.begin(), items.end());
    co_return out;
}

QCoro::Task<void> AreaStorefrontAddressBackend::refreshLoggedInUserProfile()
{
    auto call = AddressSelectionService::instance().refreshLoggedInUserProfile();
    co_await std::move(call);
}

QCoro::Task<std::optional<ShippingAddress>>
AreaStorefrontAddressBackend::resolveLastSelectedFromServer(std::vector<ShippingAddress> addresses)
{
    // Nothing is awaited here; the co_return only wraps the direct answer in the task that the
    // interface asks for.
    co_return AddressSelectionService::resolveLastSelectedFromServer(addresses);
}

QCoro::Task<void> AreaStorefrontAddressBackend::syncLastSelectedAddressToServer(ShippingAddress address)
{
    auto call = AddressSelectionService::instance().syncLastSelectedAddressToServer(std::move(address));
    co_await std::move(call);
}
