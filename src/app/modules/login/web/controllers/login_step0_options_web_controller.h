// The desktop sign-in screen's controller: the shared sign-in form and the back button, shown
// only when the route asks for it. Fingerprint sign-in is not offered on the desktop.
#pragma once

#include "app/modules/login/shared/controllers/login_form_state.h"
#include "app/modules/login_flow/shared/controllers/base_login_flow_controller.h"

class LoginStep0OptionsWebController : public BaseLoginFlowController, public LoginFormState {
public:
    explicit LoginStep0OptionsWebController(std::shared_ptr<LoginUsersApi> users, std::any routeArguments = {},
                                            std::shared_ptr<DesktopUpdateGate> updates = nullptr);

    void applyRouteArguments();
    QCoro::Task<void> submitStaffLoginFromFields();
    QCoro::Task<void> onBackButtonClicked(std::any result = {});

protected:
    void onReady() override;
    QString googleSignInUnavailableText() const override { return kGoogleUnavailableDesktop; }

private:
    std::any m_routeArguments;
};
