/*
 * Groups flat waste records for display in three ways: by batch and source product, by order
 * batch, and by source product within an order. The groupings use a map from key to position or
 * members, while a separate vector keeps the order of first appearance. The two batch groupings
 * then sort their lines and themselves by date, newest first; the source product grouping keeps
 * the input order. Totals go through checked arithmetic, so an overflow does not wrap into a wrong
 * sum.
 */
#include "app/modules/waste/shared/waste_batches.h"

#include "app/modules/waste/shared/waste_selection.h"

#include <algorithm>
#include <map>

namespace waste {

QString OrderBatchGroup::orderLabel() const
{
    // Order 42 reads #000042, and a number longer than six digits is shown whole. Zero or less
    // means no number, and the first eight characters of the id stand in.
    if (orderNo > 0)
        return QStringLiteral("#%1").arg(orderNo, 6, 10, QLatin1Char('0'));
    const QString id = orderId.trimmed();
    return id.isEmpty() ? QStringLiteral("—") : QStringLiteral("#") + id.left(8);
}

int64_t OrderBatchGroup::totalQty() const
{
    int64_t sum = 0;
    // A line whose addition gives no result is skipped and the sum so far is kept.
    for (const Waste& w : lines)
        sum = checkedAdd(sum, w.wasteQuantity).value_or(sum);
    return sum;
}

int64_t OrderBatchGroup::totalValue() const
{
    int64_t sum = 0;
    // Two separate fallbacks: a product that cannot be computed counts as 0, and an addition that
    // cannot be leaves the sum unchanged.
    for (const Waste& w : lines)
        sum = checkedAdd(sum, checkedMultiply(w.wasteAmount, w.wasteQuantity).value_or(0)).value_or(sum);
    return sum;
}

bool BatchGroup::hasNestedLines() const
{
    // A single entry still has detail to show when its product differs from the source, as with
    // one ingredient of a composite. The key was trimmed when grouped, so the id is trimmed to
    // match.
    return entries.size() > 1 || (entries.size() == 1 && entries.front().productId.trimmed() != sourceKey);
}

std::optional<int64_t> BatchGroup::totalValue() const
{
    // Optional, unlike the order group's total, so callers must deal with a missing value.
    return checkedSum(entries, [](const Waste& w) { return checkedMultiply(w.wasteAmount, w.wasteQuantity); });
}

std::vector<BatchGroup> groupWasteByBatchAndSource(const std::vector<Waste>& entries)
{
    std::vector<BatchGroup> groups;
    // Holds positions rather than pointers, because adding a group can move the others in memory.
    // The positions hold only until the final sort.
    std::map<std::pair<QString, QString>, size_t> at;
    for (const Waste& w : entries) {
        // A record without a batch id is grouped under its own id, so it does not merge with other
        // batchless records.
        const QString batch = w.wasteBatchId.trimmed().isEmpty() ? w.id : w.wasteBatchId.trimmed();
        const QString source = w.sourceProductId.trimmed().isEmpty() ? w.productId.trimmed() : w.sourceProductId.trimmed();
        const auto key = std::make_pair(batch, source);
        auto found = at.find(key);
        if (found == at.end()) {
            // The size is read before the group is added, which makes it the new group's position.
            found = at.emplace(key, groups.size()).first;
            BatchGroup g;
            g.batchKey = batch;
            g.sourceKey = source;
            groups.push_back(std::move(g));
        }
        groups[found->second].entries.push_back(w);
    }
    for (BatchGroup& g : groups) {
        // Entries go newest first, equal dates keeping their input order. Name, kind and reason
        // then come from the front, but the group's date comes from the back: entries of 9:00 and
        // 9:05 give a group dated 9:00.
        std::stable_sort(g.entries.begin(), g.entries.end(),
                         [](const Waste& a, const Waste& b) { return a.createdDate > b.createdDate; });
        const Waste& newest = g.entries.front();
        g.name = newest.sourceProductName.trimmed().isEmpty() ? newest.productName : newest.sourceProductName;
        g.sourceKind = newest.sourceKind;
        g.reasonCode = newest.reasonCode;
        g.date = g.entries.back().createdDate;
    }
    std::stable_sort(groups.begin(), groups.end(), [](const BatchGroup& a, const BatchGroup& b) { return a.date > b.date; });
    return groups;
}

int64_t OrderSourceItem::unitValue() const
{
    const int64_t q = std::max<int64_t>(bundleQuantity, 1);
    // Division truncates toward zero and the remainder keeps the total's sign, so halves round
    // away from zero: 7 over 2 gives 3 rest 1, hence 4, and -7 over 2 gives -4. A quantity below 1
    // divides as 1.
    const int64_t whole = totalValue / q;
    const int64_t rest = totalValue % q;
    if (2 * (rest < 0 ? -rest : rest) >= q)
        return whole + (totalValue < 0 ? -1 : 1);
    return whole;
}

std::vector<OrderBatchGroup> groupWasteByOrderBatch(const std::vector<Waste>& lines)
{
    std::vector<OrderBatchGroup> groups;
    std::map<QString, size_t> at;
    for (const Waste& w : lines) {
        const QString key = w.wasteBatchId.trimmed().isEmpty() ? w.id : w.wasteBatchId.trimmed();
        auto found = at.find(key);
        if (found == at.end()) {
            // The heading fields come from the batch's first line in input order, not from its
            // newest.
            OrderBatchGroup g;
            g.batchId = key;
            g.orderId = w.orderId;
            g.orderNo = w.orderNo;
            g.customerName = w.customerName.trimmed();
            g.wasteSource = w.wasteSource;
            g.reasonCode = w.reasonCode;
            found = at.emplace(key, groups.size()).first;
            groups.push_back(std::move(g));
        }
        groups[found->second].lines.push_back(w);
    }
    for (OrderBatchGroup& g : groups) {
        std::stable_sort(g.lines.begin(), g.lines.end(),
                         [](const Waste& a, const Waste& b) { return a.createdDate > b.createdDate; });
        // The newest line dates the group here, whereas groupWasteByBatchAndSource takes the
        // oldest. It must be set before the groups are sorted by it.
        g.date = g.lines.front().createdDate;
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const OrderBatchGroup& a, const OrderBatchGroup& b) { return a.date > b.date; });
    return groups;
}

std::vector<OrderSourceItem> groupOrderWasteBySourceProduct(const std::vector<Waste>& lines)
{
    // The map sorts by key, so this list remembers the order in which the products first appeared.
    std::vector<QString> order;
    std::map<QString, std::vector<Waste>> byKey;
    for (const Waste& w : lines) {
        QString key = w.sourceProductId.trimmed();
        if (key.isEmpty())
            key = w.productId.trimmed();
        // Lines with no product id at all are kept apart by their own id.
        if (key.isEmpty())
            key = w.id;
        if (!byKey.count(key))
            order.push_back(key);
        byKey[key].push_back(w);
    }
    std::vector<OrderSourceItem> items;
    for (const QString& key : order) {
        const std::vector<Waste>& group = byKey[key];
        const Waste& first = group.front();
        OrderSourceItem item;
        item.sourceProductId =
            first.sourceProductId.trimmed().isEmpty() ? first.productId.trimmed() : first.sourceProductId.trimmed();
        item.name = first.sourceProductName.trimmed().isEmpty() ? first.productName.trimmed() : first.sourceProductName.trimmed();
        if (item.name.isEmpty())
            item.name = QStringLiteral("—");
        item.sourceKind = first.sourceKind;
        // The largest recorded bundle count, not the sum: two lines that both say 3 give 3. If
        // none reaches 1, the largest waste quantity among lines of the source product itself is
        // used, and failing that 1, which keeps unitValue meaningful.
        int64_t bundle = 0;
        for (const Waste& w : group)
            bundle = std::max(bundle, w.sourceBundleQuantity);
        if (bundle < 1)
            for (const Waste& w : group)
                if (w.productId.trimmed() == item.sourceProductId)
                    bundle = std::max(bundle, w.wasteQuantity);
        item.bundleQuantity = std::max<int64_t>(bundle, 1);
        for (const Waste& w : group)
            item.totalValue = checkedAdd(item.totalValue, checkedMultiply(w.wasteAmount, w.wasteQuantity).value_or(0))
                                  .value_or(item.totalValue);
        item.hasNestedDetail = group.size() > 1 || first.productId.trimmed() != item.sourceProductId;
        item.lines = group;
        items.push_back(std::move(item));
    }
    return items;
}

QString batchKindLabel(const QString& kind)
{
    // A blank kind gets no label at all, rather than whatever kindLabel would answer for it.
    if (kind.trimmed().isEmpty())
        return {};
    return kindLabel(kind);
}

} // namespace waste
