// Paths of the documents area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace documents_paths {

inline constexpr IdPath documentById{u"documents/{}"};
inline constexpr IdPath documentDownload{u"documents/{}/download"};
inline constexpr IdPath documentShare{u"documents/{}/share"};

} // namespace documents_paths
