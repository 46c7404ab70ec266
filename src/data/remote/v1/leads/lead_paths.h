// Paths of the leads area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace lead_paths {

inline constexpr IdPath leadById{u"leads/{}"};
inline constexpr IdPath leadStatusById{u"leads/{}/status"};

} // namespace lead_paths
