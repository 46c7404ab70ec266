// Paths of the users area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace user_paths {

inline constexpr IdPath userById{u"users/{}"};
inline constexpr IdPath userPhoneById{u"users/{}/phone"};

} // namespace user_paths
