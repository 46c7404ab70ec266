// What the list editors of the app-configuration editor use of it: the working configuration,
// the unsaved-changes mark and the redraw of the section's panel.
#pragma once

#include "app/models/config/app_config.h"
#include "app/modules/base/base_controller.h"
#include "framework/rx.h"

class ManageAppConfigHost : public BaseController {
public:
    using BaseController::BaseController;

    // The working configuration; replaced as a whole on a load, a JSON apply and after a save,
    // so an editor reads it here each time and never keeps a reference to it.
    AppConfig config;
    fw::Rx<bool> hasUnsavedChanges{false};
    // Raised whenever the section's panel or the sidebar must be drawn again.
    fw::Rx<int> contentRevision{0};

    void markDirty() { hasUnsavedChanges.set(true); }
    void rebuild() { contentRevision.set(contentRevision.value() + 1); }
};
