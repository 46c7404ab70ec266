// Rules the floor plan and the table screens share: which tables take part in floor operations,
// where a table without a saved place is drawn, the members and badge of a merged group, and
// when tables may be merged, split or have their order moved.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

struct RestaurantTable;

class RestaurantTableFloorUtil {
public:
    // The tables that are not merged secondaries, in their order.
    static std::vector<RestaurantTable> visibleForFloorOps(const std::vector<RestaurantTable>& tables);
    // One floor's tables in display order: a table without a place gets the next slot of a grid
    // of four a row, 140 apart from (24, 24); a width or height of 0 or below becomes 120.
    static void ensureLayoutDefaults(std::vector<RestaurantTable>& tables);
    static QStringList memberIdsFor(const RestaurantTable& table, const std::vector<RestaurantTable>& all);
    static std::vector<RestaurantTable> membersOf(const RestaurantTable& table, const std::vector<RestaurantTable>& all);
    // "3 tables · 10 seats" for a primary with more than one member, "Merged" for a primary
    // with one or none, empty for any other table.
    static QString mergeBadgeLabel(const RestaurantTable& table, const std::vector<RestaurantTable>& all);
    // Two or more active tables on one floor, none in a group, occupied, reserved or under
    // maintenance.
    static bool canMergeSelection(const std::vector<RestaurantTable>& selected);
    static bool canSplit(const RestaurantTable& table);
    // Occupied and bound to a placed order (not a held one).
    static bool canTransfer(const RestaurantTable& table);

    static inline const QString kMergeRefusedMessage =
        QStringLiteral("Select 2+ available tables on the same floor (not occupied, reserved, or already merged).");
};
