/*
 * Decides whether an order may take a table, words the line shown for a table in use and checks a
 * dine-in checkout. Everything is computed from the passed record or texts; only the elapsed time
 * also needs the framework clock. The checkout check for an order forwards its fields to the
 * general one, and an empty optional there means nothing stands in the way.
 */
#include "app/core/utils/pos_table_occupancy_util.h"
#include "app/core/utils/business_date_time.h"

#include "app/models/order.h"
#include "app/models/restaurant_table.h"
#include "framework/clock.h"

#include <QtCore/QStringList>

bool PosTableOccupancyUtil::isOccupied(const RestaurantTable& table)
{
    return table.isOccupied();
}

bool PosTableOccupancyUtil::isSelectable(const RestaurantTable& table, const QString& ownBindingId, const QString& ownTableId)
{
    // Tested before ownership, so an inactive table or a merged secondary is refused even to the
    // order that holds it.
    if (!table.isActive || table.isMergedSecondary())
        return false;
    if (!isOccupied(table))
        return true;
    // An order may always take back the table it already holds.
    const QString tableId = ownTableId.trimmed();
    if (!tableId.isEmpty() && tableId == table.id.trimmed())
        return true;
    const QString bindingId = ownBindingId.trimmed();
    // An empty own id never matches; otherwise an order without a binding could claim an occupied
    // table whose binding id is blank.
    return !bindingId.isEmpty() && bindingId == table.currentPosOrderId.trimmed();
}

QString PosTableOccupancyUtil::occupiedSubtitle(const RestaurantTable& table)
{
    if (!isOccupied(table))
        return {};
    QStringList pieces;
    if (table.guestCount > 0)
        pieces << QStringLiteral("%1 / %2 guests").arg(table.guestCount).arg(table.capacity);
    // Either text can be empty, for example without a valid occupiedAt, and is dropped here so
    // that no stray separator is joined in.
    for (const QString& piece : {formatOccupiedSince(table), formatElapsed(table)})
        if (!piece.isEmpty())
            pieces << piece;
    return pieces.join(QStringLiteral(" · "));
}

QString PosTableOccupancyUtil::formatOccupiedSince(const RestaurantTable& table)
{
    if (!table.occupiedAt || !table.occupiedAt->isValid())
        return {};
    return QStringLiteral("In use since ") + BusinessDateTime::formatQt(*table.occupiedAt, QStringLiteral("HH:mm"));
}

QString PosTableOccupancyUtil::formatElapsed(const RestaurantTable& table)
{
    if (!table.occupiedAt || !table.occupiedAt->isValid())
        return {};
    const qint64 seconds = table.occupiedAt->secsTo(fw::Clock::instance().now());
    // An occupied time ahead of this clock gives no duration instead of a negative one.
    if (seconds < 0)
        return {};
    // Units are cut, not rounded: 4,830 seconds are 80 minutes, shown as 1h 20m. From 24 hours on
    // the minutes are dropped, so 1,530 minutes read 1d 1h.
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return QStringLiteral("Duration: %1m").arg(minutes);
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return QStringLiteral("Duration: %1h %2m").arg(hours).arg(minutes % 60);
    return QStringLiteral("Duration: %1d %2h").arg(hours / 24).arg(hours % 24);
}

QString PosTableOccupancyUtil::holdBindingId(const QString& holdId)
{
    // An empty hold id would give the bare prefix, which is why releaseForHold tests the id first.
    return kHoldPrefix + holdId.trimmed();
}

bool PosTableOccupancyUtil::isInStoreDelivery(const QString& deliveryType)
{
    const QString type = deliveryType.trimmed().toUpper();
    // A blank delivery type counts as in-store, so such an order still has to pass the table
    // check.
    return type.isEmpty() || type == QLatin1String("IN_STORE");
}

std::optional<QString> PosTableOccupancyUtil::validateInStoreTableForCheckout(const QString& deliveryType, const QString& tableId,
                                                                              int64_t guestCount, bool tableMandatory,
                                                                              int64_t selectedUiGuestCount)
{
    if (!isInStoreDelivery(deliveryType) || !tableMandatory)
        return std::nullopt;
    if (tableId.trimmed().isEmpty())
        return kSelectTableText;
    // The order's own count wins when positive; with 0 on the order and 4 picked on screen, 4 is
    // used. If both are 0, the guest message is returned.
    const int64_t guests = guestCount > 0 ? guestCount : selectedUiGuestCount;
    if (guests < 1)
        return kGuestCountText;
    return std::nullopt;
}

std::optional<QString> PosTableOccupancyUtil::validateInStoreTableForOrder(const Order& order, bool tableMandatory)
{
    // No on-screen count is passed, so it defaults to 0 and the order itself must carry at least
    // one guest.
    return validateInStoreTableForCheckout(order.deliveryType, order.restaurantTableId, order.tableGuestCount, tableMandatory);
}

QString PosTableReferenceUtil::label(const RestaurantTable& table)
{
    const QString id = table.id.trimmed();
    if (id.isEmpty())
        return {};
    const QString name = table.tableName.trimmed();
    // A named merge primary stands for its whole group, so its own table number is left off.
    if (table.isMergePrimary && !name.isEmpty())
        return name;
    const QString number = table.tableNumber.trimmed();
    QString text = name;
    if (!name.isEmpty() && !number.isEmpty())
        text += QStringLiteral(" · ");
    if (!number.isEmpty())
        text += QLatin1Char('#') + number;
    return text.isEmpty() ? table.id : text;
}
