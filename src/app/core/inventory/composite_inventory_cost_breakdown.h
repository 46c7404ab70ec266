// How the material cost of one unit of a composite product moved over time: one point for each
// stock purchase of a component that set its unit cost, closed by a point for today's cost from
// the components' current average costs. Costs are kept in minor units, multiplied by the recipe
// quantity there and rounded to whole currency units (halves away from zero) once, at the total.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <optional>
#include <utility>
#include <vector>

struct CompositeProductInfo;
struct InventoryHistory;
class Decimal;
class StockMap;

struct CompositeMaterialCostLine {
    QString productId; // trimmed
    QString productName;
    int64_t quantity = 0; // units in one composite unit
    int64_t unitCostMinor = 0; // 0 when unknown
    int64_t unitCost = 0;      // whole currency units, for display only
    int64_t lineCostMinor = 0; // unitCostMinor × quantity
    bool hasCost = false;
};

struct CompositeCostTimelinePoint {
    QDateTime date;
    int64_t totalCostMinor = 0; // sum of the lines' costs in minor units
    int64_t totalCost = 0;      // the same in whole units, rounded once
    std::vector<CompositeMaterialCostLine> lines;
    std::optional<QString> triggerProductName;
    bool isCurrentSnapshot = false;
};

class CompositeInventoryCostBreakdown {
public:
    // Stock movements per component product id, in the order the caller loaded them.
    using History = std::vector<std::pair<QString, std::vector<InventoryHistory>>>;

    // Oldest first. `stock` gives the components' current average costs by product id; `now`
    // is the moment of the closing point (the current time in UTC when not given).
    static std::vector<CompositeCostTimelinePoint> buildTimeline(const std::vector<CompositeProductInfo>& components,
                                                                 const StockMap& stock, const History& history,
                                                                 const std::optional<QDateTime>& now = std::nullopt);

    // Whether a stock movement of `recordProductId` belongs to a component: the same id, the
    // base product of a variation component ("P7_2" takes "P7"), or a variation of a product
    // component ("P7" takes "P7_1", never "P70"). Blank ids never match.
    static bool recordMatchesComponent(const QString& componentId, const QString& recordProductId);
    // The movements of each component, in the components' order (ids trimmed, once each).
    static History groupByComponent(const std::vector<CompositeProductInfo>& components,
                                    const std::vector<InventoryHistory>& records);

    // Minor units to whole units, halves away from zero: 149 gives 1, 150 gives 2.
    static int64_t minorToWhole(int64_t minor);
};

class InventoryCostMath {
public:
    // A per-unit price in whole units to minor units: × 100, halves away from zero. The price is
    // exact decimal, so 1.005 gives 101.
    static int64_t perUnitMajorToMinor(Decimal perUnitPrice);
};
