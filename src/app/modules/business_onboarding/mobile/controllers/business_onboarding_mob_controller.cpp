/*
 * Keeps the current step and the page strip in agreement. A chip's tap or a failed check enters
 * through goToStep, which sets the step and moves the strip; the strip reports back through
 * onPageChanged, which sets the step without moving anything, so the two cannot call each other in
 * a loop. The strip is a borrowed pointer that may come and go, so delayed moves check it again
 * before using it.
 */
#include "app/modules/business_onboarding/mobile/controllers/business_onboarding_mob_controller.h"

#include "app/core/utils/status_utils.h"
#include "framework/async.h"

std::vector<BusinessOnboardingMobStep> BusinessOnboardingMobController::steps(bool superAdmin)
{
    // The list must stay kSteps long and in page order, since a chip's index is also its page's
    // index. The char16_t casts on the last icon are needed: a choice made at run time between two
    // ints would be a narrowing conversion inside braces, which does not compile.
    return {{0xe873, QStringLiteral("General")},
            {0xf05b, QStringLiteral("Categories")},
            {0xe558, QStringLiteral("Delivery")},
            {0xe8b5, QStringLiteral("Hours")},
            {superAdmin ? char16_t(0xe8b0) : char16_t(0xe429),
             superAdmin ? QStringLiteral("Tax & Config") : QStringLiteral("Other")}};
}

bool BusinessOnboardingMobController::showsSuperAdminSteps() const
{
    return BusinessEditPolicy::isSuperAdmin(environment().signedInRole());
}

void BusinessOnboardingMobController::goToStep(int index)
{
    if (index < 0 || index >= kSteps)
        return;
    currentStep.set(index);
    if (!m_pages)
        return;
    if (m_pages->isShown()) {
        m_pages->animateToPage(index);
        return;
    }
    // The pages are not on screen yet: move them once they are.
    std::weak_ptr<bool> alive = m_alive;
    // The lock fails once the controller is destroyed, and it is tested before any member is read.
    // m_pages is read again here because the strip may have been detached or replaced during the
    // wait.
    fw::afterFrame(nullptr, [this, alive, index] {
        if (alive.lock() && m_pages && m_pages->isShown())
            m_pages->animateToPage(index);
    });
}

void BusinessOnboardingMobController::onPageChanged(int index)
{
    if (index >= 0 && index < kSteps)
        currentStep.set(index);
}

void BusinessOnboardingMobController::attachPageController(BusinessOnboardingMobPageStrip* pages)
{
    m_pages = pages;
    // A new strip starts at page 0, so step 0 needs no move. With the step at 3, a rebuilt strip
    // jumps to page 3 after the frame.
    if (!pages || currentStep.value() == 0)
        return;
    // A rebuilt page view keeps the step.
    std::weak_ptr<bool> alive = m_alive;
    const int step = currentStep.value();
    fw::afterFrame(nullptr, [this, alive, pages, step] {
        // The comparison drops the jump when this strip has since been detached or replaced, as
        // the captured pointer may then be dangling.
        if (alive.lock() && m_pages == pages)
            pages->jumpToPage(step);
    });
}

void BusinessOnboardingMobController::detachPageController()
{
    m_pages = nullptr;
}

void BusinessOnboardingMobController::focusValidationTab(int index)
{
    // The step moves before the base class handles the same index. An index outside 0 to 4 leaves
    // the step alone but still reaches the base class.
    goToStep(index);
    CreateUpdateBusinessBaseController::focusValidationTab(index);
}

void BusinessOnboardingMobController::onClose()
{
    // Clearing the strip first turns moves still waiting for a frame into no-ops, even while the
    // controller object itself lives on.
    m_pages = nullptr;
    *m_alive = false;
    CreateUpdateBusinessBaseController::onClose();
}
