#include "app/modules/intro/shared/controllers/app_intro_onboarding_s2_controller.h"

#include "app/base/json/json_read.h"
#include "app/core/constants/assets_constants.h"
#include "app/core/navigation/nav_handling_utils.h"
#include "framework/async.h"

#include <any>

void AppIntroOnboardingS2Controller::assignImages(const jsonio::JsonList& onboardingData)
{
    std::vector<OnboardingSlide> built;
    const jsonio::Array& entries = onboardingData.get();
    built.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        OnboardingSlide slide{pictureForSlide(i), {}, {}};
        if (const jsonio::Object* entry = entries[i].if_object()) {
            slide.title = jsonio::readStrictText(jsonio::find(*entry, "title")).value_or(QString());
            slide.description = jsonio::readStrictText(jsonio::find(*entry, "description")).value_or(QString());
        }
        built.push_back(std::move(slide));
    }
    slides.set(std::move(built));
}

QString AppIntroOnboardingS2Controller::pictureForSlide(size_t index)
{
    switch (index) {
    case 1: return AssetsConstants::ic_onboarding_2;
    case 2: return AssetsConstants::ic_onboarding_3;
    default: return AssetsConstants::ic_onboarding_1;
    }
}

void AppIntroOnboardingS2Controller::goToLogin()
{
    fw::spawn(NavHandlingUtils::goToLoginScreen(), QStringLiteral("intro.onboarding.login"));
}

void AppIntroOnboardingS2Controller::navidateToSignupScreen()
{
    jsonio::Object arguments;
    arguments["navigateToBusiness"] = false;
    fw::spawn(NavHandlingUtils::goToSignupUserDetails(std::any(std::move(arguments))), QStringLiteral("intro.onboarding.signup"));
}
