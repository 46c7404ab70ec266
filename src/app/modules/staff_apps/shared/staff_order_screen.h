// What the program's kitchen and rider screens do for their controllers: the workflow base's
// screen (rights from the business's access, closing the detail, the payment step of a
// delivery), the questions in the kit's dialogs, the order reads and the screens they open.
#pragma once

#include "app/modules/order_workflow/order_workflow_screen_port.h"
#include "app/modules/staff_apps/shared/staff_order_ports.h"

#include <QtCore/QPointer>

#include <memory>

namespace fw {
class Navigator;
}

std::shared_ptr<OrderWorkflowScreenPort> makeStaffOrderScreen(fw::Navigator* navigator, uint64_t routeId);
std::shared_ptr<StaffOrderQuestions> makeStaffOrderQuestions(fw::Navigator* navigator);
std::shared_ptr<StaffOrderOpener> makeStaffOrderOpener(fw::Navigator* navigator);
// The orders of the last year given to the person, every page of them.
std::shared_ptr<AssignedOrdersSource> makeRestAssignedOrdersSource();
