// Paths of the promo area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace promo_code_paths {

inline constexpr IdPath promoCodeById{u"promo-codes/{}"};

} // namespace promo_code_paths
