// Paths of the users area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace user_paths {

inline std::optional<QString> userById(const QString& id)
{
    return ApiEndpoints::fill(u"users/{}", {id});
}
inline std::optional<QString> userPhoneById(const QString& id)
{
    return ApiEndpoints::fill(u"users/{}/phone", {id});
}

} // namespace user_paths
