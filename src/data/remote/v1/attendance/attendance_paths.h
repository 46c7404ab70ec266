// Paths of the attendance area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace attendance_paths {

inline constexpr IdPath attendanceById{u"attendances/{}"};

} // namespace attendance_paths
