/*
 * Rebuilds how the material cost of a composite product changed over time from its stock history.
 * groupByComponent() sorts the records under the components' ids, and buildTimeline() turns the
 * priced stock receipts into events. It replays them in date order over a running table of unit
 * costs, taking a snapshot of the whole recipe after each one. A last snapshot uses the average
 * costs in stock now, and neighbouring points with equal totals are merged. Sums stay in minor
 * units and are rounded only for the whole amounts.
 */
#include "app/core/inventory/composite_inventory_cost_breakdown.h"

#include "app/core/inventory/stock_map.h"
#include "app/models/composite_product_info.h"
#include "app/models/inventory.h"
#include "framework/clock.h"

#include <algorithm>

namespace {

struct TimelineEvent {
    QDateTime date;
    QString productId;
    QString productName;
    int64_t unitCostMinor = 0;
};

// A blank type counts as stock coming in; case and outer spaces are ignored.
bool isStockInEvent(const InventoryHistory& h)
{
    const QString type = h.eventType.trimmed().toLower();
    return type.isEmpty() || type == QLatin1String("stock_purchase") || type == QLatin1String("stock_in");
}

int64_t effectiveCostAfterStockIn(const InventoryHistory& h)
{
    // The average after the receipt comes first, since it covers the older stock too; the purchase
    // price comes next, and the record's own effective cost is the last resort.
    if (h.newAverageUnitCostMinor >= 1)
        return h.newAverageUnitCostMinor;
    if (h.purchaseUnitCostMinor >= 1)
        return h.purchaseUnitCostMinor;
    return h.effectiveUnitCostMinor();
}

CompositeCostTimelinePoint snapshotAt(const std::vector<CompositeProductInfo>& components, const QDateTime& date,
                                      const QHash<QString, int64_t>& costs, std::optional<QString> trigger, bool current)
{
    CompositeCostTimelinePoint point;
    point.date = date;
    point.triggerProductName = std::move(trigger);
    point.isCurrentSnapshot = current;
    for (const auto& c : components) {
        CompositeMaterialCostLine line;
        line.productId = c.productId.trimmed();
        line.productName = c.productName;
        line.quantity = c.quantity;
        // A material with no known cost keeps its line, with hasCost false, and adds nothing. The
        // total is then only that of the priced materials.
        line.unitCostMinor = costs.value(line.productId, 0);
        line.unitCost = CompositeInventoryCostBreakdown::minorToWhole(line.unitCostMinor);
        line.hasCost = line.unitCostMinor > 0;
        if (line.hasCost) {
            line.lineCostMinor = line.unitCostMinor * line.quantity;
            point.totalCostMinor += line.lineCostMinor;
        }
        point.lines.push_back(std::move(line));
    }
    // Rounded once, from the exact sum: a gram-priced material at 35 minor units in a 500 g
    // recipe costs 175, where rounding the unit price first would make it 0.
    point.totalCost = CompositeInventoryCostBreakdown::minorToWhole(point.totalCostMinor);
    return point;
}

// Same calendar day as each date states it, without converting zones.
bool sameDay(const QDateTime& a, const QDateTime& b)
{
    return a.date() == b.date();
}

std::vector<CompositeCostTimelinePoint> dedupeConsecutive(std::vector<CompositeCostTimelinePoint> points)
{
    if (points.size() < 2)
        return points;
    std::vector<CompositeCostTimelinePoint> out;
    out.push_back(std::move(points.front()));
    for (size_t i = 1; i < points.size(); ++i)
        if (points[i].totalCostMinor != out.back().totalCostMinor)
            out.push_back(std::move(points[i]));
    return out;
}

} // namespace

bool CompositeInventoryCostBreakdown::recordMatchesComponent(const QString& componentId, const QString& recordProductId)
{
    const QString c = componentId.trimmed();
    const QString r = recordProductId.trimmed();
    if (c.isEmpty() || r.isEmpty())
        return false;
    if (c == r)
        return true;
    // The search starts at 1, so a leading underscore is not taken for the separator. Component
    // "p1_red" accepts records of "p1_red" and "p1" but not "p1_blue", while component "p1"
    // accepts all three.
    const qsizetype underscore = c.indexOf(QLatin1Char('_'), 1);
    if (underscore > 0)
        return r == c.left(underscore);
    return r.startsWith(c + QLatin1Char('_'));
}

CompositeInventoryCostBreakdown::History
CompositeInventoryCostBreakdown::groupByComponent(const std::vector<CompositeProductInfo>& components,
                                                  const std::vector<InventoryHistory>& records)
{
    History out;
    for (const auto& c : components) {
        const QString id = c.productId.trimmed();
        // Blank ids are passed over and a repeated id is grouped once. A record can still land
        // under several components, as "p1" does for both "p1_red" and "p1_blue".
        if (id.isEmpty() || std::any_of(out.begin(), out.end(), [&](const auto& e) { return e.first == id; }))
            continue;
        std::vector<InventoryHistory> mine;
        for (const auto& r : records)
            if (recordMatchesComponent(id, r.productId))
                mine.push_back(r);
        out.emplace_back(id, std::move(mine));
    }
    return out;
}

int64_t CompositeInventoryCostBreakdown::minorToWhole(int64_t minor)
{
    // Halves round away from zero: 149 gives 1, 150 gives 2 and -150 gives -2. Integer division
    // cuts towards zero, so negative amounts are rounded as positive ones and negated.
    return minor >= 0 ? (minor + 50) / 100 : -((-minor + 50) / 100);
}

int64_t InventoryCostMath::perUnitMajorToMinor(Decimal perUnitPrice)
{
    // The leading :: picks the free function; without it the method would call itself.
    return ::perUnitMajorToMinor(perUnitPrice);
}

std::vector<CompositeCostTimelinePoint>
CompositeInventoryCostBreakdown::buildTimeline(const std::vector<CompositeProductInfo>& components, const StockMap& stock,
                                               const History& history, const std::optional<QDateTime>& now)
{
    if (components.empty())
        return {};
    QHash<QString, const CompositeProductInfo*> index; // a later component with the same id wins
    for (const auto& c : components) {
        const QString id = c.productId.trimmed();
        if (!id.isEmpty())
            index.insert(id, &c);
    }
    if (index.isEmpty())
        return {};

    std::vector<TimelineEvent> events;
    for (const auto& [key, movements] : history) {
        // Keys must be the trimmed component ids that groupByComponent() makes; other groups are
        // ignored.
        const auto component = index.constFind(key);
        if (component == index.constEnd())
            continue;
        std::vector<const InventoryHistory*> sorted;
        for (const auto& m : movements)
            sorted.push_back(&m);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const InventoryHistory* a, const InventoryHistory* b) { return a->createdDate < b->createdDate; });
        for (const InventoryHistory* m : sorted) {
            if (m->quantity <= 0 || !isStockInEvent(*m))
                continue;
            const int64_t cost = effectiveCostAfterStockIn(*m);
            // A receipt without a usable cost is dropped, so it cannot overwrite a known one with
            // 0.
            if (cost <= 0)
                continue;
            events.push_back(
                {m->createdDate, key, m->productName.isEmpty() ? (*component)->productName : m->productName, cost});
        }
    }
    // Stable, so events of the same moment keep the order of the history groups.
    std::stable_sort(events.begin(), events.end(),
                     [](const TimelineEvent& a, const TimelineEvent& b) { return a.date < b.date; });

    std::vector<CompositeCostTimelinePoint> points;
    QHash<QString, int64_t> running;
    for (const auto& e : events) {
        // Only this product's cost changes; the others keep their last one. With 2 units at 100
        // and then 1 unit of another material at 300, the totals are 200 and then 500.
        running.insert(e.productId, e.unitCostMinor);
        points.push_back(snapshotAt(components, e.date, running, e.productName, false));
    }

    QHash<QString, int64_t> closing = running;
    bool anyCost = false;
    for (const auto& c : components) {
        const QString id = c.productId.trimmed();
        if (id.isEmpty())
            continue;
        // The average held in stock replaces the last cost from the history; without one, the
        // history's cost stands.
        if (const InventoryInfoData* summary = stock.find(id); summary && summary->averageUnitCostMinor > 0)
            closing.insert(id, summary->averageUnitCostMinor);
        anyCost = anyCost || closing.value(id, 0) > 0;
    }
    if (anyCost) {
        const QDateTime at = now.value_or(fw::Clock::instance().now().toUTC());
        auto point = snapshotAt(components, at, closing, std::nullopt, true);
        // When the last event is of the same day and has the same total, the current snapshot
        // takes its place, because the merging below keeps the earlier of two equal points.
        if (!points.empty() && points.back().totalCostMinor == point.totalCostMinor && sameDay(points.back().date, at))
            points.back() = std::move(point);
        else
            points.push_back(std::move(point));
    }
    return dedupeConsecutive(std::move(points));
}
