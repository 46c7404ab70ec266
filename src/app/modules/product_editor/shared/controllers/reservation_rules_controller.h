// The reservation rules editor's state: its fields over the form's rules record. Every change a
// user makes lands in the record at once, so the Save checks exactly what the screen shows.
#pragma once

#include "app/models/reservation.h"
#include "framework/controller.h"
#include "framework/form_field.h"
#include "framework/rx.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QTime>

#include <optional>

#include <qcoro/qcorotask.h>

class ReservationRulesController {
public:
    // `rules` is the form's record; it must outlive the editor.
    explicit ReservationRulesController(ReservationRules* rules);

    fw::FormField reservationDateField; // as the date field shows it, "dd-MM-yyyy"
    fw::FormField maxGuestsField;
    fw::FormField openingTimeField; // "HH:mm"
    fw::FormField closingTimeField;
    fw::FormField adultPriceField;
    fw::FormField childPrice10To18Field;
    fw::FormField childPriceBelow10Field;
    fw::FormField advanceBookingDaysField;
    fw::FormField minAdvanceHoursField;
    fw::Rx<bool> cbAllowChildren{false};
    fw::Rx<bool> cbConfigureAdvancedOptions{false};

    // A day written "yyyy-MM-dd" or "dd-MM-yyyy" (one-digit day and month too); invalid when neither.
    static QDate readReservationDay(const QString& text);
    // Fills the fields from the record (after the form loaded or replaced it).
    void load();
    // Turning children off prices both child tickets at 0.
    void setAllowChildren(bool on);
    // A picked time as "HH:mm"; none leaves the field as it was.
    void setOpeningTime(std::optional<QTime> time);
    void setClosingTime(std::optional<QTime> time);

    // The refusal of the first count or price whose text cannot be read (each refused field shows
    // its own); none when all are readable or empty. The form is not saved while one is refused.
    std::optional<QString> refusedEntry();

private:
    void writeWhole(std::optional<int64_t> value, int64_t ReservationRules::*member);
    ReservationRules* m_rules;
    bool m_loading = false;
    fw::SubscriptionBag m_listeners;
};
