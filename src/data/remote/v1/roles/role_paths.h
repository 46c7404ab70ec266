// Paths of the roles area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace role_paths {

inline std::optional<QString> roleById(const QString& id)
{
    return ApiEndpoints::fill(u"roles/{}", {id});
}

} // namespace role_paths
