// The mobile sign-up user details on CommonSignupLayout: the controller's phone, name and address
// fields in that order and "Verify" (which only explains that sign-up is off and hands over to
// sign-in). The back button always shows.
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>

class SignupUserDetailsMobController;

class SignupUserDetailsMobView final : public fw::ControllerView<SignupUserDetailsMobController> {
public:
    explicit SignupUserDetailsMobView(std::shared_ptr<SignupUserDetailsMobController> controller, QWidget* parent = nullptr);
    // The page of the route "/app/signup/userDetails".
    static QWidget* page(const fw::RouteContext& ctx);
};
