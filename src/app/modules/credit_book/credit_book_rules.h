// The credit book's rules that belong to no one screen: which balance state a filter means, how a
// page of the reply becomes the rows of the receiving list, what the summary card adds up, which
// orders make up one credit summary, how a typed settlement amount is read and checked, and the
// statement's file name. Every function is of its arguments alone.
#pragma once

#include "app/base/json/json_map.h"
#include "app/base/typed_value.h"
#include "app/models/customer_orders.h"
#include "app/models/order.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>
#include <vector>

namespace credit_book {

inline const QString kDuePayment = QStringLiteral("DUE_PAYMENT");
inline const QString kZeroPayment = QStringLiteral("ZERO_PAYMENT");
inline const QString kAllReceiving = QStringLiteral("ALL_RECEIVING");
inline const QString kAllPayment = QStringLiteral("ALL_PAYMENT");

// "zero" for ZERO_PAYMENT, "pending" for anything else.
QString balanceStateFromSelectedType(const QString& type);

// The rows of the receiving list of a snapshot (or the paying one, or both for any other status),
// each decoded as a summary; an element that is not a map decodes as an empty summary.
std::vector<CustomerOrders> recordsForInvoiceTab(const QString& status, const jsonio::JsonMap& snapshot);
// ZERO_PAYMENT keeps the settled rows (remaining 0 or less), anything else the open ones.
std::vector<CustomerOrders> filterRowsForBalanceTab(std::vector<CustomerOrders> rows, const QString& type);
// The pager's total of the receiving list (or the paying one); a missing total is 0 and one that
// is not a number is nothing (a malformed reply).
std::optional<int> totalRecordsFromMeta(const QString& status, const jsonio::JsonMap& snapshot);
int64_t sumRemainingAmount(const std::vector<CustomerOrders>& rows);

// The part-paid orders of summary `id` in a reply of orders, newest first.
std::vector<Order> partialOrdersOf(const QString& summaryId, const std::vector<Order>& orders);

// The order query that reads a summary's orders in the summary view: under a business profile
// its "businessId" (the default business's, trimmed), otherwise the summary's seller as
// "senderId" (its receiver when the seller is blank). Nothing when the summary has no id or the
// query would name no one: its orders are then none, and nothing is asked.
std::optional<jsonio::JsonMap> summaryOrdersQuery(const CustomerOrders& summary, const QString& sessionState,
                                                  const QString& defaultBusinessId);
// The summary's part-paid orders in the data of that query's reply, newest first: none when the
// data has no "Orders"; nothing when an element of it cannot be read as an order.
std::optional<std::vector<Order>> summaryOrdersOfReply(const QString& summaryId, const jsonio::Object& data);

// A settlement as typed: whole rupees up to 112233445555, no sign and no fraction ("12.50" is
// refused with "Enter a valid payment amount.", never kept as 1250); group commas as amounts are
// shown ("1,250").
typed::AmountRule settlementAmountRule();
// The typed amount read by that rule: nothing for an empty text or one it refuses.
std::optional<int64_t> parseSettlementAmountInput(const QString& typed);
// Why an amount cannot be recorded against `remaining`, or empty when it can (equal is allowed).
QString settlementRefusal(int64_t amount, int64_t remaining);

// The statement's file name without extension: "credit_book_", the customer's name reduced to
// ASCII letters, digits, blanks, "_" and "-" with runs of blanks as one "_" ("customer" when
// nothing is left), "_" and the local time as yyyy_MM_dd_Hm.
QString statementFileName(const QString& customerName, const QDateTime& localNow);

} // namespace credit_book
