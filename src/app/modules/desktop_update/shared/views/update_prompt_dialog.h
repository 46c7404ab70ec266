// The update dialog: title, message, the release notes below a gap (plain text, as published),
// the small-type footnote, and the buttons: "Later" unless the update is required, then
// "Update now" or, where this build cannot install the release, "Open download page".
#pragma once

#include "framework/controller_view.h"
#include "framework/page_fwd.h"

#include <QtWidgets/QWidget>

#include <memory>

class UpdatePromptController;

using UpdatePromptDialog = fw::ScreenView<UpdatePromptController>;
void buildScreen(UpdatePromptDialog& view, const fw::RouteContext& ctx);
