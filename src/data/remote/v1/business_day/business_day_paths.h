// Paths of the business day area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace business_day_paths {

inline constexpr IdPath businessDayById{u"business-days/{}"};
inline constexpr IdPath businessDayClose{u"business-days/{}/close"};

} // namespace business_day_paths
