// The system administrator's business form: the large-screen form, run only for the platform's
// system administrator. The role is checked when the screen is ready, before anything loads:
// anyone else gets "Only system admin can access this screen." and the screen leaves itself
// after its first frame, reporting that nothing was saved. Opened from the system
// administrator's business listing, it returns there when it cannot simply close.
#pragma once

#include "app/modules/business_onboarding/web/views/business_onboarding_web_view.h"

class SystemAdminBusinessOnboardingWebController : public BusinessOnboardingWebController {
public:
    static inline const QString kRefused = QStringLiteral("Only system admin can access this screen.");

    SystemAdminBusinessOnboardingWebController(std::shared_ptr<BusinessFormEnvironment> environment, std::any routeArguments)
        : BusinessOnboardingWebController(std::move(environment), std::move(routeArguments), BusinessFormKind::systemAdmin)
    {}

    // Only the bool true under "fromSystemAdminBusinessList" counts.
    bool fromSystemAdminBusinessList() const { return BusinessOnboardingArgs::fromSystemAdminBusinessListOf(routeArguments()); }
    QString postSaveRoute() const override;
    // Whether the signed-in user was refused when the screen became ready.
    bool refused() const { return m_refused; }

    QCoro::Task<void> loadForm() override;

private:
    bool m_refused = false;
};
