// The table picker: the dine-in order's table and number of guests, picked from the business's
// active tables (a table in use by another order cannot be taken).
#pragma once

#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/models/restaurant_table.h"
#include "framework/controller.h"
#include "framework/route_context.h"

#include <QtCore/QStringList>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

struct Feature;
class QWidget;
namespace fw {
class Navigator;
class RouteContext;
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
// A card's colours by the first of its states that holds: in use by another order (`blocked`),
// chosen and free to take, free and "AVAILABLE", free in any other state, the order's own table.
kit::ChoiceCardLook cardLook(bool blocked, bool selected, bool occupied, bool selectable, const RestaurantTable& table);
// The entered number of guests when it is a whole number from 1 to the limit.
std::optional<int64_t> parseGuests(const QString& typed, const RestaurantTable& table);
// The picker over the business's active tables, as cards by floor (`cards`) or as rows; a
// confirmed table and its guests are put in `result`.
kit::Pick<RestaurantTable> setup(fw::Navigator* navigator, QString businessId, QString boundTableId, QString holdBindingId,
                                 bool cards, std::shared_ptr<std::optional<TablePickResult>> result);
// `boundTableId` and `holdBindingId` name the order's own table, which stays pickable.
QCoro::Task<std::optional<TablePickResult>> pick(fw::Navigator* navigator, QString businessId, QString boundTableId,
                                                 QString holdBindingId);
} // namespace TablePicker

// The table picker opened as a page: the signed-in user's business, and the order's own table
// (the argument "allowOccupiedTableId"). It closes with {"restaurantTable", "tableGuestCount",
// "restaurantTableIds"} once a table and its guests are confirmed, or an empty map on back.
class SelectRestaurantTableController : public fw::Controller {
public:
    SelectRestaurantTableController(QString businessId, QString allowOccupiedTableId);

    const QString businessId;
    const QString allowOccupiedTableId;

    static fw::ArgMap resultOf(const TablePickResult& picked);
    static QWidget* page(const fw::RouteContext& ctx);
};
