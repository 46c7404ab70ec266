// The table picker: the dine-in order's table and number of guests, picked from the business's
// active tables (a table in use by another order cannot be taken).
#pragma once

#include "app/models/restaurant_table.h"

#include <QtCore/QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

struct Feature;
namespace fw {
class Navigator;
}

Feature tablePickerFeature();

struct TablePickResult {
    RestaurantTable table; // its guestCount is the number entered
    int64_t guests = 0;
    QStringList tableIds; // the table's own id, or every member of its merged group
};

namespace TablePicker {
// The most guests the table takes: its capacity, or 500 for a table without one.
int64_t guestLimit(const RestaurantTable& table);
// The entered number of guests when it is a whole number from 1 to the limit.
std::optional<int64_t> parseGuests(const QString& typed, const RestaurantTable& table);
// `boundTableId` and `holdBindingId` name the order's own table, which stays pickable.
QCoro::Task<std::optional<TablePickResult>> pick(fw::Navigator* navigator, QString businessId, QString boundTableId,
                                                 QString holdBindingId);
} // namespace TablePicker
