// Paths of the waste area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace waste_paths {

inline constexpr IdPath wasteById{u"wastes/{}"};
inline constexpr IdPath wastesFromOrderPreview{u"wastes/from-order/{}/preview"};

} // namespace waste_paths
