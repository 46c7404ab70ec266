/*
 * Ties the HR dashboard web screen to its controller type and declares its builder.
 */
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class HrDashboardWebController;

using HrDashboardWebView = fw::ScreenView<HrDashboardWebController>;
void buildScreen(HrDashboardWebView& view, std::function<void()> onBack);
