// The phone's "Add Waste": the products one under the other with minus, count and plus, the
// selection above them, and Continue, which asks for the reason and saves.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class WasteRecordingController;

using CreateWasteMobView = fw::ScreenView<WasteRecordingController, struct CreateWasteMobScreen>;
void buildScreen(CreateWasteMobView& view);
