#include "app/models/reservation.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/clock.h"

using namespace jsonio;

namespace {

std::optional<QString> optionalAnyText(const Object& map, const char* key)
{
    const Value* v = find(map, key);
    if (!isSet(v))
        return std::nullopt;
    return textForm(*v);
}

// A price key: nothing when the key is absent; an integer as it is (any sign); otherwise the
// text parsed as a whole number, used only when above zero.
std::optional<int64_t> price(const Object& map, const char* key)
{
    const Value* v = find(map, key);
    if (!v)
        return std::nullopt;
    if (v->is_int64())
        return v->get_int64();
    const auto n = parseWholeNumber(v->is_null() ? QString() : textForm(*v));
    if (n && *n > 0)
        return n;
    return std::nullopt;
}

int64_t priceChain(const Object& map, std::initializer_list<const char*> keys)
{
    for (const char* key : keys)
        if (auto p = price(map, key))
            return *p;
    return 0;
}

} // namespace

// ---- Reservation -----------------------------------------------------------------------------

Reservation Reservation::empty()
{
    Reservation r;
    r.reservationDateTime = fw::localNow();
    return r;
}

Reservation Reservation::fromMap(const Object& map)
{
    const auto text = [&](const char* key) { return readAnyAsText(find(map, key)); };
    const auto count = [&](const char* key, int64_t def = 0) { return readIntOrParsedText(find(map, key), def); };
    Reservation r;
    r.id = text("id");
    r.businessId = text("businessId");
    r.businessName = text("businessName");
    r.businessAddress = optionalAnyText(map, "businessAddress");
    r.businessPhone = optionalAnyText(map, "businessPhone");
    r.tableId = optionalAnyText(map, "tableId");
    r.tableName = optionalAnyText(map, "tableName");
    r.customerId = text("customerId");
    r.customerName = text("customerName");
    r.customerPhone = text("customerPhone");
    r.reservationDateTime = readIsoDateOrNone(find(map, "reservationDateTime"));
    r.reservationDate = text("reservationDate");
    r.reservationTime = text("reservationTime");
    r.partySize = count("partySize", 1);
    r.status = text("status");
    r.approvalStatus = text("approvalStatus");
    r.rejectionReason = optionalAnyText(map, "rejectionReason");
    r.specialRequests = optionalAnyText(map, "specialRequests");
    r.dietaryRestrictions = optionalAnyText(map, "dietaryRestrictions");
    r.guestNames = optionalAnyText(map, "guestNames");
    r.productId = text("productId");
    r.productName = text("productName");
    r.adultsCount = count("adultsCount");
    r.children10To18 = count("children10To18");
    r.childrenBelow10 = count("childrenBelow10");
    r.totalAmount = count("totalAmount");
    r.adultPrice = count("adultPrice");
    r.childPrice10To18 = count("childPrice10To18");
    r.childPriceBelow10 = count("childPriceBelow10");
    const Value* modified = find(map, "isModified");
    r.isModified = modified
        && ((modified->is_bool() && modified->get_bool()) || (modified->is_string() && modified->get_string() == "true"));
    r.modificationCount = count("modificationCount");
    for (Object& log : readMapList(find(map, "modificationLogs")))
        if (!log.empty())
            r.modificationLogs.emplace_back(std::move(log));
    return r;
}

Object Reservation::toMap() const
{
    Object m;
    m["id"] = str(id);
    m["businessId"] = str(businessId);
    m["businessName"] = str(businessName);
    m["businessAddress"] = optionalTextValue(businessAddress);
    m["businessPhone"] = optionalTextValue(businessPhone);
    m["tableId"] = optionalTextValue(tableId);
    m["tableName"] = optionalTextValue(tableName);
    m["customerId"] = str(customerId);
    m["customerName"] = str(customerName);
    m["customerPhone"] = str(customerPhone);
    m["reservationDateTime"] = optionalTimestampValue(reservationDateTime);
    m["reservationDate"] = str(reservationDate);
    m["reservationTime"] = str(reservationTime);
    m["partySize"] = partySize;
    m["status"] = str(status);
    m["approvalStatus"] = str(approvalStatus);
    m["rejectionReason"] = optionalTextValue(rejectionReason);
    m["specialRequests"] = optionalTextValue(specialRequests);
    m["dietaryRestrictions"] = optionalTextValue(dietaryRestrictions);
    m["guestNames"] = optionalTextValue(guestNames);
    m["productId"] = str(productId);
    m["productName"] = str(productName);
    m["adultsCount"] = adultsCount;
    m["children10To18"] = children10To18;
    m["childrenBelow10"] = childrenBelow10;
    m["totalAmount"] = totalAmount;
    m["adultPrice"] = adultPrice;
    m["childPrice10To18"] = childPrice10To18;
    m["childPriceBelow10"] = childPriceBelow10;
    m["isModified"] = isModified;
    m["modificationCount"] = modificationCount;
    Array logs;
    for (const JsonMap& log : modificationLogs)
        logs.emplace_back(log.get());
    m["modificationLogs"] = std::move(logs);
    return m;
}

bool Reservation::canModify() const
{
    // A booking whose slot could not be read would be sent back with no slot at all, wiping
    // the time the customer booked: such a booking is not offered for change.
    return status.toLower() == QLatin1String("pending") && modificationCount < 3 && reservationDateTime.has_value();
}

QString Reservation::statusLabel() const
{
    const QString s = status.toLower();
    if (s == QLatin1String("accepted"))
        return QStringLiteral("Accepted");
    if (s == QLatin1String("rejected"))
        return QStringLiteral("Rejected");
    return QStringLiteral("Pending");
}

// ---- ReservationRules ------------------------------------------------------------------------

ReservationRules ReservationRules::fromMap(const Object* map, ReadStatus& status)
{
    return map ? fromMap(*map, status) : empty();
}

ReservationRules ReservationRules::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    ReservationRules x;
    x.reservationDate = r.trimmedText("reservationDate");
    x.advanceBookingDays = r.strictInt("advanceBookingDays", 6);
    x.minAdvanceBookingHours = r.strictInt("minAdvanceBookingHours", 2);
    x.minPartySize = r.strictInt("minPartySize", 0);
    x.maxPartySize = r.strictInt("maxPartySize", 20);
    x.timeSlotDuration = r.strictInt("timeSlotDuration", 30);
    x.openingTime = r.text("openingTime", QStringLiteral("11:00"));
    x.closingTime = r.text("closingTime", QStringLiteral("23:00"));
    x.cancellationDeadlineHours = r.strictInt("cancellationDeadlineHours", 24);
    x.cancellationFee = r.strictNumber("cancellationFee");
    x.allowCancellation = r.strictBool("allowCancellation", true);
    x.requireDeposit = r.strictBool("requireDeposit", false);
    x.depositPercentage = r.strictNumber("depositPercentage");
    x.minDepositAmount = r.strictNumber("minDepositAmount");
    x.adultPrice = priceChain(map, {"adultPrice", "perPersonPrice"});
    x.childPrice10To18 = priceChain(map, {"childPrice10To18"});
    x.childPriceBelow10 = priceChain(map, {"childPriceBelow10", "childUnder10Price", "childUnder5Price"});
    return x;
}

Object ReservationRules::toMap() const
{
    Object m;
    m["reservationDate"] = str(reservationDate);
    m["advanceBookingDays"] = advanceBookingDays;
    m["minAdvanceBookingHours"] = minAdvanceBookingHours;
    m["minPartySize"] = minPartySize;
    m["maxPartySize"] = maxPartySize;
    m["timeSlotDuration"] = timeSlotDuration;
    m["openingTime"] = str(openingTime);
    m["closingTime"] = str(closingTime);
    m["cancellationDeadlineHours"] = cancellationDeadlineHours;
    m["cancellationFee"] = decimalValue(cancellationFee);
    m["allowCancellation"] = allowCancellation;
    m["requireDeposit"] = requireDeposit;
    m["depositPercentage"] = decimalValue(depositPercentage);
    m["minDepositAmount"] = decimalValue(minDepositAmount);
    m["adultPrice"] = adultPrice;
    m["childPrice10To18"] = childPrice10To18;
    m["childPriceBelow10"] = childPriceBelow10;
    return m;
}

ReservationRules ReservationRules::clone() const
{
    ReadStatus status;
    return fromMap(toMap(), status);
}
