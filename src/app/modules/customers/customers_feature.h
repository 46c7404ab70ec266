// The business's customers as the till chooses one: the customer picker, with a new customer
// added from it.
#pragma once

#include "app/models/customer_info.h"

#include <optional>

#include <qcoro/qcorotask.h>

struct Feature;
namespace fw {
class Navigator;
}

Feature customersFeature();

namespace CustomerPicker {
// The business's customers, searched on the server by name or phone; the default walk-in
// customer comes preselected. Answers the chosen customer; nothing on Cancel.
QCoro::Task<std::optional<CustomerInfo>> pick(fw::Navigator* navigator, QString businessId);
} // namespace CustomerPicker
