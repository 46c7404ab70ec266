// Paths of the platform team area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace platform_team_paths {

inline constexpr IdPath platformTeamMemberRole{u"platform-team/members/{}/role"};

} // namespace platform_team_paths
