// The modal dialog in which a manager sets a new password and/or PIN for a member. Its fields are
// made with each opening, so they always open empty; what was typed goes when it closes.
#pragma once

#include "app/models/user.h"

#include <QtWidgets/QDialog>

#include <memory>

class RoleManagementBaseController;
class RoleResetCredentialsForm;
namespace fw {
class FormField;
template <typename T>
class Rx;
} // namespace fw
namespace kit {
class TextInputField;
}

class RoleResetCredentialsDialog : public QDialog {
public:
    RoleResetCredentialsDialog(std::shared_ptr<RoleManagementBaseController> controller, User member, QWidget* parent = nullptr);
    ~RoleResetCredentialsDialog() override;

    // The "Reset" button's action.
    void submit();

private:
    // Shared with a running submission, which may outlive a dialog closed under it.
    std::shared_ptr<RoleResetCredentialsForm> m_form;
    std::unique_ptr<fw::FormField> m_password;
    std::unique_ptr<fw::FormField> m_pin;
    std::shared_ptr<fw::Rx<bool>> m_busy;
    kit::TextInputField* m_passwordInput = nullptr;
    kit::TextInputField* m_pinInput = nullptr;
};
