// Paths of the app config area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace app_config_paths {

inline constexpr IdPath appConfigById{u"app-configs/{}"};

} // namespace app_config_paths
