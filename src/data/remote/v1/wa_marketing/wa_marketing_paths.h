// Paths of the WhatsApp marketing area that carry an id, relative to the typed client's base
// address. Each id is percent-encoded into its segment.
#pragma once

#include "data/remote/v1/core/api_endpoints.h"

namespace wa_marketing_paths {

inline constexpr IdPath templateSubmit{u"whatsapp-marketing/templates/{}/submit"};
inline constexpr IdPath conversationMessages{u"whatsapp-marketing/conversations/{}/messages"};
inline constexpr IdPath conversationResolve{u"whatsapp-marketing/conversations/{}/resolve"};
inline constexpr IdPath conversationAssign{u"whatsapp-marketing/conversations/{}/assign"};
inline constexpr IdPath contactOptOut{u"whatsapp-marketing/contacts/{}/opt-out"};
inline constexpr IdPath campaignSend{u"whatsapp-marketing/campaigns/{}/send"};
inline constexpr IdPath campaignCancel{u"whatsapp-marketing/campaigns/{}/cancel"};
inline constexpr IdPath flowActivate{u"whatsapp-marketing/flows/{}/activate"};

} // namespace wa_marketing_paths
