// "Waste from Order": the delivered orders that still have something to waste on the left, the
// chosen order's remaining lines with their total and the Save on the right.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class WasteFromOrderController;

using WasteFromOrderWebView = fw::ScreenView<WasteFromOrderController>;
void buildScreen(WasteFromOrderWebView& view);
