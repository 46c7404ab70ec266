// Paths of the shifts area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace shift_paths {

inline constexpr IdPath shiftById{u"shifts/{}"};

} // namespace shift_paths
