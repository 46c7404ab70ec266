/*
 * Answers floor-plan questions from the table records passed in. Group questions build on each
 * other: memberIdsFor finds the ids, membersOf picks the matching records and the badge counts
 * them. The merge, split and transfer checks only read the records and return yes or no;
 * ensureLayoutDefaults is the one function that changes its input, and only in memory.
 */
#include "app/core/utils/restaurant_table_floor_util.h"

#include "app/models/restaurant_table.h"

#include <QtCore/QSet>

namespace {
constexpr double kGridStep = 140.0;
constexpr double kGridOrigin = 24.0;
constexpr double kDefaultSize = 120.0;
constexpr int kPerRow = 4;

QString normalizedStatus(const RestaurantTable& t)
{
    return t.status.trimmed().toUpper();
}
} // namespace

std::vector<RestaurantTable> RestaurantTableFloorUtil::visibleForFloorOps(const std::vector<RestaurantTable>& tables)
{
    std::vector<RestaurantTable> out;
    for (const auto& t : tables)
        if (!t.isMergedSecondary())
            out.push_back(t);
    return out;
}

void RestaurantTableFloorUtil::ensureLayoutDefaults(std::vector<RestaurantTable>& tables)
{
    for (size_t i = 0; i < tables.size(); ++i) {
        RestaurantTable& t = tables[i];
        // The slot comes from the position in the list, so a table with a saved place still uses
        // up its slot. Index 5 is column 1, row 1, which lands at (164, 164).
        if (!t.coordinates)
            t.coordinates =
                TableCoordinates{double(i % kPerRow) * kGridStep + kGridOrigin, double(i / kPerRow) * kGridStep + kGridOrigin};
        if (t.layout.width <= 0)
            t.layout.width = kDefaultSize;
        if (t.layout.height <= 0)
            t.layout.height = kDefaultSize;
    }
}

QStringList RestaurantTableFloorUtil::memberIdsFor(const RestaurantTable& table, const std::vector<RestaurantTable>& all)
{
    // The primary's own member list comes first, then a search by group id, and last the table
    // alone.
    if (table.isMergePrimary && !table.mergedMemberIds.isEmpty())
        return table.mergedMemberIds;
    const QString group = table.mergedGroupId.trimmed();
    // Without this test a table outside any group would match all other tables whose group id is
    // blank.
    if (!group.isEmpty()) {
        QStringList ids;
        for (const auto& t : all)
            if (t.mergedGroupId.trimmed() == group)
                ids.append(t.id);
        return ids;
    }
    return table.id.trimmed().isEmpty() ? QStringList() : QStringList{table.id};
}

std::vector<RestaurantTable> RestaurantTableFloorUtil::membersOf(const RestaurantTable& table,
                                                                 const std::vector<RestaurantTable>& all)
{
    const QStringList idList = memberIdsFor(table, all);
    const QSet<QString> ids(idList.begin(), idList.end());
    std::vector<RestaurantTable> out;
    // The result follows the order of the full list, and a member id with no record there is left
    // out.
    for (const auto& t : all)
        if (ids.contains(t.id))
            out.push_back(t);
    return out;
}

QString RestaurantTableFloorUtil::mergeBadgeLabel(const RestaurantTable& table, const std::vector<RestaurantTable>& all)
{
    if (!table.isMergePrimary)
        return {};
    // Counts the members found in the given list, not the ids stored on the primary, so a list of
    // one floor can give a smaller number. The seats are the primary's own capacity.
    const size_t count = membersOf(table, all).size();
    if (count <= 1)
        return QStringLiteral("Merged");
    return QStringLiteral("%1 tables \u00b7 %2 seats").arg(count).arg(table.capacity);
}

bool RestaurantTableFloorUtil::canMergeSelection(const std::vector<RestaurantTable>& selected)
{
    if (selected.size() < 2)
        return false;
    // The size test above makes front() valid; the first table sets the floor the others must
    // share.
    const int64_t floor = selected.front().floorNumber;
    for (const auto& t : selected) {
        const QString status = normalizedStatus(t);
        if (t.floorNumber != floor || !t.isActive || !t.mergedGroupId.trimmed().isEmpty() || t.isOccupied()
            || status == QLatin1String("RESERVED") || status == QLatin1String("MAINTENANCE"))
            return false;
    }
    return true;
}

bool RestaurantTableFloorUtil::canSplit(const RestaurantTable& table)
{
    return table.isMergePrimary && !table.isOccupied();
}

bool RestaurantTableFloorUtil::canTransfer(const RestaurantTable& table)
{
    const QString orderId = table.currentPosOrderId.trimmed();
    // A held order's binding starts with this prefix, the same text as
    // PosTableOccupancyUtil::kHoldPrefix, so the two must change together.
    return table.isOccupied() && !orderId.isEmpty() && !orderId.startsWith(QLatin1String("hold:"));
}
