// The discount lines an order summary prints (the manual discount or promo first, loyalty
// second), and the points one placed order earned and used, counted from the customer's loyalty
// transactions.
#pragma once

#include <QtCore/QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

struct Cart;

struct OrderDiscountLine {
    const QString label;
    const QString value;
    friend bool operator==(const OrderDiscountLine&, const OrderDiscountLine&) = default;
};

struct OrderLoyaltyPointsSummary {
    const int64_t earnedPoints = 0;
    const int64_t redeemedPoints = 0;
    friend bool operator==(const OrderLoyaltyPointsSummary&, const OrderLoyaltyPointsSummary&) = default;
};

struct LoyaltyTransactionRecord {
    QString orderId;
    QString type; // "earned", "redeemed", …
    int64_t points = 0;
};

struct LoyaltyTransactionPage {
    std::vector<LoyaltyTransactionRecord> items;
    bool hasNext = false;
};

// One page of a customer's loyalty transactions; nothing when the page could not be read.
class LoyaltyTransactionSource {
public:
    virtual ~LoyaltyTransactionSource() = default;
    virtual QCoro::Task<std::optional<LoyaltyTransactionPage>> listCustomerTransactions(QString businessId, QString customerId,
                                                                                        int pageSize, int page) = 0;
};

class OrderDiscountBreakdown {
public:
    static constexpr int kPageSize = 50;
    static constexpr int kMaxPages = 5;

    static std::vector<OrderDiscountLine> linesFor(const Cart& cart);
    // Reads at most five pages, one after another; a failed or empty page ends the scan with the
    // points summed so far. Blank ids give (0, 0) without a request.
    static QCoro::Task<OrderLoyaltyPointsSummary> fetchLoyaltyPointsForOrder(LoyaltyTransactionSource& source, QString businessId,
                                                                             QString customerId, QString orderId);
};
