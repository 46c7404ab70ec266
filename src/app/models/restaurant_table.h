// One dining table of a business: identity and seating, live state, floor-plan place and
// shape, membership of a merged group, and its availability schedule and blocked dates.
#pragma once

#include "app/base/json/json_fwd.h"
#include "app/base/json/json_map.h"
#include "app/models/reviews.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

struct RestaurantTableLayout {
    double width = 120.0; // floor-plan units
    double height = 120.0;
    double rotation = 0.0;
    QString shape = QStringLiteral("RECT"); // "RECT" or "ROUND"

    static RestaurantTableLayout fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
};

struct TableCoordinates {
    double x = 0.0;
    double y = 0.0;
};

struct RestaurantTable {
    QString id;
    QString businessId;
    QString tableName;
    QString tableNumber;
    int64_t capacity = 2;
    QString tableType = QStringLiteral("INDOOR");
    bool isSmoking = false;
    bool isWindowSeat = false;
    bool isPrivate = false;
    bool isWheelchairAccessible = false;
    QString status = QStringLiteral("AVAILABLE");
    std::optional<QString> currentReservationId;
    QString currentPosOrderId; // a held order is bound as "hold:<id>"
    int64_t guestCount = 0;
    std::optional<QDateTime> occupiedAt;
    int64_t floorNumber = 1;
    std::optional<TableCoordinates> coordinates;
    RestaurantTableLayout layout;
    QString mergedGroupId;
    bool isMergePrimary = false;
    QStringList mergedMemberIds;
    std::optional<jsonio::JsonMap> preMergeSnapshot;
    std::optional<QDateTime> mergedAt;
    bool isActive = true;
    std::vector<TimeSchedule> availability;
    QStringList blockedDates;
    QDateTime createdDate;
    QDateTime updatedDate;

    // A blank table created now.
    static RestaurantTable empty();
    static RestaurantTable fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    // All 29 keys; absent values as null.
    jsonio::Object toMap() const;
    RestaurantTable clone() const;

    // In a merged group and not its primary.
    bool isMergedSecondary() const;
    // Only "OCCUPIED" (trimmed, any case) counts.
    bool isOccupied() const;
};
