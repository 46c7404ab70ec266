/*
 * Turns pop-up dialogs into answers a coroutine can await. Each method opens its dialog, waits for
 * the outcome of the returned handle and reduces it to a yes or no, or to nothing but the fact
 * that it closed.
 */
#include "app/modules/base/widgets/pop_dialog_controller_dialogs.h"

#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "app/modules/base/controller_dialogs.h"
#include "framework/registry.h"
#include "framework/route_context.h"

// Holds no state, so separate instances behave alike and a call depends only on its arguments.
class PopDialogControllerDialogs final : public ControllerDialogs {
public:
    QCoro::Task<bool> confirm(QString title, QString message, QString confirmText) override
    {
        const fw::DialogHandle handle = PopDialog::confirmationDialog(message, {}, confirmText, title);
        auto closing = handle.outcome<DialogChoice>();
        const fw::RouteOutcome<DialogChoice> outcome = co_await std::move(closing);
        // A dialog closed without a value counts as a no; only the primary button gives true.
        co_return outcome.hasValue() && outcome.value == DialogChoice::Primary;
    }

    QCoro::Task<bool> success(QString title, QString message, QString buttonText) override
    {
        PopDialogOptions options;
        options.title = title;
        const fw::DialogHandle handle = PopDialog::successDialog(message, {}, buttonText, options);
        auto closing = handle.outcome<DialogChoice>();
        const fw::RouteOutcome<DialogChoice> outcome = co_await std::move(closing);
        co_return outcome.hasValue() && outcome.value == DialogChoice::Primary;
    }

    QCoro::Task<void> errorDetails(QString title, QString message, QStringList details) override
    {
        const fw::DialogHandle handle = PopDialog::errorDialogExpandable(message, details, title);
        auto closing = handle.outcome<DialogChoice>();
        // The outcome is dropped on purpose: the caller learns only that the dialog has closed.
        co_await std::move(closing);
    }
};

std::shared_ptr<ControllerDialogs> popDialogControllerDialogs()
{
    return std::make_shared<PopDialogControllerDialogs>();
}

void provideControllerDialogs(fw::Registry& registry)
{
    registry.provide<ControllerDialogs>([] { return std::make_shared<PopDialogControllerDialogs>(); }, {.permanent = true});
}
