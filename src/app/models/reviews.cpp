/*
 * Turns ratings, reviews and weekday opening hours from JSON maps into structs and back. The
 * member lists registered below drive both directions, so a new member has to be added to its list
 * as well as to its struct. Reading notes failures in the caller's ReadStatus; writing takes none.
 */
#include "app/models/reviews.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/clock.h"

#include <boost/describe/class.hpp>

using namespace jsonio;

BOOST_DESCRIBE_STRUCT(Rating, (), (totalVoters, totalRating, star1, star2, star3, star4, star5, average))
// In the order the map is written.
BOOST_DESCRIBE_STRUCT(Reviews, (),
                      (id, businessId, receiverId, receiverName, receiverImageUrl, rating, featureType, description, createdDate,
                       itemId, orderId, orderNumber, imageUrls))
BOOST_DESCRIBE_STRUCT(TimeSchedule, (), (dayName, openingTime, closingTime, isOpen))

namespace {

// The reviews' rules: strict, dates by the timestamp rule, and ratings as any value's text read
// as a real number.
struct ReviewRules : TimestampRules {
    using TimestampRules::read;
    // The using line keeps the inherited overloads visible, which this one would otherwise hide.
    // The member's present value goes in as the fallback.
    static void read(const ObjectReader& r, const char* key, double& member) { member = r.realText(key, member); }
};

} // namespace

// A rating without an average takes its total as the average.
Rating Rating::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    Rating out;
    // The average waits until totalRating is read, because that value is its fallback: totalRating
    // 4.5 without an average gives 4.5, not the member's default 0.0.
    readFields<ReviewRules>(r, out, Except<&Rating::average>{});
    out.average = r.realText("average", out.totalRating);
    return out;
}

Object Rating::toMap() const
{
    return writeFields(*this);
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
    return readRecordFields<ReviewRules, Reviews>(map, status);
}

Object Reviews::toMap() const
{
    return writeFields(*this);
}

TimeSchedule TimeSchedule::fromMap(const Object& map, ReadStatus& status)
{
    // Strict rules are enough here: the members are texts and a flag, with no date or real number.
    return readRecordFields<StrictRules, TimeSchedule>(map, status);
}

Object TimeSchedule::toMap() const
{
    return writeFields(*this);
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
