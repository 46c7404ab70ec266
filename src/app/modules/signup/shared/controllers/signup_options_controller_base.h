// The sign-up options' controller, the phone's options screen and the desktop page alike: the
// waiting checkout and the back button read from the route's arguments, the block and the hand-over
// to sign-in as soon as the screen is ready, the sign-in link and the blocked sign-up options.
#pragma once

#include "app/modules/base/base_controller.h"
#include "app/modules/signup/shared/controllers/signup_shared.h"

#include <any>
#include <functional>

class SignupOptionsControllerBase : public BaseController {
public:
    bool fromCheckoutProcess = false;
    std::function<void()> onLoginOrSignUpProcessCompleted;
    fw::Rx<bool> showBackButton{false};

    // The ready hook's work: the arguments, the toast, then sign-in in place of this screen
    // with the waiting checkout passed on.
    void openScreen();
    void handleSigninClick();
    void handleSignUpWithGoogle() { SignupGate::blockSignupIfDisabled(); }
    void handleSignUpWithPhone() { SignupGate::blockSignupIfDisabled(); }

protected:
    explicit SignupOptionsControllerBase(std::any routeArguments);
    void onReady() override;
    // {"showBackButton"} of the arguments; false when absent.
    bool askedForBackButton() const;
    // What the screen makes of the asked-for back button when it opens.
    virtual void showAskedBackButton(bool asked) { showBackButton.set(asked); }

private:
    std::any m_routeArguments;
};
