// Paths of the WhatsApp marketing area that carry an id, relative to the typed client's base
// address. Each id is percent-encoded into its segment.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace wa_marketing_paths {

inline constexpr IdPath templateSubmit{u"whatsapp-marketing/templates/{}/submit"};

} // namespace wa_marketing_paths
