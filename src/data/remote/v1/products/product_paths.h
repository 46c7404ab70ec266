// Paths of the products area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace product_paths {

inline constexpr IdPath productById{u"products/{}"};

} // namespace product_paths
