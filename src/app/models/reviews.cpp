#include "app/models/reviews.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/clock.h"

using namespace jsonio;

Rating Rating::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    Rating out;
    out.totalVoters = r.strictInt("totalVoters");
    out.totalRating = r.realText("totalRating");
    out.star1 = r.strictInt("star1");
    out.star2 = r.strictInt("star2");
    out.star3 = r.strictInt("star3");
    out.star4 = r.strictInt("star4");
    out.star5 = r.strictInt("star5");
    out.average = r.realText("average", out.totalRating);
    return out;
}

Object Rating::toMap() const
{
    Object m;
    m["totalVoters"] = totalVoters;
    m["totalRating"] = totalRating;
    m["star1"] = star1;
    m["star2"] = star2;
    m["star3"] = star3;
    m["star4"] = star4;
    m["star5"] = star5;
    m["average"] = average;
    return m;
}

QString Rating::toString() const
{
    return DebugText("Rating")
        .add("totalVoters", totalVoters)
        .add("totalRating", totalRating)
        .add("star1", star1)
        .add("star2", star2)
        .add("star3", star3)
        .add("star4", star4)
        .add("star5", star5)
        .done();
}

Reviews Reviews::empty()
{
    Reviews r;
    r.createdDate = fw::Clock::instance().now().toUTC();
    r.orderNumber = -1;
    return r;
}

Reviews Reviews::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    Reviews out;
    out.id = r.text("id");
    out.createdDate = r.timestamp("createdDate");
    out.businessId = r.text("businessId");
    out.receiverId = r.text("receiverId");
    out.receiverName = r.text("receiverName");
    out.receiverImageUrl = r.text("receiverImageUrl");
    out.rating = r.realText("rating");
    out.featureType = r.text("featureType");
    out.description = r.text("description");
    out.itemId = r.text("itemId");
    out.orderId = r.text("orderId");
    out.orderNumber = r.strictInt("orderNumber");
    out.imageUrls = r.strictTextList("imageUrls");
    return out;
}

Object Reviews::toMap() const
{
    Object m;
    m["id"] = str(id);
    m["businessId"] = str(businessId);
    m["receiverId"] = str(receiverId);
    m["receiverName"] = str(receiverName);
    m["receiverImageUrl"] = str(receiverImageUrl);
    m["rating"] = rating;
    m["featureType"] = str(featureType);
    m["description"] = str(description);
    m["createdDate"] = timestampValue(createdDate);
    m["itemId"] = str(itemId);
    m["orderId"] = str(orderId);
    m["orderNumber"] = orderNumber;
    m["imageUrls"] = textList(imageUrls);
    return m;
}

TimeSchedule TimeSchedule::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    TimeSchedule out;
    out.dayName = r.text("dayName");
    out.openingTime = r.text("openingTime");
    out.closingTime = r.text("closingTime");
    out.isOpen = r.strictBool("isOpen", true);
    return out;
}

Object TimeSchedule::toMap() const
{
    Object m;
    m["dayName"] = str(dayName);
    m["openingTime"] = str(openingTime);
    m["closingTime"] = str(closingTime);
    m["isOpen"] = isOpen;
    return m;
}

QString TimeSchedule::toString() const
{
    return DebugText("TimeSchedule")
        .add("dayName", dayName)
        .add("openingTime", openingTime)
        .add("closingTime", closingTime)
        .add("isOpen", isOpen)
        .done();
}
