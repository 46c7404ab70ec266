// A restaurant's information panel: its phone, today's hours and the week's, and where it is
// (its address and the point of its map).
// Today is the restaurant's own day (its time zone on the program's clock), a week shorter than
// seven entries shows "--:--" rather than another day's hours, and a day marked closed reads
// "Closed today".
#pragma once

#include "app/models/business.h"
#include "app/models/reviews.h"
#include "framework/controller.h"
#include "framework/rx.h"

#include <QtCore/QString>

#include <functional>
#include <optional>
#include <vector>

class RestaurantMoreInfoViewController : public fw::Controller {
public:
    // `use24Hour` tells whether the system asks for a 24-hour clock; the system's locale when empty.
    explicit RestaurantMoreInfoViewController(Business business, std::function<bool()> use24Hour = {});

    fw::Rx<QString> businessName;
    fw::Rx<QString> phoneNo;
    fw::Rx<QString> address;
    fw::Rx<QString> cityName;
    fw::Rx<QString> todayText;
    fw::Rx<bool> showFullSchedule{true};
    // The restaurant's point, for the map of its location; 0 where its address gives none.
    double latitude = 0;
    double longitude = 0;
    std::vector<TimeSchedule> businessTimings;

    // "9:05 AM" / "09:05"; "--:--" for an empty text; the text itself when it is not a time.
    QString formatTimeAMPM(const QString& text) const;
    // The week's row of one entry: "9:00 AM — 11:00 PM", or "Closed".
    QString scheduleText(const TimeSchedule& day) const;
    void fill();
    // Dials the stored number when it holds only digits, "+", spaces, "-" and parentheses.
    bool callRestaurant() const;
    static bool isDialable(const QString& number);

private:
    Business m_business;
    std::function<bool()> m_use24Hour;
};
