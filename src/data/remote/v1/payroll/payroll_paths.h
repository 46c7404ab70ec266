// Paths of the payroll area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace payroll_paths {

inline std::optional<QString> payrollById(const QString& id)
{
    return ApiEndpoints::fill(u"payrolls/{}", {id});
}

} // namespace payroll_paths
