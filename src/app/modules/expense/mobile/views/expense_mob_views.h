// The phone's expense screens: the list of expense cards and the form screen.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <memory>

class ManageExpenseMobController;
class CreateUpdateExpenseMobController;

using ManageExpenseMobView = fw::ScreenView<ManageExpenseMobController>;
void buildScreen(ManageExpenseMobView& view);

using CreateUpdateExpenseMobView = fw::ScreenView<CreateUpdateExpenseMobController>;
void buildScreen(CreateUpdateExpenseMobView& view);
