/*
 * Reads credit orders and their settlements from JSON maps and renders them as debug text. The
 * described member lists drive readFields; members that need other handling are named in Except
 * and filled by hand right after it. Problems are recorded in the caller's ReadStatus while a
 * record is still returned, so the status, not the result, tells whether a read succeeded.
 */
#include "app/models/customer_orders.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "framework/clock.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

// A member added to one of these structs has to be listed here as well, or readFields leaves it at
// its default.
BOOST_DESCRIBE_STRUCT(Settlement, (), (createdDate, id, paymentMethod, settlementAmount, attachments))
BOOST_DESCRIBE_STRUCT(CustomerOrders, (),
                      (id, tempStatus, createdDate, senderInfo, remainingAmount, receiverInfo, totalAmount, customerVerified,
                       settlementsHistory))

Settlement Settlement::empty()
{
    Settlement s;
    // The time comes from the application's clock rather than from Qt directly, and is kept in
    // UTC.
    s.createdDate = fw::Clock::instance().now().toUTC();
    return s;
}

// The id must be a text, also when missing; the attachments are stored references.
Settlement Settlement::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    Settlement s;
    readFields<TimestampRules>(r, s, Except<&Settlement::id, &Settlement::attachments>{});
    if (const Value* id = r.find("id"); id && id->is_string())
        s.id = toQString(id->get_string());
    else
        r.fail("id", QStringLiteral("expected text"));
    s.attachments = StoredObject::listFromDynamic(r.find("attachments"));
    return s;
}

QString Settlement::toString() const
{
    return DebugText("Settlement")
        .add("createdDate", createdDate)
        .add("id", id)
        .add("paymentMethod", paymentMethod)
        .add("settlementAmount", settlementAmount)
        .done();
}

CustomerOrders CustomerOrders::empty()
{
    CustomerOrders c;
    c.createdDate = fw::Clock::instance().now().toUTC();
    return c;
}

// The sender and receiver are read from an empty map when missing; a failure inside either is
// reported under its key.
CustomerOrders CustomerOrders::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    CustomerOrders c;
    readFields<TimestampRules>(r, c, Except<&CustomerOrders::senderInfo, &CustomerOrders::receiverInfo>{});
    {
        // The braces end this scope before the receiver's begins; without them the receiver's
        // failures would be recorded inside the sender's scope.
        ReadStatus::Scope scope(status, "senderInfo");
        const Object* m = r.optionalMap("senderInfo");
        // Both branches yield a new Object, so a map that is present gets copied; the temporary
        // lives until fromMap returns.
        c.senderInfo = SenderInfo::fromMap(m ? *m : Object(), status);
    }
    {
        ReadStatus::Scope scope(status, "receiverInfo");
        const Object* m = r.optionalMap("receiverInfo");
        c.receiverInfo = ReceiverInfo::fromMap(m ? *m : Object(), status);
    }
    return c;
}

// The sender and receiver add the text of their own toString, so one debug text is nested in
// another.
QString CustomerOrders::toString() const
{
    return DebugText("CustomerOrders")
        .add("id", id)
        .add("tempStatus", tempStatus)
        .add("createdDate", createdDate)
        .add("senderInfo", senderInfo.toString())
        .add("remainingAmount", remainingAmount)
        .add("receiverInfo", receiverInfo.toString())
        .add("totalAmount", totalAmount)
        .add("customerVerified", customerVerified)
        .add("settlementsHistory", debugList(settlementsHistory))
        .done();
}
