#include "app/models/restaurant_table.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/clock.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

BOOST_DESCRIBE_STRUCT(RestaurantTableLayout, (), (width, height, rotation, shape))
BOOST_DESCRIBE_STRUCT(TableCoordinates, (), (x, y))
BOOST_DESCRIBE_STRUCT(RestaurantTable, (),
                      (id, businessId, tableName, tableNumber, capacity, tableType, isSmoking, isWindowSeat, isPrivate,
                       isWheelchairAccessible, status, currentReservationId, currentPosOrderId, guestCount, occupiedAt,
                       floorNumber, coordinates, layout, mergedGroupId, isMergePrimary, mergedMemberIds, preMergeSnapshot,
                       mergedAt, isActive, availability, blockedDates, createdDate, updatedDate))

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

// The tables' rules: strict, with measures as JSON numbers and dates by the timestamp rule.
struct TableRules : TimestampRules {
    using TimestampRules::read;
    static void read(const ObjectReader& r, const char* key, double& member) { member = number(r, key, member); }
};

} // namespace

// The shape is any value's text.
RestaurantTableLayout RestaurantTableLayout::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    RestaurantTableLayout l;
    readFields<TableRules>(r, l, Except<&RestaurantTableLayout::shape>{});
    l.shape = r.anyText("shape", l.shape);
    return l;
}

Object RestaurantTableLayout::toMap() const
{
    return writeFields(*this);
}

RestaurantTable RestaurantTable::empty()
{
    RestaurantTable t;
    t.createdDate = fw::localNow();
    t.updatedDate = t.createdDate;
    return t;
}

// Read after the generic step, by rules of their own: the guest count (an integer or whole-number
// text), the moments of occupying and merging (only when their text is not empty), the position
// and layout, and the merge keys (lenient).
RestaurantTable RestaurantTable::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    RestaurantTable t;
    readFields<TableRules>(
        r, t,
        Except<&RestaurantTable::guestCount, &RestaurantTable::occupiedAt, &RestaurantTable::coordinates,
               &RestaurantTable::layout, &RestaurantTable::mergedGroupId, &RestaurantTable::isMergePrimary,
               &RestaurantTable::mergedMemberIds, &RestaurantTable::preMergeSnapshot, &RestaurantTable::mergedAt>{});
    t.guestCount = r.intOrParsedText("guestCount");
    t.occupiedAt = optionalMoment(r, "occupiedAt");
    if (const Object* c = r.optionalMap("coordinates")) {
        ReadStatus::Scope scope(status, "coordinates");
        TableCoordinates coordinates;
        readFields<TableRules>(ObjectReader(*c, status), coordinates);
        t.coordinates = coordinates;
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
    return t;
}

Object RestaurantTable::toMap() const
{
    return writeFields(*this);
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
