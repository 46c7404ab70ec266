// Paths of the roles area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace role_paths {

inline constexpr IdPath roleById{u"roles/{}"};

} // namespace role_paths
