// Paths of the promo area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace promo_code_paths {

inline std::optional<QString> promoCodeById(const QString& id)
{
    return ApiEndpoints::fill(u"promo-codes/{}", {id});
}

} // namespace promo_code_paths
