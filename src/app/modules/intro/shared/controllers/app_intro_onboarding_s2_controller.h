// The onboarding slider's controller: the slides built from the configuration's onboarding list,
// and the ways on into sign-in and sign-up.
#pragma once

#include "app/base/json/json_map.h"
#include "framework/controller.h"
#include "framework/rx_collections.h"

#include <QtCore/QString>

struct OnboardingSlide {
    QString picture; // a bundle path of AssetsConstants
    QString title;
    QString description;
    friend bool operator==(const OnboardingSlide&, const OnboardingSlide&) = default;
};

class AppIntroOnboardingS2Controller : public fw::Controller {
public:
    fw::RxList<OnboardingSlide> slides;

    // Rebuilds `slides` from the onboarding entries ("title", "description"; the entry's own
    // "icon" is not used): one slide per entry, in order. A missing or non-text title or
    // description shows as empty; an entry that is not a map gives an empty slide.
    void assignImages(const jsonio::JsonList& onboardingData);
    // The picture of the slide at `index`: the three onboarding pictures in turn, then the
    // first one for every later slide.
    static QString pictureForSlide(size_t index);

    // "Log In": the sign-in screen as the only route.
    void goToLogin();
    // "Sign Up": the first sign-up step as a user, on top of the intro screens.
    void navidateToSignupScreen();
};
