/*
 * Fills the member form from a record, checks it, builds the record to send and submits it through
 * the owning controller. `createMode` steers the whole flow: adding checks and sends the phone,
 * password and PIN, while editing keeps the stored phone and leaves the secrets to a separate
 * reset dialog. `m_member` is the record behind the fields; setValues() replaces it and a
 * successful save puts the returned record in its place. Rules and choices come from
 * role_management, and the right to act is checked by the owner's submit methods.
 */
#include "app/modules/team/shared/controllers/team_member_form.h"

#include "app/custom_widgets/fields/field_validation.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/phone_number_utils.h"
#include "app/modules/team/shared/controllers/role_management_base_controller.h"
#include "app/modules/team/shared/controllers/team_credentials_reset.h"
#include "framework/async.h"
#include "framework/feedback.h"

namespace {

const QString kTeamFormRequired = QStringLiteral("This field is required");

std::vector<fw::FormField::Choice> teamFormChoices(const std::vector<role_management::Choice>& choices)
{
    std::vector<fw::FormField::Choice> out;
    for (const auto& c : choices)
        out.push_back({c.id, c.label});
    return out;
}

// The stored code when a choice carries it, else nothing chosen.
QString teamFormChoiceFor(const std::vector<role_management::Choice>& choices, const QString& code)
{
    for (const auto& c : choices)
        if (c.id == code)
            return c.id;
    return QString();
}

// What a number field keeps of the typed text: its digits and points, `length` of them at most.
QString keptDigits(const QString& typed, int length)
{
    QString digits;
    for (const QChar c : typed)
        if (c.isDigit() || c == u'.')
            digits += c;
    // The cut comes after the filter, so separators do not use up the length: "12-34-567" with a
    // length of 6 gives "123456".
    return digits.left(length);
}

} // namespace

// field() belongs to the RegisteredFormFields base, which is built before the members, so the
// references can be bound here. They refer to fields the base keeps, not to copies.
TeamMemberForm::TeamMemberForm(RoleManagementBaseController& owner, const QString& screen)
    : RegisteredFormFields(FormFieldScope::forIdentity(screen, &owner)),
      name(field(QStringLiteral("nameField"))),
      phone(field(QStringLiteral("phoneField"))),
      userId(field(QStringLiteral("userIdField"))),
      password(field(QStringLiteral("passwordField"))),
      pin(field(QStringLiteral("pinCodeField"))),
      emergency(field(QStringLiteral("emergencyContactField"))),
      roleCode(field(QStringLiteral("roleField"))),
      statusCode(field(QStringLiteral("statusField"))),
      shiftCode(field(QStringLiteral("shiftField"))),
      m_owner(owner),
      m_member(User::empty())
{
    name.setRequired(true, kTeamFormRequired);
    phone.setRequired(true, kTeamFormRequired);
    userId.setRequired(true, kTeamFormRequired);
    // Marked required; their rules are checked while adding only (validate).
    password.setRequired(true, QStringLiteral("Password is required"));
    pin.setRequired(true, QStringLiteral("Pin Code is required"));
    phone.addFormatter([](const QString& typed) { return keptDigits(typed, PhoneNumberUtils::getPhoneNumberLength()); });
    emergency.addFormatter([](const QString& typed) { return keptDigits(typed, PhoneNumberUtils::getPhoneNumberLength()); });
    pin.addFormatter([](const QString& typed) { return keptDigits(typed, 6); });
    // The allowed roles are read once, here; a form that is already open does not follow a later
    // change of the signed-in role.
    const QStringList allowed = m_owner.allowedRoleCreationCodes();
    roleChoices = role_management::roleChoices(allowed);
    shiftChoices = role_management::shiftChoices();
    statusChoices = role_management::statusChoices();
    // The three choice lists must be filled before this loop, which copies them into the fields;
    // changing a list later does not reach its field.
    for (auto [field, choices] :
         {std::pair{&roleCode, &roleChoices}, std::pair{&statusCode, &statusChoices}, std::pair{&shiftCode, &shiftChoices}}) {
        field->setRequired(true, kTeamFormRequired);
        field->setChoices(teamFormChoices(*choices), kTeamFormRequired);
    }
}

TeamMemberForm::~TeamMemberForm()
{
    wipeSecrets();
}

void TeamMemberForm::wipeSecrets()
{
    password.text.set(QString());
    pin.text.set(QString());
    password.clearError();
    pin.clearError();
}

void TeamMemberForm::setValues(const User& member, bool create)
{
    // The whole record is kept, not just what the fields show, because recordForSave() starts from
    // it.
    m_member = member;
    createMode.set(create);
    // Editing shows the stored number as it is; it cannot be changed here.
    phone.enabled.set(create);
    // Clearing comes before filling, or it would empty the new texts. The password and PIN are
    // cleared but never filled, so a secret typed for one member is gone when the next is opened.
    kit::FieldValidation::clearFields({&nameInput, &userIdInput, &passwordInput, &phoneInput, &roleInput, &shiftInput,
                                       &statusInput, &pinInput, &emergencyInput});
    name.text.set(member.name);
    userId.text.set(member.userId);
    phone.text.set(PhoneNumberUtils::stripDialCode(member.phoneNo));
    emergency.text.set(PhoneNumberUtils::stripDialCode(member.emergencyContact));
    // A role the signed-in user may not create is not among the choices, so opening such a member
    // leaves the role empty and validate() then asks for one.
    roleCode.text.set(teamFormChoiceFor(roleChoices, member.role));
    statusCode.text.set(teamFormChoiceFor(statusChoices, member.status));
    shiftCode.text.set(teamFormChoiceFor(shiftChoices, member.shiftCode));
    documents.set(member.documents);
}

void TeamMemberForm::clear()
{
    setValues(User::empty(), true);
}

bool TeamMemberForm::validate()
{
    bool ok = true;
    // f->validate() stands to the left of `&& ok` so that it runs even after an earlier failure;
    // turned round, only the first bad field would show its message.
    for (fw::FormField* f : {&name, &userId, &emergency})
        ok = f->validate() && ok;
    // Editing shows the stored number read-only; it is sent as stored, so it is not checked here.
    if (createMode.value())
        ok = phone.validate() && ok;
    for (fw::FormField* f : {&roleCode, &statusCode, &shiftCode})
        ok = f->validate() && ok;
    const bool create = createMode.value();
    // Runs after the field's own check and overwrites its error with the more exact message. While
    // editing, a blank text is judged as the stored ID.
    if (const auto bad = role_management::userIdError(userId.text.value(), m_member.userId, create)) {
        userId.error.set(*bad);
        ok = false;
    }
    if (create) {
        if (const auto bad = role_management::passwordError(password.text.value(), true)) {
            password.error.set(*bad);
            ok = false;
        }
        if (const auto bad = role_management::pinError(pin.text.value(), true)) {
            pin.error.set(*bad);
            return false;
        }
    }
    return ok;
}

std::optional<User> TeamMemberForm::recordForSave() const
{
    // Starting from the stored record carries over what the form has no field for, such as the id.
    User record = m_member;
    record.userId = userId.text.value().trimmed();
    record.name = name.text.value();
    record.role = roleCode.text.value();
    record.shiftCode = shiftCode.text.value();
    record.status = statusCode.text.value();
    if (createMode.value()) {
        record.pinCode = pin.text.value().trimmed();
        const QString formatted = AppUtils::formatPhoneNumber(phone.text.value(), true);
        if (formatted.isEmpty())
            return std::nullopt;
        record.phoneNo = formatted;
    } else {
        // An edit never sends a PIN, not even the one the stored record holds; it is changed
        // through resetCredentials().
        record.pinCode.clear();
    }
    record.documents = documents.value();
    // Emptied first, so a contact the user deleted goes out as empty instead of keeping the stored
    // number.
    record.emergencyContact.clear();
    if (!emergency.text.value().trimmed().isEmpty()) {
        const QString formatted = AppUtils::formatPhoneNumber(emergency.text.value(), true);
        if (formatted.isEmpty())
            return std::nullopt;
        record.emergencyContact = formatted;
    }
    return record;
}

QString TeamMemberForm::successMessage() const
{
    return createMode.value() ? TranslationKeys::textNewUserCreationSuccess() : TranslationKeys::textEmployeeUpdated();
}

QCoro::Task<TeamMemberForm::Outcome> TeamMemberForm::save()
{
    // A press during a running save ends here without a toast.
    if (saving.value())
        co_return Outcome::invalid;
    if (!validate()) {
        fw::toastError(TranslationKeys::input_and_then_proceed());
        co_return Outcome::invalid;
    }
    std::optional<User> record = recordForSave();
    if (!record)
        co_return Outcome::invalid;
    saving.set(true);
    std::optional<remote::ApiResult<User>> result;
    if (createMode.value()) {
        m_owner.assignCreateMetadata(*record);
        // The password travels beside the record, while the PIN is already inside it from
        // recordForSave().
        auto request = m_owner.submitCreateRoleUser(*record, password.text.value().trimmed());
        result = co_await std::move(request);
    } else {
        // The stored record goes along with the edited one, so m_member must stay unchanged until
        // the answer is in.
        auto request = m_owner.submitUpdateRoleUser(m_member, *record);
        result = co_await std::move(request);
    }
    saving.set(false);
    if (!result)
        co_return Outcome::refused;
    if (result->isFailure()) {
        fw::toastError(result->error()->userMessage());
        co_return Outcome::failed;
    }
    wipeSecrets();
    // The later edits and resets now work on the returned record, with the id it carries.
    // `createMode` is left as it was, so successMessage() still speaks of the save just made.
    m_member = *result->data();
    co_return Outcome::saved;
}

void TeamMemberForm::removeDocument(int index)
{
    // The list is copied, changed and set again, so the change goes through the Rx value. An index
    // outside the list changes nothing.
    QStringList list = documents.value();
    if (index >= 0 && index < list.size()) {
        list.removeAt(index);
        documents.set(list);
    }
}

void TeamMemberForm::addDocument(const QString& url)
{
    QStringList list = documents.value();
    list << url;
    documents.set(list);
}

QCoro::Task<void> TeamMemberForm::resetCredentials(std::shared_ptr<TeamCredentialsReset> reset)
{
    // Copied, because the form may be filled with another member while the dialog is open.
    const User chosen = m_member;
    // The shared pointer handed to the dialog keeps the controller alive for the request; an owner
    // not held by a shared pointer gives none, and no dialog opens.
    auto owner = m_owner.weak_from_this().lock();
    if (createMode.value() || chosen.id.trimmed().isEmpty() || !reset || !owner)
        co_return;
    const fw::LifeToken life = m_owner.lifeToken();
    auto dialog = reset->reset(std::move(owner), chosen);
    if (co_await fw::guarded(life, std::move(dialog)))
        fw::toastSuccess(QStringLiteral("Password / PIN reset successfully."));
}
