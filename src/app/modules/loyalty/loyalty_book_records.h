// The loyalty book's records as the back office reads them: one customer's wallet in the search
// of wallets, one customer with the wallet, and one movement of the customer's points. None of
// the readers fails on an odd value: a text is its text form, an integer is read leniently
// (numbers truncated, integer texts parsed) and anything else is the default.
#pragma once

#include "app/base/json/json_fwd.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <cstdint>
#include <optional>

// A wallet's four totals, read the same wherever a reply carries them.
struct LoyaltyWalletTotals {
    int64_t totalEarned = 0, totalRedeemed = 0, totalExpired = 0, available = 0;
    static LoyaltyWalletTotals fromMap(const jsonio::Object& map);
};

struct LoyaltyCustomerWalletRow : LoyaltyWalletTotals {
    QString customerId, name, phoneNo, email;
    static LoyaltyCustomerWalletRow fromMap(const jsonio::Object& map);
};

struct LoyaltyCustomerDetail : LoyaltyWalletTotals {
    QString id, name, phoneNo, email;
    // {"customer": {...}, "wallet": {...}}
    static LoyaltyCustomerDetail fromMap(const jsonio::Object& map);
    // The header's contact line: the non-empty ones of e-mail and phone, joined by "  ·  ".
    QString contactLine() const;
};

struct LoyaltyLedgerEntry {
    QString id, orderId, orderNumber, type, direction;
    int64_t points = 0, balanceAfter = 0;
    std::optional<QDateTime> createdAt;
    static LoyaltyLedgerEntry fromMap(const jsonio::Object& map);
    // "+" before the points for "credit", "-" for "debit", the points alone otherwise.
    QString signedPointsLabel() const;
    // The order number, else the order id, else "—".
    QString orderText() const;
    // The local time as "M/d/yyyy, h:mm:ss AP", or "—".
    QString dateText() const;
};

namespace loyalty_read {
// The lenient integer of a value: integers as they are, other numbers truncated, integer texts
// (decimal or 0x hexadecimal) parsed; `fallback` for anything else.
int64_t integer(const jsonio::Value* value, int64_t fallback = 0);
QString text(const jsonio::Value* value);
} // namespace loyalty_read
