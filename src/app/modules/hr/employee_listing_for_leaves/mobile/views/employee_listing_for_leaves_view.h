/*
 * Ties the screen type to its controller and declares the free function that fills it.
 */
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class EmployeeListingForLeavesController;

using EmployeeListingForLeavesView = fw::ScreenView<EmployeeListingForLeavesController>;
void buildScreen(EmployeeListingForLeavesView& view, std::function<void()> onBack);
