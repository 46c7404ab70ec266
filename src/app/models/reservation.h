// A booking of a reservable product, and the booking rules that a reservable product carries.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/base/json/json_map.h"
#include "app/base/decimal.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <optional>
#include <vector>

struct Reservation {
    QString id;
    QString businessId;
    QString businessName;
    std::optional<QString> businessAddress;
    std::optional<QString> businessPhone;
    std::optional<QString> tableId;
    std::optional<QString> tableName;
    QString customerId;
    QString customerName;
    QString customerPhone;
    // Start of the booked slot. Absent when the record carried none or an unreadable one: taking
    // "now" instead would show the booking as starting at the moment it was read, and a change to
    // it would send that invented start to the back end as the earlier booking's.
    std::optional<QDateTime> reservationDateTime;
    QString reservationDate; // business-local "yyyy-MM-dd"
    QString reservationTime; // business-local "HH:mm"
    int64_t partySize = 1;
    QString status; // "pending", "accepted", "rejected"
    QString approvalStatus;
    std::optional<QString> rejectionReason;
    std::optional<QString> specialRequests;
    std::optional<QString> dietaryRestrictions;
    std::optional<QString> guestNames;
    QString productId;
    QString productName;
    int64_t adultsCount = 0;
    int64_t children10To18 = 0;
    int64_t childrenBelow10 = 0;
    int64_t totalAmount = 0; // whole currency units
    int64_t adultPrice = 0;
    int64_t childPrice10To18 = 0;
    int64_t childPriceBelow10 = 0;
    bool isModified = false;
    int64_t modificationCount = 0;
    std::vector<jsonio::JsonMap> modificationLogs;

    // A blank booking starting now.
    static Reservation empty();
    // Accepts any kinds: texts by their text form, counts fall back to their defaults.
    static Reservation fromMap(const jsonio::Object& map);
    // All 32 keys; the slot start as ISO-8601 text of the held value without conversion: a UTC
    // one (or one read with an offset) ends in "Z", a local or zoned one is its wall-clock time
    // without a zone designator; null when absent. The date and time texts as held.
    jsonio::Object toMap() const;

    // Pending (any case) and changed fewer than three times.
    bool canModify() const;
    // "Pending", "Accepted" or "Rejected" (an unknown or empty status shows as pending).
    QString statusLabel() const;
};

struct ReservationRules {
    QString reservationDate; // "yyyy-MM-dd"; empty when none
    int64_t advanceBookingDays = 6;
    int64_t minAdvanceBookingHours = 2;
    int64_t minPartySize = 0;
    int64_t maxPartySize = 20;
    int64_t timeSlotDuration = 30; // minutes
    QString openingTime = QStringLiteral("11:00");
    QString closingTime = QStringLiteral("23:00");
    int64_t cancellationDeadlineHours = 24;
    Decimal cancellationFee;
    bool allowCancellation = true;
    bool requireDeposit = false;
    Decimal depositPercentage;
    Decimal minDepositAmount;
    int64_t adultPrice = 0;
    int64_t childPrice10To18 = 0;
    int64_t childPriceBelow10 = 0;

    static ReservationRules empty() { return {}; }
    // Strict keys of another kind record a failure; prices follow their fallback keys.
    static ReservationRules fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    static ReservationRules fromMap(const jsonio::Object* map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    ReservationRules clone() const;
};
