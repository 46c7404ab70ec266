// The refund of an order inside the staff order detail: its kind, why, when and by whom, the
// lines taken back, replaced and added, and the amounts. The refund record is preferred; the
// refund summary that travels on the order stands in for type, amounts and payment method.
#pragma once

#include "app/models/order.h"
#include "app/models/refund_model.h"

#include <QtCore/QString>
#include <QtGui/QColor>

#include <optional>
#include <vector>

class QWidget;

struct RefundSectionRow {
    QString label;
    QString value;
    bool emphasize = false;
    friend bool operator==(const RefundSectionRow&, const RefundSectionRow&) = default;
};

struct RefundSectionLine {
    QString chip;
    QColor chipColor;
    QString label;
    QString amount;   // "Rs. 12.50"
    QString quantity; // "2", "1.5"
};

struct RefundSectionGroup {
    QString chip;
    std::vector<RefundSectionLine> lines;
};

// What the section shows, worked out apart from any widget.
struct RefundSection {
    bool shown = false;
    std::vector<RefundSectionRow> headRows;   // type, reason, notes, refunded time
    std::vector<RefundSectionGroup> groups;   // refunded, replacement, add-on lines
    std::vector<RefundSectionRow> amountRows; // each only above 0
    std::optional<RefundSectionRow> processedBy;
};

struct OrderRefundSummaryWidgets {
    static QString labelForRefundType(const QString& type);
    // "Rs. " and two decimals.
    static QString amountText(Decimal amount);
    static RefundSection resolve(const Order& order, const std::optional<RefundModel>& record);
    // The section's card, or null when there is nothing to show.
    static QWidget* section(const Order& order, const std::optional<RefundModel>& record, bool forWebRightPanel, QWidget* parent);
};
