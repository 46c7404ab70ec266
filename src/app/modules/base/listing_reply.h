// The first step of a listing's load port on a back-end reply, written once: a load that was
// superseded or closed fills nothing, and a failed one fills the page's error (told in a toast)
// instead of presenting the failure as an empty list. A request the client cancelled itself is
// neither: nothing is said.
#pragma once

#include "framework/cancel_token.h"
#include "framework/feedback.h"
#include "framework/listing.h"

#include <QtCore/QLatin1String>

namespace listing_reply {

// True when the reply may fill `page`; false when the load was dropped or failed.
template <typename Row, typename Reply>
bool usable(const Reply& reply, const fw::CancelToken& token, fw::ListingPage<Row>& page)
{
    if (token.isCancelled())
        return false;
    if (!reply.isFailure())
        return true;
    if (reply.error()->code() != QLatin1String("REQUEST_CANCELLED")) {
        page.error = reply.error()->userMessage();
        fw::toastError(page.error);
    }
    return false;
}

} // namespace listing_reply
