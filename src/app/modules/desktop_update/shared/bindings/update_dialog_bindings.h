// The update dialogs' bindings: each dialog's controller lives as long as its dialog.
#pragma once

#include "app/core/offline/desktop_update_service.h"
#include "framework/routes.h"

struct UpdateDialogBindings {
    static fw::Binding prompt(UpdatePrompt prompt);
    static fw::Binding progress(const fw::Rx<double>& progress);
};
