// The onboarding: the slides of the configuration's onboarding list in a self-advancing slider,
// and the ways on: "Log In" and "Sign Up".
#pragma once

#include "app/modules/intro/mobile/views/intro_view_parts.h"
#include "framework/page_fwd.h"

#include <memory>

class AppIntroOnboardingS2Controller;
class OnboardingSlider;
class QVBoxLayout;

class AppIntroOnboardingS2View : public IntroPageBase {
public:
    explicit AppIntroOnboardingS2View(std::shared_ptr<AppIntroOnboardingS2Controller> controller, QWidget* parent = nullptr);

    // The page of the route "/intro/onboarding".
    static QWidget* page(const fw::RouteContext& ctx);

    // Rebuilds the controller's slides from the synced configuration's onboarding list.
    void assignImages();
    OnboardingSlider* slider() const { return m_slider; }

protected:
    void themeChanged() override;

private:
    void rebuildPages();
    void buildFooterButtons();

    std::shared_ptr<AppIntroOnboardingS2Controller> m_controller;
    OnboardingSlider* m_slider = nullptr;
    QWidget* m_footer = nullptr;
    QVBoxLayout* m_footerColumn = nullptr;
    fw::SubscriptionBag m_bindings;
};
