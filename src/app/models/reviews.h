// Reviews, ratings and the opening hours of one weekday, carried by businesses, products and
// deals.
#pragma once

#include <optional>

#include "app/base/json/json_fwd.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

// Rating totals of a business, product or deal. Ratings are not money: plain doubles.
struct Rating {
    int64_t totalVoters = 0;
    double totalRating = 0.0;
    int64_t star1 = 0;
    int64_t star2 = 0;
    int64_t star3 = 0;
    int64_t star4 = 0;
    int64_t star5 = 0;
    double average = 0.0;

    static Rating empty() { return {}; }
    static Rating fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const; // leaves the average out
};

// One customer review of a business ("business") or of an item ("item").
struct Reviews {
    QString id;
    QDateTime createdDate;
    QString businessId;
    QString receiverId;
    QString receiverName;
    QString receiverImageUrl;
    double rating = 0.0;
    QString featureType;
    QString description;
    QString itemId;
    QString orderId;
    int64_t orderNumber = 0;
    QStringList imageUrls;

    // The blank review of a new form: now, and order number -1.
    static Reviews empty();
    static Reviews fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
};

// Opening hours of one weekday ("HH:mm" texts).
struct TimeSchedule {
    QString dayName;
    QString openingTime;
    QString closingTime;
    bool isOpen = true;

    static TimeSchedule fromMap(const jsonio::Object& map, jsonio::ReadStatus& status);
    jsonio::Object toMap() const;
    QString toString() const;
    // Minutes after midnight of a time as the opening hours read it; none for a text that is no time.
    static std::optional<int> minutesOf(const QString& text);
};
