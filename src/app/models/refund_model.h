// The refund record of an order as the back end keeps it: what kind of refund, the lines taken
// back, replaced and added, the amounts, the customer's payment and who processed it. Amounts may
// carry a fraction.
#pragma once

#include "app/base/decimal.h"
#include "app/base/json/json_fwd.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>
#include <vector>

struct RefundRecordLine {
    QString productId;
    QString variantKey;
    QString name;
    Decimal qty;
    Decimal unitPrice;
    Decimal lineTotal;
    QString disposition = QStringLiteral("inventory"); // refund and replacement lines only

    // The name, with the variant added when it says more than the name; the variant alone
    // without a name; the product id when both are blank.
    QString displayLabel() const;
};

struct RefundModel {
    QString id;
    QString orderId;
    QString orderNo;
    QString type = QStringLiteral("full");
    std::vector<RefundRecordLine> refundLines;
    std::vector<RefundRecordLine> replacementLines;
    std::vector<RefundRecordLine> addOnLines;
    Decimal refundAmount;
    Decimal addOnAmount;
    Decimal netRefund;
    Decimal customerPaymentDue;
    QString paymentMethod;                                  // of the customer's payment
    QString paymentStatus = QStringLiteral("not_required"); // of the customer's payment
    QString reason;
    QString notes;
    QString processedById;
    QString processedByName;
    QString processedByRole;
    std::optional<QDateTime> refundedAt;
    std::optional<QDateTime> createdDate;

    // Lenient: a missing or unreadable value takes its default.
    static RefundModel fromMap(const jsonio::Object& map);
};
