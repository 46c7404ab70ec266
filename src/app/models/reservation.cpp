#include "app/models/reservation.h"

#include "app/base/date_pattern.h"
#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/clock.h"

#include <QtCore/QRegularExpression>

#include <boost/describe/class.hpp>

using namespace jsonio;

BOOST_DESCRIBE_STRUCT(Reservation, (),
                      (id, businessId, businessName, businessAddress, businessPhone, tableId, tableName, customerId, customerName,
                       customerPhone, reservationDateTime, reservationDate, reservationTime, partySize, status, approvalStatus,
                       rejectionReason, specialRequests, dietaryRestrictions, guestNames, productId, productName, adultsCount,
                       children10To18, childrenBelow10, totalAmount, adultPrice, childPrice10To18, childPriceBelow10, isModified,
                       modificationCount, modificationLogs))
BOOST_DESCRIBE_STRUCT(ReservationRules, (),
                      (reservationDate, advanceBookingDays, minAdvanceBookingHours, minPartySize, maxPartySize, timeSlotDuration,
                       openingTime, closingTime, cancellationDeadlineHours, cancellationFee, allowCancellation, requireDeposit,
                       depositPercentage, minDepositAmount, adultPrice, childPrice10To18, childPriceBelow10))

namespace {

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

namespace {

// A slot start written without a zone designator is a local time (the booking form's slot in the
// business's day); it is held as one, so it is written back as it came.
bool isLocalTimeText(const Value* v)
{
    static const QRegularExpression withZone(QStringLiteral(R"([T ]\d{2}:?\d{2}.*(Z|z|[+-]\d{2}(:?\d{2})?)\s*$)"));
    return v && v->is_string() && !withZone.match(toQString(v->get_string()).trimmed()).hasMatch();
}

} // namespace

// Read leniently. "isModified" is also true as the text "true"; logs that are not maps, or are
// empty, are left out.
Reservation Reservation::fromMap(const Object& map)
{
    Reservation r;
    readFields<LenientRules>(map, r, Except<&Reservation::isModified, &Reservation::modificationLogs>{});
    if (r.reservationDateTime && isLocalTimeText(find(map, "reservationDateTime")))
        r.reservationDateTime = r.reservationDateTime->toLocalTime();
    const Value* modified = find(map, "isModified");
    r.isModified = modified
        && ((modified->is_bool() && modified->get_bool()) || (modified->is_string() && modified->get_string() == "true"));
    for (Object& log : readMapList(find(map, "modificationLogs")))
        if (!log.empty())
            r.modificationLogs.emplace_back(std::move(log));
    return r;
}

Object Reservation::toMap() const
{
    Object m = writeFields(*this);
    if (reservationDateTime && reservationDateTime->isValid()) {
        const QDateTime& at = *reservationDateTime;
        const bool carriesZone = at.timeSpec() == Qt::UTC || at.timeSpec() == Qt::OffsetFromUTC;
        m["reservationDateTime"] = carriesZone
            ? str(toMapTimeStamp(at))
            : str(date_pattern::qt(at, QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
    }
    return m;
}

bool Reservation::canModify() const
{
    // The change form takes the day and time from their own texts and sets a new slot start, so
    // a slot start that did not read stands in no one's way.
    return status.toLower() == QLatin1String("pending") && modificationCount < 3;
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

// The date is trimmed; each price takes the first of its keys that holds one.
ReservationRules ReservationRules::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    ReservationRules x;
    readFields<StrictRules>(r, x,
                            Except<&ReservationRules::reservationDate, &ReservationRules::adultPrice,
                                   &ReservationRules::childPrice10To18, &ReservationRules::childPriceBelow10>{});
    x.reservationDate = r.trimmedText("reservationDate");
    x.adultPrice = priceChain(map, {"adultPrice", "perPersonPrice"});
    x.childPrice10To18 = priceChain(map, {"childPrice10To18"});
    x.childPriceBelow10 = priceChain(map, {"childPriceBelow10", "childUnder10Price", "childUnder5Price"});
    return x;
}

Object ReservationRules::toMap() const
{
    return writeFields(*this);
}

ReservationRules ReservationRules::clone() const
{
    ReadStatus status;
    return fromMap(toMap(), status);
}
