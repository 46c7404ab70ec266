// The leave types a person can pick, from the configuration, each by its shown name: a request
// and the balance it is counted in carry the same text, so both forms offer the same list.
#pragma once

#include "framework/form_field.h"

#include <vector>

namespace hr_leave {

std::vector<fw::FormField::Choice> leaveTypeChoices();

// The six states a request can be put in, each by its name: pending, approved, rejected,
// cancelled, taken and under review, in that order. The back end knows exactly these.
std::vector<fw::FormField::Choice> leaveStatusChoices();

} // namespace hr_leave
