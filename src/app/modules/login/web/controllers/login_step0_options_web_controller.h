// The desktop sign-in screen's controller: the shared sign-in form and the back button, shown
// only when the route asks for it. Fingerprint sign-in is not offered on the desktop.
#pragma once

#include "app/modules/login/shared/controllers/login_options_controller.h"
#include "app/modules/login_flow/shared/controllers/base_login_flow_controller.h"

class LoginStep0OptionsWebController : public LoginOptionsController<BaseLoginFlowController> {
public:
    using LoginOptionsController::LoginOptionsController;

protected:
    QString googleSignInUnavailableText() const override { return kGoogleUnavailableDesktop; }
};
