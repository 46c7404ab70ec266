// The desktop sign-in page: the sign-in frame around the form of LoginStep0OptionsWebController —
// the password/PIN switch, the login ID, the password or the PIN field, "Log in" (busy while a
// sign-in runs), the divider and "Continue with Google". The page keeps no state: the fields are
// built again when the dark-mode setting or the password/PIN choice changes (the switch only for
// the former), and they read their text from the controller's form models, so what was typed
// survives.
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>

class LoginStep0OptionsWebController;
class UsePinCodeSwitchRow;

class LoginStep0OptionsWebView final : public fw::ControllerView<LoginStep0OptionsWebController> {
public:
    explicit LoginStep0OptionsWebView(std::shared_ptr<LoginStep0OptionsWebController> controller, QWidget* parent = nullptr);
    static QWidget* page(const fw::RouteContext& ctx);

private:
    QWidget* buildPage();
};

// The form inside the card; it rebuilds its contents on a change of the dark-mode setting or of
// the password/PIN choice.
class LoginStep0OptionsWebForm final : public fw::ControllerView<LoginStep0OptionsWebController> {
public:
    explicit LoginStep0OptionsWebForm(std::shared_ptr<LoginStep0OptionsWebController> controller, QWidget* parent = nullptr);

private:
    void rebuild();
    void submit();

    QWidget* m_content = nullptr;
    UsePinCodeSwitchRow* m_switch = nullptr;
    bool m_switchDark = false;
};
