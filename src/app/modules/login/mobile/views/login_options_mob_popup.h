// The customer sign-in of the profile menu's "ID_CDSM_LOGIN" entry: a fresh mobile sign-in
// controller, and the mobile sign-in screen over the current page in the screen pop-up, without
// the pop-up's padding. Opening it again starts from an empty form.
#pragma once

#include "app/shell/frame/profile_popup_menu.h"

class LoginOptionsMobPopup final : public CustomerSignInPopup {
public:
    QCoro::Task<void> open() override;
};
