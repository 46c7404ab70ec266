// Paths of the leave area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace leave_paths {

inline std::optional<QString> leaveById(const QString& id)
{
    return ApiEndpoints::fill(u"leaves/{}", {id});
}
inline std::optional<QString> leaveBalanceById(const QString& id)
{
    return ApiEndpoints::fill(u"leave-balances/{}", {id});
}

} // namespace leave_paths
