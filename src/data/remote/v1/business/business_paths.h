// Paths of the business area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace business_paths {

inline constexpr IdPath businessById{u"businesses/{}"};
inline constexpr IdPath businessSequencePeek{u"businesses/{}/sequences/peek"};
inline constexpr IdPath businessSequenceAllocate{u"businesses/{}/sequences/allocate"};
inline constexpr IdPath businessReviewContextById{u"businesses/{}/review-context"};

} // namespace business_paths
