// The update dialog's state: which release is offered and whether it is required. Every text the
// dialog shows is made here, so the rules are tested without widgets.
#pragma once

#include "app/core/offline/desktop_update_service.h"
#include "framework/controller.h"

#include <QtCore/QString>

class UpdatePromptController : public fw::Controller {
public:
    explicit UpdatePromptController(UpdatePrompt prompt) : m_prompt(std::move(prompt)) {}

    const UpdatePrompt& prompt() const { return m_prompt; }
    QString title() const;
    QString message() const;
    // The release notes as published (shown as plain text); empty when none.
    QString notes() const { return m_prompt.releaseNotes; }
    QString footnote() const;
    // Empty when the dialog has no "Later" button (a required update).
    QString laterText() const;
    QString primaryText() const;
    UpdateChoice primaryChoice() const;

private:
    UpdatePrompt m_prompt;
};
