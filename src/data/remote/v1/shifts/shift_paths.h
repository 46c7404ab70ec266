// Paths of the shifts area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace shift_paths {

inline std::optional<QString> shiftById(const QString& id)
{
    return ApiEndpoints::fill(u"shifts/{}", {id});
}

} // namespace shift_paths
