// What the supplier list and the supplier demand desk share: the message of a refused task, and
// one page of a listing read from a paged reply (nothing from a cancelled one, the user message
// of a failed one).
#pragma once

#include "app/core/navigation/role_based_permissions.h"
#include "app/models/business.h"
#include "framework/cancel_token.h"
#include "framework/listing.h"

#include <QtCore/QString>

namespace vendor_desk {

inline QString refusalOf(const QString& task, const Business& business)
{
    return RoleBasedPermissions::getTaskErrorMessage(task, business).value_or(QStringLiteral("Operation not allowed"));
}

template <typename Row, typename Reply>
fw::ListingPage<Row> listingPageOf(const Reply& reply, const fw::CancelToken& token)
{
    fw::ListingPage<Row> page;
    if (token.isCancelled())
        return page;
    if (reply.isFailure()) {
        page.error = reply.error()->userMessage();
        return page;
    }
    if (const auto& list = reply.data()) {
        page.rows.assign(list->items.begin(), list->items.end());
        page.total = list->pagination ? list->pagination->total : int(page.rows.size());
        page.hasMore = list->pagination && list->pagination->hasNext;
    }
    return page;
}

} // namespace vendor_desk
