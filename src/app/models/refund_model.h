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

// One stock item a refunded line was made of, as the back end names it in the line's meta.
struct RefundSkuBreakdown {
    QString productId;
    QString label;
    Decimal qty;
};

struct RefundRecordLine {
    QString productId;
    QString variantKey;
    QString name;
    Decimal qty;
    Decimal unitPrice;
    Decimal lineTotal;
    QString disposition = QStringLiteral("inventory"); // refund and replacement lines only
    Decimal inventoryQty;                              // refund lines: the part back to stock
    Decimal wasteQty;                                  // refund lines: the part written off
    std::vector<RefundSkuBreakdown> inventorySkuLines; // from the line's meta "inventorySkuLines"

    // Shown with its stock items beneath it: two or more, or one that is not the line's own product.
    bool hasNestedInventorySkus() const;

    // The name, with the variant added when it says more than the name; the variant alone
    // without a name; the product id when both are blank.
    QString displayLabel() const;
};

struct RefundModel {
    QString id;
    QString orderId;
    qint64 orderNo = 0; // a number's fraction is dropped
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
    Decimal paymentAmount;
    QString paymentTxnRef;
    std::optional<QDateTime> paymentPaidAt;
    QString reason;
    QString notes;
    QString processedById;
    QString processedByName;
    QString processedByRole;
    std::optional<QDateTime> refundedAt;
    std::optional<QDateTime> createdDate;

    // More to show than one plain line: two refund lines, a replacement, an add-on, or a refund
    // line with its stock items nested beneath it.
    bool hasExpandableLines() const;

    // Lenient: a missing or unreadable value takes its default.
    static RefundModel fromMap(const jsonio::Object& map);

    // The order number is the one value a record cannot do without reading right: one sent as
    // anything but a number (digits in a text included) makes the record unreadable.
    static bool hasReadableOrderNo(const jsonio::Object& map);
};
