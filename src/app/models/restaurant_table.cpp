#include "app/models/restaurant_table.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/clock.h"

using namespace jsonio;

namespace {

// A JSON number as a double; absent or null gives `def`; another kind records a failure.
double number(const ObjectReader& r, const char* key, double def)
{
    const Value* v = r.find(key);
    if (!isSet(v))
        return def;
    if (v->is_number())
        return v->to_number<double>();
    r.fail(key, QStringLiteral("expected a number"));
    return def;
}

// Taken only when present and its text form is not empty.
std::optional<QDateTime> optionalMoment(const ObjectReader& r, const char* key)
{
    const Value* v = r.find(key);
    if (!isSet(v) || textForm(*v).isEmpty())
        return std::nullopt;
    return r.timestamp(key);
}

} // namespace

RestaurantTableLayout RestaurantTableLayout::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    RestaurantTableLayout l;
    l.width = number(r, "width", 120.0);
    l.height = number(r, "height", 120.0);
    l.rotation = number(r, "rotation", 0.0);
    l.shape = r.anyText("shape", QStringLiteral("RECT"));
    return l;
}

Object RestaurantTableLayout::toMap() const
{
    Object m;
    m["width"] = width;
    m["height"] = height;
    m["rotation"] = rotation;
    m["shape"] = str(shape);
    return m;
}

RestaurantTable RestaurantTable::empty()
{
    RestaurantTable t;
    t.createdDate = fw::localNow();
    t.updatedDate = t.createdDate;
    return t;
}

RestaurantTable RestaurantTable::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    RestaurantTable t;
    t.id = r.text("id");
    t.businessId = r.text("businessId");
    t.tableName = r.text("tableName");
    t.tableNumber = r.text("tableNumber");
    t.capacity = r.strictInt("capacity", 2);
    t.tableType = r.text("tableType", QStringLiteral("INDOOR"));
    t.isSmoking = r.strictBool("isSmoking");
    t.isWindowSeat = r.strictBool("isWindowSeat");
    t.isPrivate = r.strictBool("isPrivate");
    t.isWheelchairAccessible = r.strictBool("isWheelchairAccessible");
    t.status = r.text("status", QStringLiteral("AVAILABLE"));
    t.currentReservationId = r.optionalText("currentReservationId");
    t.currentPosOrderId = r.text("currentPosOrderId");
    t.guestCount = r.intOrParsedText("guestCount");
    t.occupiedAt = optionalMoment(r, "occupiedAt");
    t.floorNumber = r.strictInt("floorNumber", 1);
    if (const Object* c = r.optionalMap("coordinates")) {
        ReadStatus::Scope scope(status, "coordinates");
        ObjectReader cr(*c, status);
        t.coordinates = TableCoordinates{number(cr, "x", 0.0), number(cr, "y", 0.0)};
    }
    if (const Value* l = r.find("layout"); l && l->is_object()) {
        ReadStatus::Scope scope(status, "layout");
        t.layout = RestaurantTableLayout::fromMap(l->get_object(), status);
    }
    t.mergedGroupId = r.anyText("mergedGroupId");
    t.isMergePrimary = r.exactlyTrue("isMergePrimary");
    if (const Value* ids = r.find("mergedMemberIds"); ids && ids->is_array()) {
        for (const Value& item : ids->get_array()) {
            const QString id = textForm(item);
            if (!item.is_null() && !id.trimmed().isEmpty())
                t.mergedMemberIds.append(id);
        }
    }
    if (const Value* snap = r.find("preMergeSnapshot"); snap && snap->is_object())
        t.preMergeSnapshot = JsonMap(snap->get_object());
    t.mergedAt = optionalMoment(r, "mergedAt");
    t.isActive = r.strictBool("isActive", true);
    t.orderingEnabled = r.strictBool("orderingEnabled", true);
    if (const Array* list = r.optionalList("availability"))
        t.availability = readObjectList<TimeSchedule>(*list, "availability", status, &TimeSchedule::fromMap);
    t.blockedDates = r.strictTextList("blockedDates");
    t.createdDate = r.timestamp("createdDate");
    t.updatedDate = r.timestamp("updatedDate");
    return t;
}

Object RestaurantTable::toMap() const
{
    Object m;
    m["id"] = str(id);
    m["businessId"] = str(businessId);
    m["tableName"] = str(tableName);
    m["tableNumber"] = str(tableNumber);
    m["capacity"] = capacity;
    m["tableType"] = str(tableType);
    m["isSmoking"] = isSmoking;
    m["isWindowSeat"] = isWindowSeat;
    m["isPrivate"] = isPrivate;
    m["isWheelchairAccessible"] = isWheelchairAccessible;
    m["status"] = str(status);
    m["currentReservationId"] = optionalTextValue(currentReservationId);
    m["currentPosOrderId"] = str(currentPosOrderId);
    m["guestCount"] = guestCount;
    m["occupiedAt"] = optionalTimestampValue(occupiedAt);
    m["floorNumber"] = floorNumber;
    if (coordinates) {
        Object c;
        c["x"] = coordinates->x;
        c["y"] = coordinates->y;
        m["coordinates"] = std::move(c);
    } else {
        m["coordinates"] = nullptr;
    }
    m["layout"] = layout.toMap();
    m["mergedGroupId"] = str(mergedGroupId);
    m["isMergePrimary"] = isMergePrimary;
    m["mergedMemberIds"] = textList(mergedMemberIds);
    m["preMergeSnapshot"] = preMergeSnapshot ? Value(preMergeSnapshot->get()) : Value(nullptr);
    m["mergedAt"] = optionalTimestampValue(mergedAt);
    m["isActive"] = isActive;
    m["orderingEnabled"] = orderingEnabled;
    Array days;
    for (const auto& d : availability)
        days.emplace_back(d.toMap());
    m["availability"] = std::move(days);
    m["blockedDates"] = textList(blockedDates);
    m["createdDate"] = timestampValue(createdDate);
    m["updatedDate"] = timestampValue(updatedDate);
    return m;
}

RestaurantTable RestaurantTable::clone() const
{
    ReadStatus status;
    return fromMap(toMap(), status);
}

bool RestaurantTable::isMergedSecondary() const
{
    return !mergedGroupId.trimmed().isEmpty() && !isMergePrimary;
}

bool RestaurantTable::isOccupied() const
{
    return status.trimmed().toUpper() == QLatin1String("OCCUPIED");
}
