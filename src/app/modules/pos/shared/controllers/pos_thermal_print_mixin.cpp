/*
 * Decides whether the order in progress can be printed and runs one receipt print at a time. The
 * three public print methods share one coroutine and differ only in the station they pass. A run
 * checks the guard and the items, lets the host update the order, checks again along with the
 * permission, and then prints a copy. The button checks build on one another, from items and
 * permission through the running flag to the delivered lock.
 */
#include "app/modules/pos/shared/controllers/pos_thermal_print_mixin.h"

#include "app/base/order_work_status_utils.h"
#include "app/models/order.h"
#include "framework/clock.h"
#include "framework/feedback.h"
#include "framework/log.h"

#include <exception>

PosThermalPrintMixin::PosThermalPrintMixin(PosThermalPrintHost& host, std::shared_ptr<PrintDataUtil> printer)
    : m_host(host),
      m_printer(std::move(printer))
{}

// The flag outlives this object through the copy a running print holds, which tells that run not
// to touch members any more.
PosThermalPrintMixin::~PosThermalPrintMixin()
{
    *m_alive = false;
}

bool PosThermalPrintMixin::posOrderHasPrintableItems() const
{
    // One chosen product or deal is enough; products held outside the cart count as well, before
    // the host has moved them in.
    const Order& order = m_host.posCurrentOrder();
    for (const Product& line : order.cart.productsList)
        if (line.selectedQuantity.value() > 0)
            return true;
    for (const Deal& deal : order.cart.dealsList)
        if (deal.selectedQuantity.value() >= 1)
            return true;
    return m_host.posPrintableItemsExtraCount() > 0;
}

bool PosThermalPrintMixin::canPrintThermalReceipt() const
{
    return posOrderHasPrintableItems() && m_host.hasTaskPermission(kPrintPermission);
}

bool PosThermalPrintMixin::canPrintGuestThermalReceipt() const
{
    // Reading the running flag here disables all three buttons during a print, as the kitchen and
    // packaging checks go through this one.
    return canPrintThermalReceipt() && !isPrintingThermalReceipt.value();
}

bool PosThermalPrintMixin::canPrintKitchenThermalReceipt() const
{
    return canPrintGuestThermalReceipt() && !isPosOrderDeliveredForPrintLock();
}

bool PosThermalPrintMixin::canPrintPackagingThermalReceipt() const
{
    return canPrintKitchenThermalReceipt();
}

bool PosThermalPrintMixin::isPosOrderDeliveredForPrintLock() const
{
    // Normalised first, so the comparison does not depend on how the state was written.
    const QString status = OrderWorkStatusUtils::normalize(m_host.posCurrentOrder().currentState);
    return status == QLatin1String("DELIVERED") || status == QLatin1String("REFUNDED");
}

QCoro::Task<> PosThermalPrintMixin::printGuestThermalReceipt()
{
    return executePosThermalReceiptPrint(ReceiptStation::customer);
}

QCoro::Task<> PosThermalPrintMixin::printKitchenThermalReceipt()
{
    return executePosThermalReceiptPrint(ReceiptStation::kitchen);
}

QCoro::Task<> PosThermalPrintMixin::printPackagingThermalReceipt()
{
    return executePosThermalReceiptPrint(ReceiptStation::packaging);
}

QCoro::Task<> PosThermalPrintMixin::executePosThermalReceiptPrint(ReceiptStation station)
{
    if (isPrintingThermalReceipt.value() || !posOrderHasPrintableItems())
        co_return;
    m_host.preparePosOrderForThermalPrint();
    // Checked again because the host may have changed the cart: what counted before, such as extra
    // products, must now be a printable line.
    if (!posOrderHasPrintableItems())
        co_return;
    if (!m_host.hasTaskPermission(kPrintPermission)) {
        const QString refusal = m_host.taskRefusalText(kPrintPermission);
        fw::toastError(refusal.isEmpty() ? QStringLiteral("Operation not allowed") : refusal);
        co_return;
    }

    // Set before the await, so a second tap during the print ends at the guard above.
    isPrintingThermalReceipt.set(true);
    // The loader and the guard are released on every way out of the run, a throwing builder and
    // a host closed meanwhile included.
    fw::LoaderScope loader;
    // A copy of the pointer, not of the value: the destructor's change stays visible here after
    // the mixin is gone.
    const std::shared_ptr<bool> alive = m_alive;
    struct Release {
        std::shared_ptr<bool> alive;
        fw::Rx<bool>* flag;
        ~Release()
        {
            // The flag is a member of the mixin, so writing to it after destruction would touch
            // freed memory.
            if (*alive)
                flag->set(false);
        }
    } release{alive, &isPrintingThermalReceipt};

    // The print works on its own copy, so neither later cart changes nor the date set below cross
    // between receipt and sale.
    Order order = m_host.posCurrentOrder();
    // A sale not placed yet (nor parked) keeps the moment the till last reset, the previous sale's
    // placing: its bill is stamped with the moment it is printed instead.
    if (order.id.trimmed().isEmpty() && order.holdId.trimmed().isEmpty())
        order.createdDate = fw::Clock::instance().now().toUTC();
    // Holds the printer through the await even if the mixin and its own pointer are destroyed
    // meanwhile.
    const std::shared_ptr<PrintDataUtil> printer = m_printer;
    bool printed = false;
    try {
        auto run = station == ReceiptStation::customer ? printer->generateReceiptForCustomer(std::move(order), false)
            : station == ReceiptStation::kitchen       ? printer->generateReceiptForKitchen(std::move(order), false)
                                                       : printer->generateReceiptForPackaging(std::move(order), false);
        printed = co_await std::move(run);
    } catch (const std::exception& error) {
        qCWarning(lcBusiness) << "receipt print failed:" << error.what();
    } catch (...) {
        qCWarning(lcBusiness) << "receipt print failed";
    }
    // A print that returns false and one that throws end in the same message; printed stays false
    // when an exception skips its assignment.
    if (!printed)
        fw::toastError(kPrintFailed);
}
