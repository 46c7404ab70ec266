// A refund in full, read-only: when and why, the customer and who processed it, the money, the
// customer's payment for add-ons, and in two tabs the refund's own lines and the lines of the
// refunded order as placed, which the pop-up reads from the back end when it opens.
#pragma once

#include "app/base/decimal.h"
#include "app/models/pos_order.h"
#include "app/models/refund_model.h"

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

class RefundReportSource;

namespace refund_detail {

// "#000123", or "Order" without a number.
QString orderLabel(const RefundModel& refund);
// When it was refunded (else created) on the business's clock, "yyyy-MM-dd hh:mm a"; "—" for neither.
QString whenText(const RefundModel& refund);
QString reasonText(const RefundModel& refund);
// "Sara (cashier)", "Sara", or "—".
QString processedByText(const RefundModel& refund);
// The order's customer, "Walkin Customer" when it names none; "—" while no order is read.
QString customerName(const std::optional<PosOrder>& order);
// Money as the pop-up shows it: "Rs. " and the shortest text of the number, with a fraction
// always ("Rs. 1250.0", "Rs. 12.5"), without group commas.
QString amountText(Decimal amount);
// 2 for 2.0, 1.50 for 1.5.
QString qtyText(Decimal qty);
// "1 line", "2 lines".
QString countText(size_t count, const QString& one);
// The payment box is left out when nothing was paid, due or added, and no method or status says otherwise.
bool showsPayment(const RefundModel& refund);
// What the customer paid: the payment's amount, else what was due.
Decimal customerPaid(const RefundModel& refund);
Decimal refundQtyTotal(const RefundModel& refund);
QString dispositionLabel(const QString& disposition);

struct OrderLineRow {
    QString label;
    Decimal qty;
    Decimal unitPrice;
    Decimal amount;
};
std::vector<OrderLineRow> orderLines(const PosOrder& order);
// "2 items · Rs. 1508" with the total as it came.
QString orderHeading(const PosOrder& order);

// Opens the pop-up over the current page; the refunded order is read through `source`.
void open(const RefundModel& refund, std::shared_ptr<RefundReportSource> source);

} // namespace refund_detail
