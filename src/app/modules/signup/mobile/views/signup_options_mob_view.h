// The mobile sign-up options: "Sign up with Google" and "Signup with phone" (both only explain
// that sign-up is off), the "Login" link into sign-in and the privacy note, on CommonSignupLayout.
// The back button shows while the controller's showBackButton holds.
#pragma once

#include "app/modules/signup/mobile/widgets/signup_mob_art.h"
#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class SignupOptionsMobController;

class SignupOptionsMobView final : public fw::ControllerView<SignupOptionsMobController> {
public:
    explicit SignupOptionsMobView(std::shared_ptr<SignupOptionsMobController> controller, QWidget* parent = nullptr);
    // The page of the route "/app/signup/option".
    static QWidget* page(const fw::RouteContext& ctx);

    // One option: a card row with the 36-point picture and the semi-bold label.
    static QWidget* buildSignUpButton(SignupArt icon, const QString& label, std::function<void()> onTap,
                                      QWidget* parent = nullptr);
};
