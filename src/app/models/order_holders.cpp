/*
 * Gives access to the storefront's single order in progress and moves placed orders between their
 * status lists. The holder is created on first use and replaced as a whole by a reset, so code
 * should fetch it anew instead of keeping a reference. Dropping a voucher changes the held order
 * together with the cart lines it touched. Moving an order relies on one shared test of whether
 * two records are the same order.
 */
#include "app/models/order_holders.h"

namespace {
// A static inside a function is built at the first call, so the slot is ready however early it is
// asked for. Returning a reference lets reset replace the content.
std::unique_ptr<OnlineOrderUtil>& instanceSlot()
{
    static std::unique_ptr<OnlineOrderUtil> holder;
    return holder;
}
} // namespace

OnlineOrderUtil& OnlineOrderUtil::getInstance()
{
    auto& slot = instanceSlot();
    if (!slot)
        slot.reset(new OnlineOrderUtil());
    return *slot;
}

OnlineOrderUtil& OnlineOrderUtil::reset()
{
    // The new holder is built before the old one is destroyed. References to the old holder, or to
    // anything inside it, are invalid afterwards.
    instanceSlot().reset(new OnlineOrderUtil());
    return *instanceSlot();
}

void OnlineOrderUtil::removeVoucherIfCartModified()
{
    // Other kinds of discount stay as they are, and nothing is announced for them.
    if (orderInProgress.value().order.cart.discountType != QLatin1String("PROMO_CODE"))
        return;
    // Changes the held order in place and announces it once, after the cart lines.
    orderInProgress.update([this](OrderBox& box) {
        Cart& cart = box.order.cart;
        cart.discountType = QStringLiteral("NONE");
        cart.discount = 0;
        cart.percentageDiscount = Decimal();
        cart.promoCode = PromoCode::none();
        // The lines are reached through shared pointers, so the products and deals themselves
        // change although the list is only read. Null pointers are skipped.
        for (const auto& [key, item] : onlineCartItems.value().items) {
            if (const auto* deal = std::get_if<std::shared_ptr<Deal>>(&item); deal && *deal) {
                (*deal)->inventoryState.clear();
            } else if (const auto* product = std::get_if<std::shared_ptr<Product>>(&item); product && *product) {
                (*product)->inventoryState.clear();
                (*product)->discountAppliedUsingPromo.set(false);
            }
        }
    });
}

namespace {
bool sameOrder(const Order& a, const Order& b)
{
    // Orders not yet saved have no id: an empty id matches only the order itself.
    if (&a == &b || (!a.id.isEmpty() && a.id == b.id))
        return true;
    // The number -1 means none, so without the range checks all unnumbered orders would match each
    // other.
    return a.serialNo >= 0 && b.serialNo >= 0 && a.serialNo == b.serialNo;
}
} // namespace

void OnlineOfflineOrdersAfterPlacedUtil::moveOrderToStatus(const OrderPtr& order, const QString& fromStatus,
                                                           const QString& toStatus)
{
    // Without this return, a move to the same status would take the order out and put it back at
    // the end of its list.
    if (fromStatus == toStatus || !order)
        return;
    auto& map = order->orderType == QLatin1String("ONLINE") ? onlineOrderMaps : offlineOrderMap;
    // Using find avoids creating an empty list for an unknown status. An order missing from the
    // old list is still added to the new one.
    if (auto it = map.find(fromStatus); it != map.end()) {
        auto& list = it->second;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const OrderPtr& o) { return o && sameOrder(*o, *order); }),
                   list.end());
    }
    auto& target = map[toStatus];
    // An equal order already in the target stays, and its pointer is not replaced by the one
    // passed in.
    const bool present = std::any_of(target.begin(), target.end(), [&](const OrderPtr& o) { return o && sameOrder(*o, *order); });
    if (!present)
        target.push_back(order);
}

QString OnlineOfflineOrdersAfterPlacedUtil::toString() const
{
    auto mapText = [](const std::map<QString, std::vector<OrderPtr>>& m) {
        QStringList parts;
        for (const auto& [key, list] : m) {
            QStringList ids;
            for (const auto& o : list)
                ids.append(o ? o->id : QString());
            parts.append(key + QStringLiteral(": [") + ids.join(QStringLiteral(", ")) + QLatin1Char(']'));
        }
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    };
    return QStringLiteral("OnlineOfflineOrdersAfterPlacedUtil{onlineOrderMaps: ") + mapText(onlineOrderMaps)
        + QStringLiteral(", offlineOrderMap: ") + mapText(offlineOrderMap) + QStringLiteral(",orderListIndex: ")
        + QString::number(orderListIndex) + QLatin1Char('}');
}
