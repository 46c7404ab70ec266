// Paths of the products area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace product_paths {

inline std::optional<QString> productById(const QString& id)
{
    return ApiEndpoints::fill(u"products/{}", {id});
}

} // namespace product_paths
