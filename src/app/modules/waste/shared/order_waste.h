// Waste taken from a delivered order: the orders the back end offers, the preview of one (its
// lines with what is left of each), and the bundles that preview becomes, one per line that still
// has something left, each at its full remaining quantity and the price the order sold it for.
#pragma once

#include "app/base/json/json_map.h"
#include "app/models/product.h"
#include "app/modules/waste/shared/waste_selection.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <functional>
#include <optional>
#include <vector>

namespace waste {

struct EligibleOrder {
    QString id;
    int64_t orderNo = 0;
    QString reference;
    QString workflowState;
    QString receiverName;
    QString deliveryType;
    std::optional<QDateTime> createdDate;
    int64_t lineCount = 0;
    bool operator==(const EligibleOrder&) const = default;

    // Missing texts read empty; numbers, texts of digits and truncated fractions read as counts.
    static EligibleOrder fromMap(const jsonio::Object& map);
};

struct OrderLinePreview {
    int64_t lineIndex = 0;
    QString lineKey;
    QString productId;
    QString name;
    QString productType;
    int64_t remainingQty = 0;
    int64_t unitPrice = 0; // rounded to whole currency units, halves away from zero

    static OrderLinePreview fromMap(const jsonio::Object& map);
};

struct OrderPreview {
    EligibleOrder order;
    std::vector<OrderLinePreview> lines;

    static OrderPreview fromMap(const jsonio::Object& map);
};

// The kind of a line whose product is not in the loaded catalogue, by the words of its type.
QString kindFromProductType(const QString& productType);

using CatalogueLookup = std::function<const Product*(const QString& productId)>;

// One bundle per line with something left, in the preview's order; `lookup` gives the catalogue
// product of an id (names, stock item, kind), or none.
std::vector<Bundle> bundlesFromOrderPreview(const OrderPreview& preview, const CatalogueLookup& lookup);

// Whether `bundles` are the whole rest of the order: as many as the preview gave, each at least
// its remaining quantity (a bundle without one never is).
bool isWholeRemainder(const std::vector<Bundle>& bundles, size_t previewLineCount);

} // namespace waste
