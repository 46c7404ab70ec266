// The member form both team screens fill: the typed fields, the three choices and the reference
// documents of the member being added or edited, its checks and its save. Editing keeps the
// stored phone number as it is (the field is read-only then, and a number of another country
// must not be re-judged by this country's rule); a cleared emergency contact or document list is
// sent cleared. The typed password and PIN are wiped once they were sent or the form is cleared.
#pragma once

#include "app/core/constants/registered_form_field.h"
#include "app/custom_widgets/fields/custom_input_field.h"
#include "app/models/user.h"
#include "app/modules/team/shared/controllers/role_management_logic.h"
#include "framework/form_field.h"
#include "framework/rx.h"

#include <QtCore/QStringList>

#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

class RoleManagementBaseController;

class TeamCredentialsReset;

// The fields are the form-field registry's, named after the owning screen and its controller's
// identity ("ManageRolesWebView_<identity>_nameField"), so two open screens keep apart and a field
// built again finds its text. They leave the registry, emptied, with the form: the typed password
// and PIN do not outlive the screen.
class TeamMemberForm : private RegisteredFormFields {
public:
    enum class Outcome { saved, invalid, refused, failed };

    // `screen`: the owner's screen name the field names begin with.
    TeamMemberForm(RoleManagementBaseController& owner, const QString& screen);
    ~TeamMemberForm();

    // The registry's name of one of the fields ("nameField", "passwordField", ...).
    using RegisteredFormFields::nameOf;

    fw::FormField& name;
    fw::FormField& phone;
    fw::FormField& userId;
    fw::FormField& password;
    fw::FormField& pin;
    fw::FormField& emergency;
    // The chosen codes, choice fields over the offered choices: a stored code no choice carries
    // stays empty, so Save asks for a choice.
    fw::FormField& roleCode;
    fw::FormField& statusCode;
    fw::FormField& shiftCode;
    // The fields as the kit's fields over the same models the form's rows show: a member opened,
    // and Clear, empty them and take their errors through these.
    kit::CustomInputFieldCustom nameInput{name};
    kit::CustomInputFieldCustom phoneInput{phone};
    kit::CustomInputFieldCustom userIdInput{userId};
    kit::CustomInputFieldCustom passwordInput{password};
    kit::CustomInputFieldCustom pinInput{pin};
    kit::CustomInputFieldCustom emergencyInput{emergency};
    kit::CustomInputFieldCustom roleInput{roleCode};
    kit::CustomInputFieldCustom statusInput{statusCode};
    kit::CustomInputFieldCustom shiftInput{shiftCode};
    fw::Rx<QStringList> documents;
    fw::Rx<bool> createMode{true};
    fw::Rx<bool> saving{false};

    std::vector<role_management::Choice> roleChoices;
    std::vector<role_management::Choice> shiftChoices;
    std::vector<role_management::Choice> statusChoices;

    // The record being edited (an empty one while adding).
    const User& member() const { return m_member; }
    // Fills the fields from `member`; `create` decides whether the password and PIN are asked.
    void setValues(const User& member, bool create);
    // An empty form for a new member.
    void clear();
    // Runs every check, putting each message under its field; true when all pass.
    bool validate();
    // The record Save sends, or none after the toast of a number that does not format.
    std::optional<User> recordForSave() const;
    // Checks, then creates or updates through the owner's gated submissions. On success the
    // returned record becomes the member being edited.
    QCoro::Task<Outcome> save();
    // The open member's new password and/or PIN through `reset`'s dialog, sent by the owner; a
    // success is said in a toast. Nothing while adding, or without a dialog.
    QCoro::Task<void> resetCredentials(std::shared_ptr<TeamCredentialsReset> reset);
    QString successMessage() const;
    void removeDocument(int index);
    void addDocument(const QString& url);
    void wipeSecrets();

private:
    RoleManagementBaseController& m_owner;
    User m_member;
};
