// Paths of the waste area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace waste_paths {

inline std::optional<QString> wasteById(const QString& id)
{
    return ApiEndpoints::fill(u"wastes/{}", {id});
}
inline std::optional<QString> wastesFromOrderPreview(const QString& id)
{
    return ApiEndpoints::fill(u"wastes/from-order/{}/preview", {id});
}

} // namespace waste_paths
