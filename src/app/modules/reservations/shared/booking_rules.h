// The rules of a booking that every reservation screen shares: when a reservable product can be
// booked (its window, on the business's own clock), the times it offers, what a party costs, how
// a stored date, time and status read, and how many places are left. Pure functions: the clock,
// the zone and the records are handed in.
#pragma once

#include "app/models/reservation.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QTime>
#include <QtCore/QTimeZone>

#include <optional>
#include <utility>
#include <vector>

namespace booking {

// "yyyy-M-d", else "d-M-yyyy"; none when neither reads as a real date.
std::optional<QDate> parseReservationDate(const QString& text);

struct Window {
    QDateTime opens;  // 00:01 of the day `advanceBookingDays` before the event
    QDateTime closes; // `minAdvanceBookingHours` before the event's day begins
};
// In `zone`; none without rules or without a readable date (booking is then always open).
// Days are calendar days (a day of a clock change is still one day).
std::optional<Window> bookingWindow(const std::optional<ReservationRules>& rules, const QTimeZone& zone);

enum class WindowState { before, within, after };
WindowState windowState(const std::optional<Window>& window, const QDateTime& now);

// The notice of a closed window; empty inside it. The form speaks of "Reservation booking" at
// the till; the product detail names the opening moment in the same way in both modes.
QString windowMessage(WindowState state, const std::optional<Window>& window, const QTimeZone& zone, bool pointOfSale);

// The seats of an availability reply: an integer, or a text that reads as one, held to 0..max;
// none when the value is absent or does not read.
std::optional<int64_t> seatsFromReply(const QString& text, bool present, int64_t maxPartySize);
int64_t clampSeats(int64_t seats, int64_t maxPartySize);

// Minutes of the day of "H:mm" (a third part is ignored); none when it does not read.
std::optional<int> minutesOf(const QString& clock);
// The time of day a form starts from "H:mm" (a third part is ignored): an hour that does not read
// (or lies outside the day) stands as `unreadableHour`, such a minute as 0; none with fewer than
// two parts.
std::optional<QTime> timeOfDayOr(const QString& clock, int unreadableHour);
// The bookable starts, every 30 minutes from opening, the closing time always the last; a
// closing time at or before the opening runs past midnight. Under an hour: the opening and the
// midpoint.
std::vector<QTime> timeSlots(const std::optional<ReservationRules>& rules);
// Each slot with its end: the next slot, the last one ending at the closing time.
std::vector<std::pair<QTime, QTime>> timeSlotRanges(const std::optional<ReservationRules>& rules);
// Whether a time is a bookable start of the rules (always, when the rules give no hours).
bool isBookableTime(const std::optional<ReservationRules>& rules, const QTime& time);
// The slot nearest `time` (the earlier one on a tie); `time` itself when there are no slots.
QTime nearestSlot(const std::optional<ReservationRules>& rules, const QTime& time);

// 12-hour clock: "07:30 PM", midnight "12:00 AM".
QString formatTimeOfDay(const QTime& time);
// A stored "yyyy-M-d" as "07 Mar 2025" (day, year and a month outside 1 to 12 as written); any
// other text trimmed and unchanged; empty as "—".
QString formatDateDisplay(const QString& stored);
// A stored "H:mm" on the 12-hour clock, "07:30 PM": the hour taken modulo 24, a part that does not
// read counting as 0 ("9" reads 09:00 AM); empty as "—".
QString formatTimeDisplay(const QString& stored);

enum class Status { pending, accepted, rejected, other };
// Compared without regard to case; empty counts as pending.
Status statusOf(const QString& status);
// "Accepted", "Rejected", else "Pending".
QString statusLabel(const QString& status);

// The name before a bracketed suffix ("Family BBQ Night (Terrace)" → "Family BBQ Night"), the
// whole name when it starts with the bracket, "Reservation" when empty.
QString productDisplayName(const QString& name);
// The rules' adult price when it is at least 1, else the product's selling price when it is at
// least 1, else 0.
int64_t effectiveAdultPrice(const std::optional<ReservationRules>& rules, int64_t sellingPrice);
bool pricesChildren(const std::optional<ReservationRules>& rules);
// A count typed by a person: the trimmed text as a whole number, 0 when it is not one.
int64_t countOf(const QString& typed);

// Places left: the capacity less what is booked, never below 0 nor above the capacity (a
// negative capacity leaves none).
int64_t remainingPlaces(int64_t capacity, int64_t booked);

} // namespace booking
