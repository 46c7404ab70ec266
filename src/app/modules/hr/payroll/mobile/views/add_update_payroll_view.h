#pragma once

#include "framework/subscription.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

struct AddUpdatePayrollPorts;
class AddUpdatePayrollController;

// The success dialog that closes the form with {"result": true}.
AddUpdatePayrollPorts addUpdatePayrollPorts();

using AddUpdatePayrollView = fw::ScreenView<AddUpdatePayrollController>;
void buildScreen(AddUpdatePayrollView& view, std::function<void()> onBack);
