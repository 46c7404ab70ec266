/*
 * Implements the split bill port by forwarding each call to a static entry point of one of the two
 * sheets, so code that knows only the port can open them. It keeps no state and adds no checks,
 * and the sheet's task goes straight back to the caller.
 */
#include "app/modules/pos/shared/widgets/pos_split_bill_sheets_on_screen.h"

#include "app/modules/pos/shared/widgets/pos_split_bill_pay_sheet.h"
#include "app/modules/pos/shared/widgets/pos_split_bill_sheet.h"

#include <qcoro/qcorotask.h>

QCoro::Task<std::optional<PosSplitBillConfigResult>>
PosSplitBillSheetsOnScreen::configureForCheckout(std::vector<jsonio::JsonMap> lines, int64_t startingGuests, Decimal orderTotal)
{
    return PosSplitBillSheet::showCheckoutConfig(std::move(lines), startingGuests, orderTotal);
}

QCoro::Task<bool> PosSplitBillSheetsOnScreen::configureExisting(QString businessId, std::vector<jsonio::JsonMap> lines,
                                                                int64_t startingGuests, QString orderId, Decimal orderTotal)
{
    return PosSplitBillSheet::showConfigureExisting(std::move(businessId), std::move(lines), startingGuests, std::move(orderId),
                                                    orderTotal);
}

// The payment method is passed on explicitly, so the default of PosSplitBillPaySheet::show does
// not apply here.
QCoro::Task<bool> PosSplitBillSheetsOnScreen::collectPayments(QString businessId, QString orderId, QString paymentMethod)
{
    return PosSplitBillPaySheet::show(std::move(businessId), std::move(orderId), std::move(paymentMethod));
}
