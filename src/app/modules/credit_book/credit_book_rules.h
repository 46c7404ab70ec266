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
#include <QtCore/QUrlQuery>

#include <optional>
#include <vector>

namespace credit_book {

inline const QString kDuePayment = QStringLiteral("DUE_PAYMENT");
inline const QString kZeroPayment = QStringLiteral("ZERO_PAYMENT");
inline const QString kAllReceiving = QStringLiteral("ALL_RECEIVING");
inline const QString kAllPayment = QStringLiteral("ALL_PAYMENT");
inline const QString kAllRecord = QStringLiteral("ALL_RECORD");

// Whom a list request is about: a business's book, or what is owed by one customer. With both ids
// empty it is about nobody, and nothing is asked of the back end.
struct ListContext {
    QString businessId;
    QString receiverId;
    bool isAllRecords = false;

    bool isEmpty() const { return businessId.isEmpty() && receiverId.isEmpty(); }
    bool operator==(const ListContext&) const = default;
};

// What a tab lists: under a business profile the default business's book (the all-records tab
// asks for both directions at once); under a customer profile what the signed-in user owes, and
// nothing on the receiving tab, since a customer receives nothing. Ids are taken as given.
ListContext resolveListContext(const QString& status, const QString& sessionState, const QString& defaultBusinessId,
                               const QString& signedInUserId);
// The query of one page of the list in that context, the search trimmed; nothing for the empty
// context, so no request goes out.
std::optional<QUrlQuery> listQuery(const ListContext& context, const QString& balanceState, int pageSize, int page,
                                   const QString& search);

// The all-records tab's net figure: what is still to be received against what is still to be
// paid, in minor units. Equal totals read as nothing to be paid.
struct AllRecordSummary {
    int64_t netAmount = 0;
    bool isReceivable = false;
};
// Tags each row with its direction as the session sees it (empty when the row is neither the
// business's sale nor owed by the profile) and nets the remaining amounts of the two directions.
AllRecordSummary computeAllRecordSummary(std::vector<CustomerOrders>& rows);

// "zero" for ZERO_PAYMENT, "pending" for anything else.
QString balanceStateFromSelectedType(const QString& type);

// The rows of the receiving list of a snapshot (or the paying one, or both for any other status),
// each decoded as a summary; an element that is not a map decodes as an empty summary.
std::vector<CustomerOrders> recordsForInvoiceTab(const QString& status, const jsonio::JsonMap& snapshot);
// ZERO_PAYMENT keeps the settled rows (remaining 0 or less), anything else the open ones.
std::vector<CustomerOrders> filterRowsForBalanceTab(std::vector<CustomerOrders> rows, const QString& type);
// The pager's total: of the receiving list on the receiving tab and on the all-records one (whose
// pages follow that list), else of the paying list. A missing total is 0 and one that is not a
// number is nothing (a malformed reply).
std::optional<int> totalRecordsFromMeta(const QString& status, bool allRecords, const jsonio::JsonMap& snapshot);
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
