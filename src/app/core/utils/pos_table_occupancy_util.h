// Which restaurant tables a point-of-sale order may take, how an occupied table is described,
// the dine-in checks of the checkout, and the reference text a table gives an order.
//
// The back end binds and frees tables; the client only reads a table's status and the binding id
// of the order holding it back. A held order is bound as "hold:" + its hold id, so such a binding
// never names a placed order.
#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <cstdint>
#include <optional>

struct Order;
struct RestaurantTable;

class PosTableOccupancyUtil {
public:
    static inline const QString kHoldPrefix = QStringLiteral("hold:");
    static inline const QString kSelectTableText = QStringLiteral("Please select a table for dine-in orders");
    static inline const QString kGuestCountText = QStringLiteral("Please enter how many guests are at the table");

    static bool isOccupied(const RestaurantTable& table);
    // A free active table, or one the order already holds (by its table id or its binding id).
    static bool isSelectable(const RestaurantTable& table, const QString& ownBindingId, const QString& ownTableId);
    // "4 / 6 guests · In use since 19:05 · Duration: 1h 20m"; empty for a table not in use.
    static QString occupiedSubtitle(const RestaurantTable& table);
    // Both read the framework clock, so a test moves time on a virtual clock.
    static QString formatOccupiedSince(const RestaurantTable& table);
    static QString formatElapsed(const RestaurantTable& table);
    static QString holdBindingId(const QString& holdId);
    static bool isInStoreDelivery(const QString& deliveryType);
    // A message when a dine-in order may not go on without its table or guest count.
    static std::optional<QString> validateInStoreTableForCheckout(const QString& deliveryType, const QString& tableId,
                                                                  int64_t guestCount, bool tableMandatory,
                                                                  int64_t selectedUiGuestCount = 0);
    static std::optional<QString> validateInStoreTableForOrder(const Order& order, bool tableMandatory);
};

class PosTableReferenceUtil {
public:
    // "Patio · #12", "#12", a merge primary's own name, or the id when the table has no name.
    static QString label(const RestaurantTable& table);
};
