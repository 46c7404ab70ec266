/*
 * Fills a customer record from a JSON object, reporting through the caller's status.
 */
#include "app/models/customer_info.h"

#include "app/base/json/json_read.h"

CustomerInfo CustomerInfo::fromMap(const jsonio::Object& map, jsonio::ReadStatus& status)
{
    jsonio::ObjectReader r(map, status);
    CustomerInfo c;
    // The text under "_id" is read first, on every call, and handed over as the fallback for "id".
    c.id = r.anyText("id", r.anyText("_id"));
    c.name = r.anyText("name");
    c.phoneNo = r.anyText("phoneNo");
    c.imageUrl = r.anyText("imageUrl");
    c.walkInCounterCustomer = r.exactlyTrue("walkInCounterCustomer");
    c.defaultWalkInCounterCustomer = r.exactlyTrue("defaultWalkInCounterCustomer");
    return c;
}
