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
namespace kit {
struct ChoiceRow;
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
// Whether the search typed (as typed, compared in lower case) finds the table: its name, its
// number or its type's label holds it; an empty search finds every table.
bool matchesSearch(const RestaurantTable& table, const QString& typed);
// What a number of guests outside 1 to the limit is refused with.
QString guestRefusal(const RestaurantTable& table);
// A table as a row of the phone's list, and as a card of the desktop pop-up's grid, under its
// floor's heading. `holdBindingId` and `boundTableId` name the order's own table.
kit::ChoiceRow rowOf(const RestaurantTable& table, const QString& holdBindingId, const QString& boundTableId);
kit::ChoiceRow cardOf(const RestaurantTable& table, const QString& holdBindingId, const QString& boundTableId);
// The entered number of guests when it is a whole number from 1 to the limit.
std::optional<int64_t> parseGuests(const QString& typed, const RestaurantTable& table);
// `boundTableId` and `holdBindingId` name the order's own table, which stays pickable.
QCoro::Task<std::optional<TablePickResult>> pick(fw::Navigator* navigator, QString businessId, QString boundTableId,
                                                 QString holdBindingId);
} // namespace TablePicker
