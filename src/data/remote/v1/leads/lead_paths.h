// Paths of the leads area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace lead_paths {

inline std::optional<QString> leadById(const QString& id)
{
    return ApiEndpoints::fill(u"leads/{}", {id});
}
inline std::optional<QString> leadStatusById(const QString& id)
{
    return ApiEndpoints::fill(u"leads/{}/status", {id});
}

} // namespace lead_paths
