#include "app/models/customer_info.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"

CustomerInfo CustomerInfo::fromMap(const jsonio::Object& map, jsonio::ReadStatus& status)
{
    jsonio::ObjectReader r(map, status);
    CustomerInfo c;
    c.id = r.anyText("id", r.anyText("_id"));
    c.name = r.anyText("name");
    c.phoneNo = r.anyText("phoneNo");
    c.status = r.anyText("status");
    c.imageUrl = r.anyText("imageUrl");
    c.email = r.anyText("email");
    c.address = r.anyText("address");
    c.createdDate = r.anyText("createdDate");
    c.businessId = r.anyText("businessId");
    c.walkInCounterCustomer = r.exactlyTrue("walkInCounterCustomer");
    c.defaultWalkInCounterCustomer = r.exactlyTrue("defaultWalkInCounterCustomer");
    return c;
}

jsonio::Object CustomerInfo::toMap() const
{
    jsonio::Object m;
    m["id"] = jsonio::str(id);
    m["name"] = jsonio::str(name);
    m["phoneNo"] = jsonio::str(phoneNo);
    m["status"] = jsonio::str(status);
    m["imageUrl"] = jsonio::str(imageUrl);
    m["email"] = jsonio::str(email);
    m["address"] = jsonio::str(address);
    m["createdDate"] = jsonio::str(createdDate);
    m["businessId"] = jsonio::str(businessId);
    m["walkInCounterCustomer"] = walkInCounterCustomer;
    m["defaultWalkInCounterCustomer"] = defaultWalkInCounterCustomer;
    return m;
}
