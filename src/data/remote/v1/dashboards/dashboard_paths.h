// Paths of the dashboards area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace dashboard_paths {

inline constexpr IdPath systemAdminBusinessStatistics{u"system-admin-dashboard/business/{}/statistics"};

} // namespace dashboard_paths
