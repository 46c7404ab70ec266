// The intro splash: the brand's logo and its line on the page background, for six seconds.
#pragma once

#include "app/modules/intro/mobile/views/intro_view_parts.h"
#include "framework/page_fwd.h"

#include <memory>

class AppIntroSplashScreenS1Controller;

class AppIntroSplashScreenS1View : public IntroPageBase {
public:
    explicit AppIntroSplashScreenS1View(std::shared_ptr<AppIntroSplashScreenS1Controller> controller, QWidget* parent = nullptr);

    // The page of the route "/intro/splash" (its controller comes from the route's binding).
    static QWidget* page(const fw::RouteContext& ctx);

private:
    std::shared_ptr<AppIntroSplashScreenS1Controller> m_controller;
};
