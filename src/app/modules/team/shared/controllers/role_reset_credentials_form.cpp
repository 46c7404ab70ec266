/*
 * Checks the typed password and PIN, sends them through the controller and answers whether the
 * dialog may close. A failed check is put under the field it concerns and nothing is sent. The
 * secrets are wiped after a successful reset, and again by the destructor however the form ends.
 */
#include "app/modules/team/shared/controllers/role_reset_credentials_form.h"

#include "app/modules/team/shared/controllers/role_management_base_controller.h"
#include "app/modules/team/shared/controllers/role_management_logic.h"
#include "framework/feedback.h"

RoleResetCredentialsForm::RoleResetCredentialsForm(std::shared_ptr<RoleManagementBaseController> controller, User member)
    : m_controller(std::move(controller)),
      m_member(std::move(member))
{}

RoleResetCredentialsForm::~RoleResetCredentialsForm()
{
    wipe();
}

QString RoleResetCredentialsForm::prompt() const
{
    return QStringLiteral("Set a new password and/or PIN for ") + m_member.name + QStringLiteral(".");
}

void RoleResetCredentialsForm::wipe()
{
    // Overwritten before release, so the typed secret does not linger in freed memory.
    password.fill(QChar(u'\0'));
    pin.fill(QChar(u'\0'));
    password.clear();
    pin.clear();
    passwordError.clear();
    pinError.clear();
}

QCoro::Task<RoleResetCredentialsForm::Outcome> RoleResetCredentialsForm::submit()
{
    // A second press while the request runs is ignored, so one reset is not sent twice.
    if (submitting.value())
        co_return Outcome::stayOpen;
    passwordError.clear();
    pinError.clear();
    if (const auto bad = role_management::resetInputError(password, pin)) {
        (bad->field == role_management::ResetInputError::Field::password ? passwordError : pinError) = bad->message;
        co_return Outcome::stayOpen;
    }
    submitting.set(true);
    auto request = m_controller->submitResetRoleCredentials(password.trimmed(), pin.trimmed(), m_member);
    const auto result = co_await std::move(request);
    submitting.set(false);
    // No result means the controller refused and has already shown why; a toast here would be a
    // second one.
    if (!result)
        co_return Outcome::stayOpen;
    if (result->isFailure()) {
        fw::toastError(result->error()->userMessage());
        co_return Outcome::stayOpen;
    }
    wipe();
    co_return Outcome::reset;
}
