// The phone's "My Profile": the person's picture with its camera badge, their personal details
// and emergency contact, their documents, and "Save Profile".
#pragma once

#include "framework/rx.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <vector>

class EmployeeSelfServiceMobController;

using EmployeeSelfServiceMobView = fw::ScreenView<EmployeeSelfServiceMobController>;
void buildScreen(EmployeeSelfServiceMobView& view, std::function<void()> onBack);
