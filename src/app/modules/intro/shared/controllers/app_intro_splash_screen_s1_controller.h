// The intro splash's controller: shows the brand for six seconds, then hands over to the country
// selection, which replaces the splash route. Nothing else opens it: the intro starts only when
// its path is opened directly.
#pragma once

#include "framework/clock.h"
#include "framework/controller.h"

#include <chrono>

namespace fw {
class Navigator;
}

class AppIntroSplashScreenS1Controller : public fw::Controller {
public:
    static constexpr std::chrono::seconds kShowFor{6};

    explicit AppIntroSplashScreenS1Controller(fw::Navigator* navigator);
    ~AppIntroSplashScreenS1Controller() override;

protected:
    // Arms the one-shot timer; the start hook runs once per controller, so the hand-over does too.
    void onInit() override;
    void onClose() override;

private:
    fw::Navigator* m_navigator;
    fw::Timer m_timer;
};
