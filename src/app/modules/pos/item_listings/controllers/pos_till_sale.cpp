/*
 * Tells whether the shared sale has anything in its cart, and stores a copy of that sale as a held
 * order. Holding works on a copy throughout: it rejects promo codes, obtains a serial number,
 * settles the hold id and then sends the copy to the store. The sale in progress is neither
 * changed nor cleared, and the result is true only once the store reports no error.
 */
#include "app/modules/pos/item_listings/controllers/pos_till_sale.h"

#include "app/core/utils/app_utils.h"
#include "app/core/utils/pos_hold_order_number_util.h"
#include "app/models/offline_order_util.h"
#include "app/modules/pos/item_listings/controllers/pos_screen_ports.h"
#include "framework/feedback.h"
#include "framework/log.h"

PosTillSale::PosTillSale(std::shared_ptr<OfflineOrderUtilTest> sale, std::shared_ptr<PosHeldOrdersStore> holds)
    : m_sale(std::move(sale)),
      m_holds(std::move(holds))
{}

bool PosTillSale::cartHoldsAnything(const Cart& cart)
{
    return cart.totalItemInCart > 0 || !cart.productsList.empty() || !cart.dealsList.empty();
}

bool PosTillSale::hasSaleInProgress() const
{
    return m_sale && cartHoldsAnything(m_sale->currentOrder.value().cart);
}

QCoro::Task<bool> PosTillSale::holdCopyOfSaleInProgress()
{
    static const QString failed = QStringLiteral("Error saving hold order. Please try again.");
    if (!m_sale || !m_holds)
        co_return false;
    const Order& current = m_sale->currentOrder.value();
    Order copy = current.clone().value_or(current);
    // Checked before a number is allocated, so a refused sale does not ask for one.
    if (copy.cart.discountType == QLatin1String("PROMO_CODE") && !copy.cart.promoCode.code.isEmpty()) {
        fw::toastError(
            QStringLiteral("You can not hold this order, as it contains promo code. Change your discount and then proceed."));
        co_return false;
    }
    auto allocating = PosHoldOrderNumberUtil::ensureAllocated(copy);
    const std::optional<int64_t> number = co_await std::move(allocating);
    if (!number) {
        fw::toastError(failed);
        co_return false;
    }
    copy.serialNo = *number;
    // A sale resumed from a hold keeps its hold id, so holding it again replaces that record.
    if (copy.holdId.trimmed().isEmpty())
        copy.holdId = AppUtils::newLocalTempKey();
    // Read out before the copy is moved into the upsert call.
    const QString holdId = copy.holdId.trimmed();
    auto storing = m_holds->upsert(holdId, std::move(copy));
    const std::optional<QString> failure = co_await std::move(storing);
    if (failure) {
        qCWarning(lcBusiness) << "Error saving hold order: " << *failure;
        // Any returned text means failure, even a blank one, which is shown as the general
        // message.
        fw::toastError(failure->trimmed().isEmpty() ? failed : *failure);
        co_return false;
    }
    fw::toastSuccess(QStringLiteral("Current order added to hold successfully."));
    co_return true;
}
