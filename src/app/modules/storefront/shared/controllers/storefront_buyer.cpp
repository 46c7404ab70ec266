/*
 * Copies the session's user into the order in progress as receiver and billing name, and reduces
 * favourite entries to a set of ids for quick lookup.
 */
#include "app/modules/storefront/shared/controllers/storefront_buyer.h"

#include "app/core/session/session.h"
#include "app/models/order_holders.h"
#include "data/remote/v1/customers/customer_areas_api.h"

namespace storefront_buyer {

BillingAddress billingFor(const User& user)
{
    const QString name = user.name.trimmed();
    // The name is trimmed first, so a leading space cannot produce an empty first name.
    const qsizetype gap = name.indexOf(QLatin1Char(' '));
    if (gap < 0)
        return BillingAddress{name, QString(), user.address};
    // Splits at the first space only: "Sana Bibi Khan" gives "Sana" and "Bibi Khan". The second
    // trim drops extra spaces between the two parts.
    return BillingAddress{name.left(gap), name.mid(gap + 1).trimmed(), user.address};
}

bool takeSignedInUser()
{
    const User user = Session::getLoggedInUser();
    if (user.id.isEmpty())
        return false;
    // Receiver and billing address are replaced in one update, so they name the same customer.
    OnlineOrderUtil::getInstance().orderInProgress.update([&user](OnlineOrderUtil::OrderBox& box) {
        box.order.receiverInfo = ReceiverInfo{user.id, user.name, user.phoneNo, user.imageUrl};
        box.order.billingAddress = billingFor(user);
    });
    return true;
}

QSet<QString> favouriteIds(const std::vector<FavouriteBusinessEntry>& entries)
{
    QSet<QString> ids;
    for (const FavouriteBusinessEntry& entry : entries)
        if (!entry.id.isEmpty())
            ids.insert(entry.id);
    return ids;
}

} // namespace storefront_buyer
