/*
 * Turns the people, billing address and status logs attached to an order into JSON maps and back.
 * The field lists described at the top drive both the generic reader and the generic writer, so a
 * member missing from its list is neither read nor written. Readers report problems through the
 * ReadStatus they are given, except the split allocation, which takes none. The debug texts name
 * their fields by hand and need their own change when a field is added.
 */
#include "app/models/order_parties.h"

#include "app/base/json/json_fields.h"
#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/clock.h"

#include <QtCore/QSysInfo>

#include <boost/describe/class.hpp>

using namespace jsonio;

// In the order the maps are written.
BOOST_DESCRIBE_STRUCT(SenderInfo, (), (id, name, address, role, phoneNo, imageUrl))
BOOST_DESCRIBE_STRUCT(ReceiverInfo, (), (id, name, phoneNo, imageUrl))
BOOST_DESCRIBE_STRUCT(BillingAddress, (), (firstName, lastName, address))
BOOST_DESCRIBE_STRUCT(SalesPersonInfo, (), (role, name, id))
BOOST_DESCRIBE_STRUCT(OrderAssignedPersonInfo, (), (userId, userName, userRole, userPhoneNo, userEmail))
BOOST_DESCRIBE_STRUCT(OrderStatusLog, (),
                      (userId, userName, userRole, userPhoneNo, userEmail, orderStatus, orderStatusModifiedDate, notes, platform,
                       orderAssignedPersonInfo, isOrderModified))
BOOST_DESCRIBE_STRUCT(StatusLog, (), (id, changedDate, changedBy, changedByName, oldStatus, newStatus, notes))
// Each kind of staff person alike.
BOOST_DESCRIBE_STRUCT(DeliveryPersonInfo, (), (id, name, role))
BOOST_DESCRIBE_STRUCT(PreparingPersonInfo, (), (id, name, role))
BOOST_DESCRIBE_STRUCT(PackagingPersonInfo, (), (id, name, role))
BOOST_DESCRIBE_STRUCT(OrderTakerPersonInfo, (), (id, name, role))

SenderInfo SenderInfo::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, SenderInfo>(map, status);
}

Object SenderInfo::toMap() const
{
    // Keys come out in the described order, with the address before the role; the debug text below
    // has its own order.
    return writeFields(*this);
}

QString SenderInfo::toString() const
{
    return DebugText("SenderInfo")
        .add("id", id)
        .add("name", name)
        .add("role", role)
        .add("address", address)
        .add("phoneNo", phoneNo)
        .add("imageUrl", imageUrl)
        .done();
}

ReceiverInfo ReceiverInfo::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, ReceiverInfo>(map, status);
}

Object ReceiverInfo::toMap() const
{
    return writeFields(*this);
}

QString ReceiverInfo::toString() const
{
    return DebugText("ReceiverInfo").add("id", id).add("name", name).add("phoneNo", phoneNo).add("imageUrl", imageUrl).done();
}

BillingAddress BillingAddress::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, BillingAddress>(map, status);
}

Object BillingAddress::toMap() const
{
    return writeFields(*this);
}

QString BillingAddress::toString() const
{
    return DebugText("BillingAddress").add("firstName", firstName).add("lastName", lastName).add("address", address).done();
}

SalesPersonInfo SalesPersonInfo::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, SalesPersonInfo>(map, status);
}

Object SalesPersonInfo::toMap() const
{
    return writeFields(*this);
}

QString SalesPersonInfo::toString() const
{
    return DebugText("SalesPersonInfo").add("role", role).add("name", name).add("id", id).done();
}

// One body serves the four kinds of staff. The field list is looked up when a kind is
// instantiated, so each kind needs its own description above.
template <typename Kind>
StaffPersonInfo<Kind> StaffPersonInfo<Kind>::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, StaffPersonInfo>(map, status);
}

template <typename Kind>
Object StaffPersonInfo<Kind>::toMap() const
{
    return writeFields(*this);
}

template <typename Kind>
QString StaffPersonInfo<Kind>::toString() const
{
    // Kind::name is the label of the staff type, while the plain name is the person's.
    return DebugText(Kind::name).add("id", id).add("name", name).add("role", role).done();
}

// The member templates are defined in this source file, so other files can link only to the kinds
// instantiated here. A new kind needs a line here as well as a field description.
template struct StaffPersonInfo<DeliveryPersonKind>;
template struct StaffPersonInfo<PreparingPersonKind>;
template struct StaffPersonInfo<PackagingPersonKind>;
template struct StaffPersonInfo<OrderTakerPersonKind>;

OrderAssignedPersonInfo OrderAssignedPersonInfo::fromMap(const Object& map, ReadStatus& status)
{
    return readRecordFields<StrictRules, OrderAssignedPersonInfo>(map, status);
}

Object OrderAssignedPersonInfo::toMap() const
{
    return writeFields(*this);
}

OrderStatusLog OrderStatusLog::fromMap(const Object& map, ReadStatus& status)
{
    // Unlike the other records read whole, this one has a date among its fields and is read with
    // TimestampRules.
    return readRecordFields<TimestampRules, OrderStatusLog>(map, status);
}

Object OrderStatusLog::toMap() const
{
    return writeFields(*this);
}

// The platform is fixed when the program is built. Android has to be tested before Linux, because
// Qt defines Q_OS_LINUX on Android as well and such a build would otherwise report "linux".
QString OrderStatusLog::currentPlatform()
{
#if defined(Q_OS_ANDROID)
    return QStringLiteral("android");
#elif defined(Q_OS_IOS)
    return QStringLiteral("ios");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("linux");
#else
    return QStringLiteral("unknown");
#endif
}

// A log without a date was changed now, in local time; one whose date was never set is written
// with the clock's now.
StatusLog StatusLog::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    StatusLog log;
    // The date is kept out of the generic read because its fallback is the current time, which the
    // line below supplies.
    readFields<StrictRules>(r, log, Except<&StatusLog::changedDate>{});
    log.changedDate = r.isSet("changedDate") ? r.timestamp("changedDate") : fw::localNow();
    return log;
}

Object StatusLog::toMap() const
{
    // The date is left out here and added afterwards, so it comes last in the map although the
    // description lists it second.
    Object m = writeFields(*this, Except<&StatusLog::changedDate>{});
    // The substitute date goes only into the map and the log itself stays undated, so writing the
    // same log twice can give two different dates.
    m["changedDate"] = timestampValue(changedDate.isValid() ? changedDate : fw::Clock::instance().now());
    return m;
}

// The three numbers of an allocation all pass through this reader, so they accept the same forms
// of input.
Decimal PosSplitLineAllocation::num(const Value* value)
{
    return readNumberOrParsedDecimal(value);
}

PosSplitLineAllocation PosSplitLineAllocation::fromMap(const Object& map)
{
    PosSplitLineAllocation a;
    // A line index must be whole, so a fraction is cut off and not rounded: 2.9 gives 2. Quantity
    // and amount keep their fractions, which lets a line be shared, for example as 0.5 each.
    a.lineIndex = num(find(map, "lineIndex")).truncated();
    a.qty = num(find(map, "qty"));
    a.amount = num(find(map, "amount"));
    return a;
}
