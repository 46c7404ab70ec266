/*
 * Opens the update question and the download progress as root dialogs, each framed by a
 * PopDialogFrame and given its controller through route bindings. The question is awaited and its
 * outcome returned, while the progress dialog stays open behind m_progress until closeProgress is
 * called.
 */
#include "app/modules/desktop_update/shared/services/dialog_update_prompts.h"

#include "app/custom_widgets/dialogs/dialog_parts.h"
#include "app/custom_widgets/dialogs/pop_dialog_frame.h"
#include "app/modules/base/widgets/centred_dialog.h"
#include "app/modules/desktop_update/shared/bindings/update_dialog_bindings.h"
#include "app/modules/desktop_update/shared/controllers/update_progress_controller.h"
#include "app/modules/desktop_update/shared/controllers/update_prompt_controller.h"
#include "app/modules/desktop_update/shared/views/update_progress_dialog.h"
#include "app/modules/desktop_update/shared/views/update_prompt_dialog.h"

QCoro::Task<UpdateChoice> DialogUpdatePrompts::askToUpdate(UpdatePrompt prompt)
{
    // Only an update that may wait can be closed by a tap outside.
    const bool dismissible = !prompt.required;
    // dismissible is worked out before this call, because the call moves prompt away.
    fw::DialogHandle handle = dialog_parts::openRootDialog(
        [](const fw::RouteContext& ctx) -> QWidget* {
            return new PopDialogFrame(new UpdatePromptDialog(ctx.find<UpdatePromptController>(), ctx), PopDialogVariant::Info);
        },
        centred_dialog::options(kPromptName, dismissible, UpdateDialogBindings::prompt(std::move(prompt))));
    // NotShown means the dialog never opened. Dismissed, below, means it opened and closed without
    // a button's value.
    if (!handle.isOpen())
        co_return UpdateChoice::NotShown;
    auto waiting = handle.outcome<UpdateChoice>();
    const fw::RouteOutcome<UpdateChoice> outcome = co_await std::move(waiting);
    co_return outcome.hasValue() ? *outcome.value : UpdateChoice::Dismissed;
}

void DialogUpdatePrompts::showProgress(const fw::Rx<double>& progress)
{
    // m_progress holds one handle, so an earlier dialog is closed before its handle is
    // overwritten; otherwise nothing here could close it.
    closeProgress();
    m_progress = dialog_parts::openRootDialog(
        [](const fw::RouteContext& ctx) -> QWidget* {
            return new PopDialogFrame(new UpdateProgressDialog(ctx.find<UpdateProgressController>()), PopDialogVariant::Info);
        },
        centred_dialog::options(kProgressName, false, UpdateDialogBindings::progress(progress)));
}

void DialogUpdatePrompts::closeProgress()
{
    if (m_progress.isOpen())
        m_progress.close();
    // Resetting the handle makes a second call harmless.
    m_progress = {};
}
