#include "app/models/customer_orders.h"

#include "app/base/json/json_read.h"
#include "framework/clock.h"

using namespace jsonio;

Settlement Settlement::empty()
{
    Settlement s;
    s.createdDate = fw::Clock::instance().now().toUTC();
    return s;
}

Settlement Settlement::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    Settlement s;
    s.createdDate = r.timestamp("createdDate");
    if (const Value* id = r.find("id"); id && id->is_string())
        s.id = toQString(id->get_string());
    else
        r.fail("id", QStringLiteral("expected text"));
    s.paymentMethod = r.text("paymentMethod");
    s.settlementAmount = r.strictInt("settlementAmount");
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

CustomerOrders CustomerOrders::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    CustomerOrders c;
    c.id = r.text("id");
    c.tempStatus = r.text("tempStatus");
    c.createdDate = r.timestamp("createdDate");
    {
        ReadStatus::Scope scope(status, "senderInfo");
        const Object* m = r.optionalMap("senderInfo");
        c.senderInfo = SenderInfo::fromMap(m ? *m : Object(), status);
    }
    c.remainingAmount = r.strictInt("remainingAmount");
    {
        ReadStatus::Scope scope(status, "receiverInfo");
        const Object* m = r.optionalMap("receiverInfo");
        c.receiverInfo = ReceiverInfo::fromMap(m ? *m : Object(), status);
    }
    c.totalAmount = r.strictInt("totalAmount");
    c.customerVerified = r.strictBool("customerVerified");
    if (const Array* list = r.optionalList("settlementsHistory"))
        c.settlementsHistory = readObjectList<Settlement>(*list, "settlementsHistory", status, &Settlement::fromMap);
    return c;
}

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
