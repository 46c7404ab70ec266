// A listing's load port on a back-end reply, written once: a load that was superseded or closed
// fills nothing, and a failed one fills the page's error instead of presenting the failure as an
// empty list; a page that was read takes its rows, its total and whether more follow from the
// paged list.
#pragma once

#include "framework/cancel_token.h"
#include "framework/feedback.h"
#include "framework/listing.h"

#include <QtCore/QLatin1String>

namespace listing_reply {

// The rows of one page of a paged list, its total (the rows' number when the list has no paging)
// and whether more pages follow.
template <typename Row, typename List>
void fill(fw::ListingPage<Row>& page, const List& list)
{
    page.rows.assign(list.items.begin(), list.items.end());
    page.total = list.pagination ? list.pagination->total : int(page.rows.size());
    page.hasMore = list.pagination && list.pagination->hasNext;
}

// True when the reply may fill `page`; false when the load was dropped or failed. The failure is
// told in a toast, but for a request the client cancelled itself: nothing is said of that one.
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

// One page read from a paged reply, without a toast: nothing from a dropped load, the user
// message of a failed one as the page's error, else the list's page (nothing when the reply
// carried none).
template <typename Row, typename Reply>
fw::ListingPage<Row> pageOf(const Reply& reply, const fw::CancelToken& token)
{
    fw::ListingPage<Row> page;
    if (token.isCancelled())
        return page;
    if (reply.isFailure()) {
        page.error = reply.error()->userMessage();
        return page;
    }
    if (const auto& list = reply.data())
        fill(page, *list);
    return page;
}

} // namespace listing_reply
