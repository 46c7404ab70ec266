// Paths of the attendance area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace attendance_paths {

inline std::optional<QString> attendanceById(const QString& id)
{
    return ApiEndpoints::fill(u"attendances/{}", {id});
}

} // namespace attendance_paths
