// The waste of one order in one save (an order batch), and its lines folded back into the items
// as the order had them: a deal saved as its component lines is one item again.
#pragma once

#include "app/models/waste.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>
#include <vector>

namespace waste {

struct OrderBatchGroup {
    QString batchId;
    QString orderId;
    int64_t orderNo = 0;
    QString customerName;
    QString wasteSource;
    QString reasonCode;
    QDateTime date;           // the newest line's
    std::vector<Waste> lines; // newest first

    // "#" and the six-digit number, else "#" and the id's first 8 characters, else "—".
    QString orderLabel() const;
    int64_t totalQty() const;
    int64_t totalValue() const;
};

struct OrderSourceItem {
    QString sourceProductId;
    QString name;
    QString sourceKind;
    int64_t bundleQuantity = 1;
    int64_t totalValue = 0;
    std::vector<Waste> lines;
    bool hasNestedDetail = false;
    // The value of one item: the total over the bundle quantity, rounded half away from zero.
    int64_t unitValue() const;
};

// The entries of one save that came from one product (a deal's lines stay together).
struct BatchGroup {
    QString batchKey;  // the save's batch id, else the entry's own id
    QString sourceKey; // the product placed, else the item itself
    QString name;
    QString sourceKind;
    QString reasonCode;
    QDateTime date;             // the earliest entry's
    std::vector<Waste> entries; // newest first

    // More than one entry, or one for an item other than the product placed.
    bool hasNestedLines() const;
    // None when the sum does not fit.
    std::optional<int64_t> totalValue() const;
    // What a group's open or closed state is kept under.
    QString expandKey() const { return batchKey + QStringLiteral("::") + sourceKey; }
};

// The entries by save and product placed, newest save first.
std::vector<BatchGroup> groupWasteByBatchAndSource(const std::vector<Waste>& entries);

// The lines by save (their batch id, the line's own id when blank), newest save first.
std::vector<OrderBatchGroup> groupWasteByOrderBatch(const std::vector<Waste>& lines);
// The lines of one save by the product placed on the order, in the order they first occur.
std::vector<OrderSourceItem> groupOrderWasteBySourceProduct(const std::vector<Waste>& lines);
// "Time Deal", "Deal/Bundle", "Composite", "Raw material", "General"; nothing for a blank kind.
QString batchKindLabel(const QString& kind);

} // namespace waste
