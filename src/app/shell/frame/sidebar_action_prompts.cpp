#include "app/shell/frame/sidebar_action_prompts.h"

#include "app/core/constants/translation_keys.h"
#include "app/core/session/session.h"
#include "app/custom_widgets/dialogs/pop_dialog.h"
#include "framework/async.h"

void SidebarLogoutPrompt::confirmLogout()
{
    // The sign-out opens the sign-in screen on the root navigator; it needs no view of its own.
    PopDialog::logoutDialog(
        TranslationKeys::textConfirmLogout(),
        [] {
            fw::spawn([] { return Session::clearAllSessionAndLogout(nullptr); }, QStringLiteral("clearAllSessionAndLogout"));
        },
        TranslationKeys::textYesLogout(), TranslationKeys::menusLoggingOutTitle());
}
