/*
 * Declares the function that takes the payroll history screen's view and a callback for going
 * back.
 */
#pragma once

#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class PayrollHistoryMobController;

using PayrollHistoryMobView = fw::ScreenView<PayrollHistoryMobController>;
void buildScreen(PayrollHistoryMobView& view, std::function<void()> onBack);
