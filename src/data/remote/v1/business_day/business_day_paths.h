// Paths of the business day area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace business_day_paths {

inline std::optional<QString> businessDayById(const QString& id)
{
    return ApiEndpoints::fill(u"business-days/{}", {id});
}
inline std::optional<QString> businessDayClose(const QString& id)
{
    return ApiEndpoints::fill(u"business-days/{}/close", {id});
}

} // namespace business_day_paths
