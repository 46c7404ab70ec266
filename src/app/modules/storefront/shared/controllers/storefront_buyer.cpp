#include "app/modules/storefront/shared/controllers/storefront_buyer.h"

#include "app/core/session/session.h"
#include "app/models/order_holders.h"
#include "data/remote/v1/customers/customer_areas_api.h"

namespace storefront_buyer {

bool takeSignedInUser()
{
    const User user = Session::getLoggedInUser();
    if (user.id.isEmpty())
        return false;
    OnlineOrderUtil::getInstance().orderInProgress.update([&user](OnlineOrderUtil::OrderBox& box) {
        box.order.receiverInfo = ReceiverInfo{user.id, user.name, user.phoneNo, user.imageUrl};
        box.order.billingAddress = BillingAddress{user.name, user.name, user.address};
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
