// One customer's credit statement as a PDF: the business, the customer with the credit opened
// and what is still owed, every settlement (newest first) and the part-paid orders of the credit.
// Drawn with the program's print layout, flowing over as many A4 sheets as it needs, each with
// its page footer.
#pragma once

#include "app/core/printing/print_layout.h"
#include "app/models/business.h"
#include "app/models/customer_orders.h"
#include "app/models/order.h"

#include <QtCore/QDateTime>

#include <vector>

namespace credit_book {

printing::Document statementDocument(const Business& business, const std::vector<Order>& linkedOrders,
                                     const CustomerOrders& record, const QDateTime& generatedAt);

} // namespace credit_book
