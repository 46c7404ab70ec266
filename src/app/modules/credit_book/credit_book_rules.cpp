/*
 * Holds the credit book's rules as free functions without stored state: which records are asked
 * for, how a reply becomes rows and totals, which orders belong to a summary, and which amounts
 * may be settled. For a list page the controller calls totalRecordsFromMeta, recordsForInvoiceTab,
 * filterRowsForBalanceTab and sumRemainingAmount in turn. For linked orders, summaryOrdersQuery
 * shapes the request and summaryOrdersOfReply reads the answer. An empty optional means "cannot be
 * asked" or "cannot be read", which callers keep apart from an empty result.
 */
#include "app/modules/credit_book/credit_book_rules.h"

#include "app/base/date_pattern.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "app/core/utils/app_utils.h"
#include "data/remote/v1/credit_book/credit_book_api.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

namespace credit_book {

namespace {

// A missing key and a value that is no array both give null, which appendRows takes as no rows.
const boost::json::array* listOf(const jsonio::Object& snapshot, std::string_view key)
{
    const auto it = snapshot.find(key);
    return it != snapshot.end() && it->value().is_array() ? &it->value().as_array() : nullptr;
}

void appendRows(const boost::json::array* list, std::vector<CustomerOrders>& out)
{
    if (!list)
        return;
    for (const boost::json::value& v : *list) {
        jsonio::ReadStatus status;
        // An entry that is no object still adds a row, read from an empty map, so one row comes
        // out for each entry. The read status is not consulted here.
        out.push_back(v.is_object() ? CustomerOrders::fromMap(v.as_object(), status)
                                    : CustomerOrders::fromMap(jsonio::Object{}, status));
    }
}

constexpr int64_t kMostAmount = 112233445555;

} // namespace

QString balanceStateFromSelectedType(const QString& type)
{
    // Any type other than kZeroPayment, an unknown one included, asks for the pending balances.
    return type == kZeroPayment ? QStringLiteral("zero") : QStringLiteral("pending");
}

// Fills in at most one side: a receiver for a user session, a business for a business session. Any
// other session, or a business session without a default business, leaves the context as it was
// made, and listQuery gives no query for an empty context.
ListContext resolveListContext(const QString& status, const QString& sessionState, const QString& defaultBusinessId,
                               const QString& signedInUserId)
{
    ListContext context;
    if (sessionState == QLatin1String("user")) {
        if (status != kAllReceiving)
            context.receiverId = signedInUserId;
    } else if (sessionState == QLatin1String("business") && !defaultBusinessId.isEmpty()) {
        context.businessId = defaultBusinessId;
        context.isAllRecords = status == kAllRecord;
    }
    return context;
}

std::optional<QUrlQuery> listQuery(const ListContext& context, const QString& balanceState, int pageSize, int page,
                                   const QString& search)
{
    if (context.isEmpty())
        return std::nullopt;
    return CreditBookApi::listQuery(balanceState, context.businessId, pageSize, page, context.receiverId, search.trimmed());
}

// Writes each row's direction into tempStatus and nets the two sides. Receivables of 500 and 200
// against a payable of 300 give 400, receivable. Equal sides give 0 and count as not receivable.
AllRecordSummary computeAllRecordSummary(std::vector<CustomerOrders>& rows)
{
    int64_t receivable = 0;
    int64_t payable = 0;
    for (CustomerOrders& r : rows) {
        r.tempStatus = AppUtils::getInvoiceHistoryStatus(r);
        if (r.tempStatus == kAllReceiving)
            receivable += r.remainingAmount;
        else if (r.tempStatus == kAllPayment)
            payable += r.remainingAmount;
    }
    AllRecordSummary summary;
    summary.isReceivable = payable < receivable;
    summary.netAmount = summary.isReceivable ? receivable - payable : payable - receivable;
    return summary;
}

std::vector<CustomerOrders> recordsForInvoiceTab(const QString& status, const jsonio::JsonMap& snapshot)
{
    std::vector<CustomerOrders> rows;
    const jsonio::Object& n = snapshot.get();
    // The two tests exclude one side each, so a status that is neither receiving nor payment gets
    // both lists, receiving first.
    if (status != kAllPayment)
        appendRows(listOf(n, "ReceivingOrders"), rows);
    if (status != kAllReceiving)
        appendRows(listOf(n, "PaymentOrders"), rows);
    return rows;
}

std::vector<CustomerOrders> filterRowsForBalanceTab(std::vector<CustomerOrders> rows, const QString& type)
{
    const bool settled = type == kZeroPayment;
    // A balance of exactly 0 or below counts as settled, so each row belongs to one of the two
    // tabs and never to both.
    std::erase_if(rows, [settled](const CustomerOrders& r) { return settled ? r.remainingAmount > 0 : r.remainingAmount <= 0; });
    return rows;
}

// Tells a missing total from an unreadable one: no meta, no pagination block or a null total gives
// 0, while a total such as the string "12" gives nothing, which the controller reports as a failed
// load.
std::optional<int> totalRecordsFromMeta(const QString& status, bool allRecords, const jsonio::JsonMap& snapshot)
{
    const jsonio::Object& n = snapshot.get();
    const auto meta = n.find("meta");
    if (meta == n.end() || !meta->value().is_object())
        return 0;
    const char* key = allRecords || status == kAllReceiving ? "receivingPagination" : "paymentPagination";
    const auto paging = meta->value().as_object().find(key);
    if (paging == meta->value().as_object().end() || !paging->value().is_object())
        return 0;
    const auto total = paging->value().as_object().find("total");
    if (total == paging->value().as_object().end() || total->value().is_null())
        return 0;
    if (total->value().is_int64())
        return int(total->value().as_int64());
    if (total->value().is_uint64())
        return int(total->value().as_uint64());
    if (total->value().is_double())
        return int(total->value().as_double());
    return std::nullopt;
}

int64_t sumRemainingAmount(const std::vector<CustomerOrders>& rows)
{
    int64_t sum = 0;
    for (const CustomerOrders& r : rows)
        sum += r.remainingAmount;
    return sum;
}

std::vector<Order> partialOrdersOf(const QString& summaryId, const std::vector<Order>& orders)
{
    std::vector<Order> kept;
    // Without this, an empty id would match the orders that have no parent.
    if (summaryId.isEmpty())
        return kept;
    for (const Order& o : orders)
        if (o.parentId == summaryId && o.paymentType == QLatin1String("PARTIAL"))
            kept.push_back(o);
    // Puts the greatest createdDate first; orders with equal dates keep the order they came in.
    std::stable_sort(kept.begin(), kept.end(), [](const Order& a, const Order& b) { return a.createdDate > b.createdDate; });
    return kept;
}

// A business session asks by its own business id. Other sessions ask by the summary's sender, or
// by its receiver when the sender has no id. With no id to ask by there is no query, so orders are
// never requested without an owner.
std::optional<jsonio::JsonMap> summaryOrdersQuery(const CustomerOrders& summary, const QString& sessionState,
                                                  const QString& defaultBusinessId)
{
    if (summary.id.isEmpty())
        return std::nullopt;
    jsonio::Object query;
    if (sessionState == QLatin1String("business")) {
        const QString businessId = defaultBusinessId.trimmed();
        if (businessId.isEmpty())
            return std::nullopt;
        query["businessId"] = jsonio::str(businessId);
    } else {
        const QString senderId = !summary.senderInfo.id.isEmpty() ? summary.senderInfo.id : summary.receiverInfo.id;
        if (senderId.isEmpty())
            return std::nullopt;
        query["senderId"] = jsonio::str(senderId);
    }
    query["view"] = jsonio::str(QStringLiteral("summary"));
    return jsonio::JsonMap(std::move(query));
}

// A missing or null "Orders" is an empty list. Any other value that is no array, or a single order
// that cannot be read, rejects the whole reply, so a shortened list is never passed off as
// complete.
std::optional<std::vector<Order>> summaryOrdersOfReply(const QString& summaryId, const jsonio::Object& data)
{
    const auto it = data.find("Orders");
    if (it == data.end() || it->value().is_null())
        return std::vector<Order>{};
    if (!it->value().is_array())
        return std::nullopt;
    std::vector<Order> orders;
    for (const boost::json::value& v : it->value().as_array()) {
        if (!v.is_object())
            return std::nullopt;
        jsonio::ReadStatus status;
        Order o = Order::fromMap(v.as_object(), status);
        if (!status.ok())
            return std::nullopt;
        orders.push_back(std::move(o));
    }
    return partialOrdersOf(summaryId, orders);
}

typed::AmountRule settlementAmountRule()
{
    typed::AmountRule rule;
    // The upper limit sits in the rule, so the input field and parseSettlementAmountInput both
    // apply it.
    rule.most = kMostAmount;
    // One wording for every amount that cannot be recorded as typed, as the supplier payment says it.
    rule.message = QStringLiteral("Enter a valid payment amount.");
    return rule;
}

std::optional<int64_t> parseSettlementAmountInput(const QString& typed)
{
    return typed::readAmount(typed, settlementAmountRule()).value;
}

// An empty text means the amount is accepted. With 500 remaining, 0 and 501 are refused, while 500
// passes and settles the balance in full.
QString settlementRefusal(int64_t amount, int64_t remaining)
{
    if (amount <= 0)
        return QStringLiteral("Amount cannot be zero");
    if (amount > remaining)
        return QStringLiteral("Invalid settlement amount");
    return {};
}

// Only ASCII letters, digits, spaces, underscores and hyphens of the name survive. "Corner & Co."
// loses "&" and ".", and the two spaces left in the middle become one underscore: "Corner_Co".
QString statementFileName(const QString& customerName, const QDateTime& localNow)
{
    static const QRegularExpression unsafe(QStringLiteral("[^a-zA-Z0-9 _-]"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString part = customerName.trimmed();
    part.remove(unsafe);
    // Trimmed a second time because removing characters can leave spaces at the ends, which would
    // turn into underscores.
    part = part.trimmed();
    part.replace(blanks, QStringLiteral("_"));
    // A name written wholly in another script has nothing left at this point, so a fixed word
    // takes its place.
    if (part.isEmpty())
        part = QStringLiteral("customer");
    const QString when = date_pattern::qt(localNow, QStringLiteral("yyyy_MM_dd_")) + QString::number(localNow.time().hour())
        + QString::number(localNow.time().minute());
    return QStringLiteral("credit_book_") + part + QStringLiteral("_") + when;
}

} // namespace credit_book
