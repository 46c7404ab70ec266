// The point-of-sale order as the server returns it, and the parts of a placed sale as the
// register sends them. Money is in whole currency units.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/base/json/json_map.h"

#include <QtCore/QString>

#include <cstdint>
#include <vector>

struct PosOrder {
    QString id;
    QString businessId;
    int64_t orderNo = 0;
    QString status;        // the order's status on the server
    QString workflowState; // the app's own order status ("POS_ACCEPTED")
    std::vector<jsonio::JsonMap> lines;
    jsonio::JsonMap totals;
    jsonio::JsonMap payment;
    jsonio::JsonMap customer;
    jsonio::JsonMap source;
    QString notes;
    QString placedAt;    // as sent, not parsed
    QString createdDate; // as sent, not parsed
    jsonio::JsonMap raw; // the whole object, for any further key ("channel", "idempotencyKey", …)

    bool isEmpty() const { return id.isEmpty() && raw.empty(); }
    // The order's total ("totals.total"); 0 when the answer has none.
    int64_t total() const;

    static PosOrder empty() { return {}; }
    // Texts read any value's text form (absent or null: empty); never fails.
    static PosOrder fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
};

struct PosOrderLine {
    QString productId; // written trimmed
    QString variantKey;
    QString name;
    QString code;
    int64_t qty = 0;
    int64_t sellingPrice = 0;
    int64_t originalPrice = 0;
    int64_t taxAmount = 0;
    int64_t discountAmount = 0;
    int64_t lineTotal = 0;
    QString unitCode;
    jsonio::JsonMap meta;

    jsonio::Object toMap() const;
};

struct PosPayment {
    QString method;
    QString status; // "pending", "paid" or "partial"
    QString txnRef;
    jsonio::Object toMap() const;
};

struct PosCustomerStub {
    QString id;
    QString name;
    QString phone;
    jsonio::Object toMap() const;
};

struct PosOrderSource {
    QString device;
    QString terminalId;
    QString cashierId;
    QString appVersion;
    jsonio::Object toMap() const;
};

struct PosOrderTotals {
    int64_t items = 0;
    int64_t discount = 0;
    int64_t loyaltyDiscount = 0; // written only when above 0
    int64_t tax = 0;
    int64_t serviceCharge = 0;
    int64_t total = 0;
    int64_t paid = 0;
    int64_t change = 0;
    jsonio::Object toMap() const;
};
