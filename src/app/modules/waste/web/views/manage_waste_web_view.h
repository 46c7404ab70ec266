// The desktop's "Manage Waste": the catalogue in a table (a tap on a row adds one, the quantity
// cell takes a typed count), beside it the selected items with the save.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class WasteRecordingController;

using ManageWasteWebView = fw::ScreenView<WasteRecordingController>;
void buildScreen(ManageWasteWebView& view);
