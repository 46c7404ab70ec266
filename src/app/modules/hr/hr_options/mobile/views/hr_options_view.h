// The phone's HR options menu page.
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class HrOptionsController;

using HrOptionsView = fw::ScreenView<HrOptionsController>;
void buildScreen(HrOptionsView& view, std::function<void()> onBack);
