// The business's customers as the till chooses one: the customer picker, with a new customer
// added from it.
#pragma once

#include "app/models/customer_info.h"

#include <any>
#include <optional>

#include <qcoro/qcorotask.h>

struct Feature;
class QWidget;
namespace fw {
class Navigator;
}
namespace kit {
struct ChoiceRow;
}

Feature customersFeature();

namespace CustomerPicker {
// The business's customers, searched on the server by name or phone; the default walk-in
// customer comes preselected. On the large screen a pop-up with the customer form beside the list,
// where a customer is added or the chosen one edited; in the phone layout the picker's own screen.
// Answers the chosen customer; nothing on Cancel.
QCoro::Task<std::optional<CustomerInfo>> pick(fw::Navigator* navigator, QString businessId);
// The picker's screen: back with {"customer": the chosen customer}, or an empty map on Cancel;
// the walk-in customer preselected when `walkInFirst`.
QWidget* page(fw::Navigator* navigator, QString businessId, bool walkInFirst);
// Whether the screen's arguments ask for the walk-in preselection.
bool asksForWalkIn(const std::any& arguments);
// One customer's row of the list: a person's mark, the name, the phone or "—", and the walk-in
// labels.
kit::ChoiceRow row(const CustomerInfo& customer);
} // namespace CustomerPicker
