// Paths of the business area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace business_paths {

inline std::optional<QString> businessById(const QString& id)
{
    return ApiEndpoints::fill(u"businesses/{}", {id});
}
inline std::optional<QString> businessSequencePeek(const QString& id)
{
    return ApiEndpoints::fill(u"businesses/{}/sequences/peek", {id});
}
inline std::optional<QString> businessSequenceAllocate(const QString& id)
{
    return ApiEndpoints::fill(u"businesses/{}/sequences/allocate", {id});
}
inline std::optional<QString> businessReviewContextById(const QString& id)
{
    return ApiEndpoints::fill(u"businesses/{}/review-context", {id});
}

} // namespace business_paths
