// The desktop sign-up page: the sign-in frame around the sign-up card, whose panel follows the
// controller's step — the two sign-up options, the user details with "Verify", or the one-time
// code with its countdown, resend pill and "Create account". The three width bands show the same
// page. The page keeps no state: the panel is built again when the step or the dark-mode setting
// changes, and the fields read their text from the controller's form models.
#pragma once

#include "framework/page_fwd.h"
#include "framework/subscription.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class SignupStep0OptionsWebController;

class SignupStep0OptionsWebView final : public fw::ControllerView<SignupStep0OptionsWebController> {
public:
    explicit SignupStep0OptionsWebView(std::shared_ptr<SignupStep0OptionsWebController> controller, QWidget* parent = nullptr);
    static QWidget* page(const fw::RouteContext& ctx);

private:
    QWidget* buildPage();
};

// The card's panel for the current step: "signupOptionsPanel" at any step but 1 and 2,
// "signupUserDetailsPanel" at 1, "signupOtpPanel" at 2.
class SignupStep0OptionsWebPanel final : public fw::ControllerView<SignupStep0OptionsWebController> {
public:
    explicit SignupStep0OptionsWebPanel(std::shared_ptr<SignupStep0OptionsWebController> controller, QWidget* parent = nullptr);
    ~SignupStep0OptionsWebPanel() override;
    // The panel shown now.
    QWidget* content() const { return m_content; }

private:
    void rebuild();
    QWidget* optionsPanel();
    QWidget* userDetailsPanel();
    QWidget* otpPanel();

    QWidget* m_content = nullptr;
    fw::SubscriptionBag m_panelBindings; // of the panel shown now
};
