// The mobile sign-in screen: the dark frame (MobileLoginPremiumShell) around the sheet with the
// form of LoginOptionsMobController — the password/PIN switch, the login ID, the password or the
// PIN field, "Log in" (a spinner and no taps while a sign-in runs), the fingerprint button while
// the device supports it and it is switched on, the "or continue with" divider, "Continue with
// Google" and the privacy footer — entering one after another.
//
// The screen keeps no state of its own. It swaps only the secret field (in its place) and the
// switch when the password/PIN choice changes, the fingerprint slot when its flags change, and
// the top bar follows the back-button flag; the other elements are built once. The system back
// never closes the screen by itself: it runs the controller's back action.
#pragma once

#include "framework/navigator.h"
#include "framework/route_context.h"
#include "framework/controller_view.h"
#include "framework/queued_rebuild.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

class LoginOptionsMobController;
class MobileLoginPremiumShell;
class UsePinCodeSwitchRow;
class QVBoxLayout;
namespace kit {
class TextInputField;
}

class LoginOptionsMobView final : public fw::ControllerView<LoginOptionsMobController> {
public:
    // `navigator` and `route`: where the view takes the system back over once it shows (none
    // when the view is used outside a route).
    LoginOptionsMobView(std::shared_ptr<LoginOptionsMobController> controller, fw::Navigator* navigator = nullptr,
                        fw::RouteId route = 0, QWidget* parent = nullptr);
    static QWidget* page(const fw::RouteContext& ctx);

    MobileLoginPremiumShell* shell() const { return m_shell; }
    // The secret field shown now: the password field or the PIN field.
    kit::TextInputField* secretField() const { return m_secretField; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildForm();
    void showSecretField();
    void rebuildSwitch();
    void rebuildSwitchLater();
    void applyFingerprintSlot();
    void submit();

    QPointer<fw::Navigator> m_navigator;
    fw::RouteId m_route = 0;
    bool m_tookBack = false;
    MobileLoginPremiumShell* m_shell = nullptr;
    QWidget* m_switchSlot = nullptr;
    UsePinCodeSwitchRow* m_switch = nullptr;
    QWidget* m_secretSlot = nullptr;
    kit::TextInputField* m_secretField = nullptr;
    kit::TextInputField* m_loginIdField = nullptr;
    QWidget* m_fingerprintSlot = nullptr;
    fw::QueuedRebuild m_switchRebuild{this, [this] { rebuildSwitch(); }};
};
