// A loyalty programme's rules: how spending earns points, what a point is worth at the till, the
// limits on redemption, how long points stay valid and which parts of a sale count. One screen
// serves two records: the business's own programme, and (for the platform team) the platform's
// template that businesses without settings of their own start from.
// Loaded once; nothing is written until Save changes, and never before a load succeeded: the
// form of a failed load holds the defaults, which a save would write over the stored settings.
#pragma once

#include "app/core/loyalty/loyalty_records.h"
#include "app/models/business.h"
#include "app/modules/base/base_controller.h"
#include "framework/form_field.h"

class LoyaltySettingsController : public BaseController {
public:
    // `isGlobal`: the platform's template instead of the business's settings.
    LoyaltySettingsController(Business business, QString role, bool isGlobal = false);
    ~LoyaltySettingsController() override;

    fw::Rx<bool> isLoading{true};
    fw::Rx<bool> isSaving{false};
    // True once a load has put the stored settings into the form.
    fw::Rx<bool> loaded{false};
    const bool isGlobal;
    fw::FormField enabled, excludeDeliveryFee, excludeWhenCouponApplied, excludeDiscountedAmount;
    fw::FormField spendPerPoint, minOrderAmount, pointsPerRupee, minPointsToRedeem, maxRedeemPerOrder, maxRedeemPctOfSubtotal,
        expiryDays;

    // On the template always; on a business only the owner changes how long points stay valid,
    // the others send the stored days back.
    bool canEditExpiry() const;
    QCoro::Task<void> load();
    QCoro::Task<void> save();
    // The body a save sends: the form's values, a field that holds no whole number giving its
    // default (100, 0, 10, 10, 500, 50, 365).
    boost::json::object bodyFromForm() const;
    void bind(const LoyaltyBusinessSettings& settings);

protected:
    void onReady() override;

private:
    Business m_business;
    QString m_role;
};
