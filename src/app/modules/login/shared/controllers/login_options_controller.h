// What both sign-in screens' controllers do alike over their login-flow base: read the route's
// arguments when the screen is ready, hand the form to the staff sign-in, and go back. The
// screens differ only in the base (the mobile one adds the storefront start and the push token
// sync) and in when the back button shows.
#pragma once

#include "app/modules/login/shared/controllers/login_form_state.h"

#include <qcoro/qcorotask.h>

#include <any>
#include <memory>
#include <optional>
#include <utility>

class DesktopUpdateGate;
class LoginUsersApi;

template <class FlowBase>
class LoginOptionsController : public FlowBase, public LoginFormState {
public:
    explicit LoginOptionsController(std::shared_ptr<LoginUsersApi> users, std::any routeArguments = {},
                                    std::shared_ptr<DesktopUpdateGate> updates = nullptr)
        : FlowBase(std::move(users), std::move(updates)),
          m_routeArguments(std::move(routeArguments))
    {}

    // Reads the route arguments into the login-flow base and sets the back-button flag; the
    // ready hook runs it.
    void applyRouteArguments()
    {
        this->applyCommonLoginArguments(m_routeArguments);
        showBackButton.set(wantsBackButton());
    }

    // The "Log in" button and the "done" key of the password and PIN fields.
    QCoro::Task<void> submitStaffLoginFromFields()
    {
        const std::optional<Submission> form = takeSubmission();
        if (!form)
            co_return;
        auto signingIn = this->performStaffLogin(form->loginId, form->secret, form->usePassword);
        co_await std::move(signingIn);
    }

    QCoro::Task<void> onBackButtonClicked(std::any result = {})
    {
        auto going = this->handleBackClicked(std::move(result));
        co_await std::move(going);
    }

protected:
    void onReady() override
    {
        FlowBase::onReady();
        applyRouteArguments();
    }

    // Asked after the route's arguments are read into the base: by default the route alone says.
    virtual bool wantsBackButton() const { return showBackButtonArgument(m_routeArguments); }

private:
    std::any m_routeArguments;
};
