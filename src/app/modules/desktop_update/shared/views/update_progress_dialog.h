// The dialog shown while the installer downloads: title, a bar that runs without a value until
// bytes are counted, the status line and the centred footnote. It has no button and cannot be
// dismissed; the update service closes it when the install fails.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class UpdateProgressController;

using UpdateProgressDialog = fw::ScreenView<UpdateProgressController>;
void buildScreen(UpdateProgressDialog& view);
