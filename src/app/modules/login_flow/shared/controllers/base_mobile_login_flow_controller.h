// The mobile sign-in screen's base: the location-first start of the storefront and the push
// token sync after a sign-in.
#pragma once

#include "app/core/constants/routes.h"
#include "app/modules/login_flow/shared/controllers/base_login_flow_controller.h"

class BaseMobileLoginFlowController : public BaseLoginFlowController {
public:
    static inline const QString kStorefrontListing = Routes::MORVESSA_SFR_RESTAURANTS_LISTING_MOB;

    using BaseLoginFlowController::BaseLoginFlowController;

    bool fromLocationFirstFlow = false;

    void applyCommonLoginArguments(const std::any& arguments) override;
    QCoro::Task<void> navigateForCustomerWithoutHomeBusiness(QWidget* context, User signedIn) override;

protected:
    std::function<QCoro::Task<void>()> platformPostLoginSyncStep() const override;
};
