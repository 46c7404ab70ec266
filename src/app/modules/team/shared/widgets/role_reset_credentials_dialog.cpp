#include "app/modules/team/shared/widgets/role_reset_credentials_dialog.h"

#include "app/core/constants/form_field_constants.h"
#include "app/custom_widgets/dialogs/cancellable_sheet.h"
#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "app/modules/team/shared/controllers/role_reset_credentials_form.h"
#include "framework/form_field.h"
#include "framework/form_group.h"

#include <optional>

namespace {

// One opening's state: the form that checks and sends, and the two fields the sheet binds. The
// fields come from the form-field registry under the dialog's fixed names and leave it with the
// scope, so a secret never outlives its opening and the next opening starts empty.
struct ResetSheetState {
    ResetSheetState(std::shared_ptr<RoleManagementBaseController> controller, User member)
        : form(std::move(controller), std::move(member)),
          fields(FormFieldScope::forFixedNames(QStringLiteral("RoleResetCredentialsDialog"))),
          passwordText(fields->controller(QStringLiteral("passwordField"))),
          pinText(fields->controller(QStringLiteral("pinCodeField"))),
          password(passwordText->field()),
          pin(pinText->field())
    {
        // The PIN takes digits (and a dot, which the rule then refuses with its message), six at most.
        pin.addFormatter([](const QString& typed) {
            QString kept;
            for (const QChar c : typed)
                if (c.isDigit() || c == u'.')
                    kept += c;
            return kept;
        });
        pin.addFormatter(fw::formatters::maxLength(6));
        group.add(password);
        group.add(pin);
    }
    ~ResetSheetState() { wipe(); }

    // Run when the sheet closes: the sheet's widgets may outlive it a moment, and a next opening
    // takes the same names, which this opening's late end must not take from it.
    void release()
    {
        wipe();
        fields.reset();
    }

    void wipe()
    {
        form.wipe();
        for (fw::FormField* f : {&password, &pin}) {
            f->text.set(QString());
            f->clearError();
        }
    }

    RoleResetCredentialsForm form;
    std::optional<FormFieldScope> fields;
    std::shared_ptr<TextEditingController> passwordText;
    std::shared_ptr<TextEditingController> pinText;
    fw::FormField& password;
    fw::FormField& pin;
    fw::FormGroup group;
};

// The sheet's "Reset": true closes it; nothing keeps it open with the rule's message under its field.
QCoro::Task<std::optional<bool>> submitReset(std::shared_ptr<ResetSheetState> state)
{
    state->form.password = state->password.text.value();
    state->form.pin = state->pin.text.value();
    state->password.clearError();
    state->pin.clearError();
    auto submitting = state->form.submit();
    const RoleResetCredentialsForm::Outcome outcome = co_await std::move(submitting);
    if (outcome == RoleResetCredentialsForm::Outcome::reset)
        co_return true;
    if (!state->form.passwordError.isEmpty())
        state->password.error.set(state->form.passwordError);
    if (!state->form.pinError.isEmpty())
        state->pin.error.set(state->form.pinError);
    co_return std::nullopt;
}

QWidget* resetBody(const std::shared_ptr<ResetSheetState>& state, QWidget* parent)
{
    kit::FormSetup f;
    f.names = QStringLiteral("roleReset");
    f.look = kit::FormLook::SheetBody;
    f.group = &state->group;
    f.instruction = state->form.prompt();
    kit::FormSection main;
    main.rows = {kit::secretRow(state->password, QStringLiteral("roleResetPasswordField"), QStringLiteral("New Password")),
                 kit::secretRow(state->pin, QStringLiteral("roleResetPinField"), QStringLiteral("Pin Code"), 6)};
    f.sections = {main};
    return kit::form(std::move(f), parent);
}

} // namespace

QCoro::Task<bool> openRoleResetCredentialsSheet(std::shared_ptr<RoleManagementBaseController> controller, User member)
{
    auto state = std::make_shared<ResetSheetState>(std::move(controller), std::move(member));
    kit::SheetSetup<bool> sheet = kit::cancellableSheet<bool>(
        {QStringLiteral("Reset Password / PIN"), QStringLiteral("roleResetSheet"), QStringLiteral("Reset"),
         QStringLiteral("Resetting…")});
    // Modal: neither a tap outside nor a close icon puts it away; Cancel and Reset close it.
    sheet.dismissible = false;
    sheet.closeIcon = false;
    sheet.body = [state](const fw::RouteContext&, QWidget* parent) { return resetBody(state, parent); };
    sheet.primary = [state] { return submitReset(state); };
    auto opened = kit::openSheet<bool>(std::move(sheet));
    const fw::RouteOutcome<bool> outcome = co_await std::move(opened);
    // Whichever way it closed, the typed secrets go with it.
    state->release();
    co_return outcome.hasValue() && *outcome.value;
}
