/*
 * Asks for a password in a sheet and closes with the typed text once the caller's check accepts
 * it. The body's field and the Confirm action share one PasswordForm, so what is typed in the one
 * is what the other reads. Enter in the field finds the sheet's own Confirm button and clicks it,
 * so both ways run confirm().
 */
#include "app/custom_widgets/dialogs/password_confirm_dialog.h"

#include "app/custom_widgets/dialogs/kit_sheet.h"
#include "app/custom_widgets/forms/kit_form.h"
#include "framework/feedback.h"
#include "framework/form_field.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>

#include <memory>

namespace password_confirm_detail {

// Shared by the body and the primary action through a shared_ptr, since both outlive the call that
// opens the sheet.
struct PasswordForm {
    fw::FormField password;
    std::function<QCoro::Task<QString>(QString)> check;
};

// Returning nothing keeps the sheet open for another try; returning the text closes it with that
// text as the result.
QCoro::Task<std::optional<QString>> confirm(std::shared_ptr<PasswordForm> state)
{
    // The whole text as typed: neither trimmed nor changed in case.
    const QString typed = state->password.text.value();
    auto checking = state->check(typed);
    const QString refusal = co_await std::move(checking);
    // An empty answer means accepted. Anything else is the refusal itself and is shown word for
    // word.
    if (!refusal.isEmpty()) {
        fw::toastError(refusal);
        co_return std::nullopt;
    }
    co_return typed;
}

} // namespace password_confirm_detail

fw::TypedRouteResult<QString> openPasswordConfirmDialog(PasswordConfirmSetup setup)
{
    auto state = std::make_shared<password_confirm_detail::PasswordForm>();
    state->check = std::move(setup.check);
    kit::SheetSetup<QString> sheet;
    sheet.title = setup.title;
    sheet.names = QStringLiteral("passwordConfirm");
    sheet.body = [state, message = setup.message](const fw::RouteContext&, QWidget* parent) -> QWidget* {
        auto* holder = new QWidget(parent);
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* text = new QLabel(message, holder);
        text->setObjectName(QStringLiteral("passwordConfirmMessage"));
        // Without this QLabel guesses the format, and a message that contains something like "<b>"
        // would be drawn as markup instead of being shown as written.
        text->setTextFormat(Qt::PlainText);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        layout->addWidget(text);
        kit::FormSetup f;
        f.names = QStringLiteral("passwordConfirmForm");
        f.look = kit::FormLook::SheetBody;
        kit::FormSection section;
        section.rows = {kit::secretRow(state->password, QStringLiteral("passwordConfirmField"), QStringLiteral("Password"))};
        // The row works on a field that lives inside state, so it holds a share of state too.
        section.rows.back().keep = state;
        f.sections = {std::move(section)};
        // The keyboard's done key confirms exactly as the Confirm button does (a sheet's body
        // draws no button of its own for it).
        f.primary = kit::FormAction{QStringLiteral("Confirm"), QStringLiteral("passwordConfirmEnter"), [holder] {
                                        // The button belongs to the sheet, not to this body, so
                                        // the search climbs from holder through its parents and
                                        // looks through the whole subtree at each step. It stops
                                        // at the nearest ancestor that contains the button, and a
                                        // disabled button ends the search without a click.
                                        for (QWidget* w = holder; w; w = w->parentWidget())
                                            if (auto* button = w->findChild<QAbstractButton*>(QStringLiteral("passwordConfirmPrimary"))) {
                                                if (button->isEnabled())
                                                    button->click();
                                                return;
                                            }
                                    }};
        // Made a child of holder, so the raw holder pointer in the action above does not outlive
        // its widget.
        layout->addWidget(kit::form(std::move(f), holder));
        return holder;
    };
    sheet.primaryText = QStringLiteral("Confirm");
    sheet.busyText = QStringLiteral("Checking…");
    // Each press starts a new confirm() on the same state, so a second try reads the text as it
    // stands then.
    sheet.primary = [state] { return password_confirm_detail::confirm(state); };
    sheet.secondaryText = QStringLiteral("Cancel");
    return kit::openSheet<QString>(std::move(sheet));
}
