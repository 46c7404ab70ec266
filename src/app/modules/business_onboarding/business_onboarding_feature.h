// The business form: create and update of a business on the large-screen form, the mobile steps
// and the system administrator's form.
//
// Every onboarding route (Routes::BUSINESS_ONBOARDING_WEB, BUSINESS_ONBOARDING_MOB,
// SYSTEM_ADMIN_BUSINESS_ONBOARDING_WEB) takes one fw::ArgMap under the keys of
// BusinessOnboardingArgs and closes with a map whose "result" is true only when a business was
// saved (BusinessOnboardingResult). Callers write the map with BusinessOnboardingArgs::forEdit or
// BusinessCreatePrefill::toRouteArguments and read the result with BusinessOnboardingResult::saved.
#pragma once

#include "app/modules/business_onboarding/business_onboarding_contract.h"

#include <QtCore/QString>

#include <vector>

struct Feature;

Feature businessOnboardingFeature();

// Every type a business record may carry, as its stored code, its label and its icon's asset
// path, in table order.
struct BusinessTypeLabel {
    QString code;
    QString label;
    QString icon;
};
std::vector<BusinessTypeLabel> businessTypeLabels();
