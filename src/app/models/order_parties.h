// The parties and people an order names, its status-log entries, the status log of a partner
// request and one line's share of a split bill. Text fields are never coerced: a value that is
// not text fails the read.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/base/decimal.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>

struct SenderInfo {
    QString id, name, role, address, phoneNo, imageUrl;
    static SenderInfo fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const; // "address" before "role"
    QString toString() const;
};

struct ReceiverInfo {
    QString id, name, phoneNo, imageUrl;
    static ReceiverInfo fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
};

struct BillingAddress {
    QString firstName, lastName, address;
    static BillingAddress fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
};

struct SalesPersonInfo {
    QString role, name, id;
    static SalesPersonInfo fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const; // "role", "name", "id"
    QString toString() const;
};

// The four kinds of assigned staff share one form: id, name, role.
template <typename Kind>
struct StaffPersonInfo {
    QString id, name, role;
    static StaffPersonInfo fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
};
struct DeliveryPersonKind {
    static constexpr const char* name = "DeliveryPersonInfo";
};
struct PreparingPersonKind {
    static constexpr const char* name = "PreparingPersonInfo";
};
struct PackagingPersonKind {
    static constexpr const char* name = "PackagingPersonInfo";
};
struct OrderTakerPersonKind {
    static constexpr const char* name = "OrderTakerPersonInfo";
};
using DeliveryPersonInfo = StaffPersonInfo<DeliveryPersonKind>;
using PreparingPersonInfo = StaffPersonInfo<PreparingPersonKind>;
using PackagingPersonInfo = StaffPersonInfo<PackagingPersonKind>;
using OrderTakerPersonInfo = StaffPersonInfo<OrderTakerPersonKind>;

struct OrderAssignedPersonInfo {
    QString userId, userName, userRole, userPhoneNo, userEmail;
    static OrderAssignedPersonInfo fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
};

struct OrderStatusLog {
    QString userId;
    QString userName;
    QString userRole;
    QString userPhoneNo;
    QString userEmail;
    QString orderStatus;
    QDateTime orderStatusModifiedDate;
    QString notes;
    QString platform; // "android", "ios", "windows", "macos", "linux", "unknown"
    std::optional<OrderAssignedPersonInfo> orderAssignedPersonInfo;
    bool isOrderModified = false;

    static OrderStatusLog fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    // The platform name of this machine's operating system.
    static QString currentPlatform();
};

// A status change of a partner request.
struct StatusLog {
    QString id;
    QDateTime changedDate;
    QString changedBy;
    QString changedByName;
    QString oldStatus;
    QString newStatus;
    QString notes;

    static StatusLog fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
};

// One line's share in one part of a split bill.
struct PosSplitLineAllocation {
    int64_t lineIndex = 0;
    Decimal qty;
    Decimal amount;

    // Never fails: numbers as they are, texts parsed, anything else 0.
    static PosSplitLineAllocation fromMap(const jsonio::Object& map);
    friend bool operator==(const PosSplitLineAllocation&, const PosSplitLineAllocation&) = default;
    // The lenient number rule of split parts.
    static Decimal num(const jsonio::Value* value);
};
