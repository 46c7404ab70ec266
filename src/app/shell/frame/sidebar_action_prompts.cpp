/*
 * Opens the logout confirmation and wires its two results: the primary button starts the session
 * sign-out, and closing the dialog in another way runs the caller's `onKept`.
 */
#include "app/shell/frame/sidebar_action_prompts.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/session/session.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "framework/async.h"

void SidebarLogoutPrompt::confirmLogout(std::function<void()> onKept)
{
    // The sign-out opens the sign-in screen on the root navigator; it needs no view of its own.
    const fw::DialogHandle handle = PopDialog::logoutDialog(
        TranslationKeys::textConfirmLogout(),
        [] { fw::spawn([] { return Session::clearAllSessionAndLogout(nullptr); }, QStringLiteral("clearAllSessionAndLogout")); },
        TranslationKeys::textYesLogout(), QStringLiteral("Logging out?"));
    // Without a callback there is nothing to report, so the outcome is not awaited.
    if (!onKept)
        return;
    auto closed = handle.outcome<DialogChoice>();
    fw::spawn(
        [closed = std::move(closed), onKept = std::move(onKept)]() -> QCoro::Task<void> {
            const fw::RouteOutcome<DialogChoice> outcome = co_await closed;
            // An outcome that carries no value counts as kept, exactly like a choice other than
            // Primary.
            if (!(outcome.hasValue() && *outcome.value == DialogChoice::Primary))
                onKept();
        },
        QStringLiteral("logout prompt kept"));
}
