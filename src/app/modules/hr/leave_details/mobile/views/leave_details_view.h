/*
 * Declares the phone's leave details view type and the function that builds its page.
 */
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class LeaveDetailsController;

using LeaveDetailsView = fw::ScreenView<LeaveDetailsController>;
void buildScreen(LeaveDetailsView& view, std::function<void()> onBack);
