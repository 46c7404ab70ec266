/*
 * Turns the stored UpdatePrompt into the update dialog's texts, with its required flag choosing
 * the title, the message and whether there is a "Later" text. Each getter works from m_prompt when
 * called and keeps no result.
 */
#include "app/modules/desktop_update/shared/controllers/update_prompt_controller.h"

QString UpdatePromptController::title() const
{
    return m_prompt.required ? QStringLiteral("Update required") : QStringLiteral("Update available");
}

QString UpdatePromptController::message() const
{
    if (m_prompt.required)
        return QStringLiteral("MorVessa ") + m_prompt.installedVersion + QStringLiteral(" is outdated. Please update to ")
            + m_prompt.latestVersion + QStringLiteral(" to continue.");
    return QStringLiteral("A new desktop version (") + m_prompt.latestVersion
        + QStringLiteral(") is available. Current version is ") + m_prompt.installedVersion + QStringLiteral(".");
}

QString UpdatePromptController::footnote() const
{
    return QStringLiteral("Your login session and local data will stay intact. Only the app binaries are replaced.");
}

QString UpdatePromptController::laterText() const
{
    // For a required update the null QString counts as empty, so buildScreen makes no "Later"
    // button.
    return m_prompt.required ? QString() : QStringLiteral("Later");
}

// One way on for every release: the update itself says when it cannot be installed.
QString UpdatePromptController::primaryText() const
{
    return QStringLiteral("Update now");
}

UpdateChoice UpdatePromptController::primaryChoice() const
{
    // The primary button closes the dialog with this value, which askToUpdate then returns to its
    // caller.
    return UpdateChoice::UpdateNow;
}
