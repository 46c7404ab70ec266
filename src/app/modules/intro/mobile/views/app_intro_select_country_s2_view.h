// The intro's country selection: the brand header over the intro background, three food
// pictures, the heading, the box with the chosen country (it opens the picker) and "Continue".
#pragma once

#include "app/modules/intro/mobile/views/intro_view_parts.h"
#include "framework/page_fwd.h"

#include <memory>

class AppIntroSelectCountryS2Controller;
class IntroPicture;

class AppIntroSelectCountryS2View : public IntroPageBase {
public:
    explicit AppIntroSelectCountryS2View(std::shared_ptr<AppIntroSelectCountryS2Controller> controller,
                                         QWidget* parent = nullptr);

    // The page of the route "/intro/select-country".
    static QWidget* page(const fw::RouteContext& ctx);

private:
    std::shared_ptr<AppIntroSelectCountryS2Controller> m_controller;
};
