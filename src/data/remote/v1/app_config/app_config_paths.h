// Paths of the app config area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace app_config_paths {

inline std::optional<QString> appConfigById(const QString& id)
{
    return ApiEndpoints::fill(u"app-configs/{}", {id});
}

} // namespace app_config_paths
