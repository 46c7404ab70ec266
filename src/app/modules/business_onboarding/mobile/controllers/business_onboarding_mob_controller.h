// The mobile business form: the same form as the large screen, in five steps the user visits in
// any order and saves in one go. Only the step navigation lives here: the current step follows a
// chip's tap or a page change, and a failed check moves to the step that holds it, which the
// step bar flags for four seconds.
#pragma once

#include "app/modules/business_onboarding/shared/controllers/create_update_business_base_controller.h"

#include <QtCore/QString>

#include <vector>

// The page view as the controller moves it.
class BusinessOnboardingMobPageStrip {
public:
    virtual ~BusinessOnboardingMobPageStrip() = default;
    // Whether the pages are on screen (a move before that waits one frame).
    virtual bool isShown() const = 0;
    virtual void animateToPage(int index) = 0;
    virtual void jumpToPage(int index) = 0;
};

struct BusinessOnboardingMobStep {
    char16_t icon;
    QString label;
};

class BusinessOnboardingMobController : public CreateUpdateBusinessBaseController {
public:
    static constexpr int kSteps = 5;
    static constexpr int kPageAnimationMs = 280;

    BusinessOnboardingMobController(std::shared_ptr<BusinessFormEnvironment> environment, std::any routeArguments)
        : CreateUpdateBusinessBaseController(BusinessFormKind::mobile, std::move(environment), std::move(routeArguments))
    {}

    fw::Rx<int> currentStep{0};

    // The five steps; the last is "Tax & Config" for a super administrator, "Other" otherwise.
    static std::vector<BusinessOnboardingMobStep> steps(bool superAdmin);
    bool showsSuperAdminSteps() const;

    // Ignores an index outside 0 to 4.
    void goToStep(int index);
    void onPageChanged(int index);
    void attachPageController(BusinessOnboardingMobPageStrip* pages);
    void detachPageController();
    BusinessOnboardingMobPageStrip* pageController() const { return m_pages; }
    // A failed check: to its step, flagged there for four seconds.
    void focusValidationTab(int index) override;

protected:
    void onClose() override;

private:
    BusinessOnboardingMobPageStrip* m_pages = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
