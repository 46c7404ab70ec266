#pragma once

#include "framework/signal.h"
#include "framework/controller_view.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

struct AddUpdatePayrollPorts;
class AddUpdatePayrollController;

// The success dialog that closes the form with {"result": true}.
AddUpdatePayrollPorts addUpdatePayrollPorts();

class AddUpdatePayrollView : public fw::ControllerView<AddUpdatePayrollController> {
public:
    AddUpdatePayrollView(std::shared_ptr<AddUpdatePayrollController> controller, std::function<void()> onBack,
                         QWidget* parent = nullptr);

private:
    fw::SubscriptionBag m_watch;
};
