#include "app/models/order_parties.h"

#include "app/base/json/json_read.h"
#include "app/base/json/json_write.h"
#include "framework/clock.h"

#include <QtCore/QSysInfo>

using namespace jsonio;

SenderInfo SenderInfo::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    return {r.text("id"), r.text("name"), r.text("role"), r.text("address"), r.text("phoneNo"), r.text("imageUrl")};
}

Object SenderInfo::toMap() const
{
    Object m;
    m["id"] = str(id);
    m["name"] = str(name);
    m["address"] = str(address);
    m["role"] = str(role);
    m["phoneNo"] = str(phoneNo);
    m["imageUrl"] = str(imageUrl);
    return m;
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
    ObjectReader r(map, status);
    return {r.text("id"), r.text("name"), r.text("phoneNo"), r.text("imageUrl")};
}

Object ReceiverInfo::toMap() const
{
    Object m;
    m["id"] = str(id);
    m["name"] = str(name);
    m["phoneNo"] = str(phoneNo);
    m["imageUrl"] = str(imageUrl);
    return m;
}

QString ReceiverInfo::toString() const
{
    return DebugText("ReceiverInfo").add("id", id).add("name", name).add("phoneNo", phoneNo).add("imageUrl", imageUrl).done();
}

BillingAddress BillingAddress::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    return {r.text("firstName"), r.text("lastName"), r.text("address")};
}

Object BillingAddress::toMap() const
{
    Object m;
    m["firstName"] = str(firstName);
    m["lastName"] = str(lastName);
    m["address"] = str(address);
    return m;
}

QString BillingAddress::toString() const
{
    return DebugText("BillingAddress").add("firstName", firstName).add("lastName", lastName).add("address", address).done();
}

SalesPersonInfo SalesPersonInfo::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    return {r.text("role"), r.text("name"), r.text("id")};
}

Object SalesPersonInfo::toMap() const
{
    Object m;
    m["role"] = str(role);
    m["name"] = str(name);
    m["id"] = str(id);
    return m;
}

QString SalesPersonInfo::toString() const
{
    return DebugText("SalesPersonInfo").add("role", role).add("name", name).add("id", id).done();
}

template <typename Kind>
StaffPersonInfo<Kind> StaffPersonInfo<Kind>::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    return {r.text("id"), r.text("name"), r.text("role")};
}

template <typename Kind>
Object StaffPersonInfo<Kind>::toMap() const
{
    Object m;
    m["id"] = str(id);
    m["name"] = str(name);
    m["role"] = str(role);
    return m;
}

template <typename Kind>
QString StaffPersonInfo<Kind>::toString() const
{
    return DebugText(Kind::name).add("id", id).add("name", name).add("role", role).done();
}

template struct StaffPersonInfo<DeliveryPersonKind>;
template struct StaffPersonInfo<PreparingPersonKind>;
template struct StaffPersonInfo<PackagingPersonKind>;
template struct StaffPersonInfo<OrderTakerPersonKind>;

OrderAssignedPersonInfo OrderAssignedPersonInfo::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    return {r.text("userId"), r.text("userName"), r.text("userRole"), r.text("userPhoneNo"), r.text("userEmail")};
}

Object OrderAssignedPersonInfo::toMap() const
{
    Object m;
    m["userId"] = str(userId);
    m["userName"] = str(userName);
    m["userRole"] = str(userRole);
    m["userPhoneNo"] = str(userPhoneNo);
    m["userEmail"] = str(userEmail);
    return m;
}

OrderStatusLog OrderStatusLog::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    OrderStatusLog log;
    log.userId = r.text("userId");
    log.userName = r.text("userName");
    log.userRole = r.text("userRole");
    log.userPhoneNo = r.text("userPhoneNo");
    log.userEmail = r.text("userEmail");
    log.orderStatus = r.text("orderStatus");
    log.orderStatusModifiedDate = r.timestamp("orderStatusModifiedDate");
    log.notes = r.text("notes");
    log.platform = r.text("platform");
    if (const Object* m = r.optionalMap("orderAssignedPersonInfo")) {
        ReadStatus::Scope scope(status, "orderAssignedPersonInfo");
        log.orderAssignedPersonInfo = OrderAssignedPersonInfo::fromMap(*m, status);
    }
    log.isOrderModified = r.strictBool("isOrderModified");
    return log;
}

Object OrderStatusLog::toMap() const
{
    Object m;
    m["userId"] = str(userId);
    m["userName"] = str(userName);
    m["userRole"] = str(userRole);
    m["userPhoneNo"] = str(userPhoneNo);
    m["userEmail"] = str(userEmail);
    m["orderStatus"] = str(orderStatus);
    m["orderStatusModifiedDate"] = timestampValue(orderStatusModifiedDate);
    m["notes"] = str(notes);
    m["platform"] = str(platform);
    m["orderAssignedPersonInfo"] = orderAssignedPersonInfo ? Value(orderAssignedPersonInfo->toMap()) : Value(nullptr);
    m["isOrderModified"] = isOrderModified;
    return m;
}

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

StatusLog StatusLog::fromMap(const Object& map, ReadStatus& status)
{
    ObjectReader r(map, status);
    StatusLog log;
    log.id = r.text("id");
    log.changedDate = r.isSet("changedDate") ? r.timestamp("changedDate") : fw::localNow();
    log.changedBy = r.text("changedBy");
    log.changedByName = r.text("changedByName");
    log.oldStatus = r.text("oldStatus");
    log.newStatus = r.text("newStatus");
    log.notes = r.text("notes");
    return log;
}

Object StatusLog::toMap() const
{
    Object m;
    m["id"] = str(id);
    m["changedDate"] = timestampValue(changedDate.isValid() ? changedDate : fw::Clock::instance().now());
    m["changedBy"] = str(changedBy);
    m["changedByName"] = str(changedByName);
    m["oldStatus"] = str(oldStatus);
    m["newStatus"] = str(newStatus);
    m["notes"] = str(notes);
    return m;
}

Decimal PosSplitLineAllocation::num(const Value* value)
{
    if (value) {
        if (auto n = numberAsDecimal(*value))
            return *n;
    }
    const QString text = (value && !value->is_null()) ? textForm(*value) : QString();
    return parseDecimalText(text).value_or(Decimal());
}

PosSplitLineAllocation PosSplitLineAllocation::fromMap(const Object& map)
{
    PosSplitLineAllocation a;
    a.lineIndex = num(find(map, "lineIndex")).truncated();
    a.qty = num(find(map, "qty"));
    a.amount = num(find(map, "amount"));
    return a;
}
