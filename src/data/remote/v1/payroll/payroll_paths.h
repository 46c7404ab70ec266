// Paths of the payroll area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace payroll_paths {

inline constexpr IdPath payrollById{u"payrolls/{}"};

} // namespace payroll_paths
