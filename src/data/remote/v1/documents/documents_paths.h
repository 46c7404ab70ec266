// Paths of the documents area that carry an id, relative to the typed client's base address.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace documents_paths {

inline constexpr IdPath documentById{u"documents/{}"};
inline constexpr IdPath documentDownload{u"documents/{}/download"};

} // namespace documents_paths
