// The storefront address controller's back end in the running program: the shipping-address area
// for the saved addresses, and the address selection service for the signed-in user's profile
// and last choice.
#pragma once

#include "app/core/custom_controllers/option_data_controllers.h"

class AreaStorefrontAddressBackend final : public StorefrontAddressBackend {
public:
    QCoro::Task<std::optional<ShippingAddress>> createAddress(ShippingAddress address, QString linkedWithId) override;
    QCoro::Task<void> updateAddress(QString id, ShippingAddress address, QString linkedWithId) override;
    QCoro::Task<std::optional<std::vector<ShippingAddress>>> listAll(QString ownerId) override;
    QCoro::Task<void> refreshLoggedInUserProfile() override;
    QCoro::Task<std::optional<ShippingAddress>> resolveLastSelectedFromServer(std::vector<ShippingAddress> addresses) override;
    QCoro::Task<void> syncLastSelectedAddressToServer(ShippingAddress address) override;
};
