// Paths of the expenses area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace expense_paths {

inline constexpr IdPath expenseById{u"expenses/{}"};

} // namespace expense_paths
