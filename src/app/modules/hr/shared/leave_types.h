// The leave types a person can pick, from the built-in configuration: each is kept by its id ("CL") and
// shown by its name ("Casual Leave"). A request and the balance it is counted in carry the same
// id, so both forms offer the same list.
#pragma once

#include "framework/form_field.h"

#include <vector>

namespace hr_leave {

std::vector<fw::FormField::Choice> leaveTypeChoices();

// The six states a request can be put in, each by its name: pending, approved, rejected,
// cancelled, taken and under review, in that order. The back end knows exactly these.
std::vector<fw::FormField::Choice> leaveStatusChoices();

} // namespace hr_leave
