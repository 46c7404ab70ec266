// Paths of the leave area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace leave_paths {

inline constexpr IdPath leaveById{u"leaves/{}"};
inline constexpr IdPath leaveBalanceById{u"leave-balances/{}"};

} // namespace leave_paths
