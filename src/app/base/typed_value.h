// Typed values: the one place that reads what a person typed into an amount, a percentage, a
// quantity, a date or a time, and refuses what it cannot read. Every reader gives either the value
// the text says or the text of the refusal to show under the field; it never gives a changed value
// (a stripped "12.50" read as 1250, a 150 % cut to 15, a date it could not read dropped).
//
// The rules, the same for every field of a kind:
//   - blanks around the text are ignored; an empty text is neither a value nor a refusal (the
//     field's required rule decides whether one is needed);
//   - digits are 0-9 with a point for the fraction; exponents ("1e3"), letters and signs other
//     than a leading minus are refused;
//   - commas may group thousands the way amounts are shown here ("1,250", "12,500",
//     "1,25,000"): the group before the point or the end has three digits, the others two or
//     three. Any other comma ("12,50", a decimal comma elsewhere) is refused, as it is ambiguous;
//   - a minus is refused wherever negatives make no sense, with a message that says so;
//   - an amount in whole currency units takes no fraction ("12.00" is 12, "12.50" is refused);
//     one that may carry places takes at most that many (extra zeros are fine);
//   - a percentage may end in "%" and is refused above its limit;
//   - a date is read as ISO "2026-12-29", day first with "/", "-" or "." ("29/12/2026",
//     "29-12-2026": the business is in Pakistan, where the day comes first), or with the month
//     in English words ("29 Dec 2026", "29 December 2026", "Dec 29, 2026"); a year has four
//     digits; anything else, or a day the calendar does not have, is "Invalid date format";
//   - a time is read as 24-hour "18:00" (seconds optional) or "1800", or 12-hour "6:00 PM",
//     "6 pm", "6:30am"; anything else is "Invalid time format".
#pragma once

#include "app/base/decimal.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QTime>

#include <cstdint>
#include <functional>
#include <optional>

namespace fw {
class FormField;
}

namespace typed {

// What a typed text says: its value, or the refusal to show. Both empty: nothing was typed.
template <typename T>
struct Reading {
    std::optional<T> value;
    QString error;

    bool isEmpty() const { return !value && error.isEmpty(); }
    explicit operator bool() const { return value.has_value(); }
};

struct AmountRule {
    // Places the amount may carry: 0 for whole currency units (the value is then in whole
    // units), else the value is in minor units of this many places (1250 for "12.50" with 2).
    int decimals = 0;
    bool allowZero = true;
    bool allowNegative = false;
    std::optional<int64_t> most; // in the value's units
    // When set, every refusal shows this text (a screen's own wording, "Enter a valid payment
    // amount.").
    QString message;
};
Reading<int64_t> readAmount(const QString& typed, const AmountRule& rule = {});

struct PercentRule {
    Decimal most = Decimal::fromInt(100);
    int decimals = 2;
    bool allowZero = true;
    QString aboveMessage; // above `most`; empty: "Enter a percentage of at most <most>%"
    QString message;      // as AmountRule::message
};
Reading<Decimal> readPercent(const QString& typed, const PercentRule& rule = {});

struct QuantityRule {
    int decimals = 3; // at most 4, the places of Decimal
    bool allowZero = true;
    std::optional<Decimal> most;
    QString message;
};
Reading<Decimal> readQuantity(const QString& typed, const QuantityRule& rule = {});

// A count of things (seats, a floor, minutes, pieces): a whole number, never negative. "2.5" is
// refused rather than read as 25, "-5" rather than read as 5.
struct CountRule {
    bool allowZero = true;
    std::optional<int64_t> most;
    QString aboveMessage; // above `most`; empty: "Enter at most <most>"
    QString message;      // as AmountRule::message
};
Reading<int64_t> readCount(const QString& typed, const CountRule& rule = {});

Reading<QDate> readDate(const QString& typed);
// A month as typed into a month field ("December 2026", "Dec 2026", "12/2026", "2026-12") or as
// any date readDate reads: the first day of that month.
Reading<QDate> readMonth(const QString& typed);
Reading<QTime> readTime(const QString& typed);

// The texts of the refusals that are the same in every form.
QString dateRequiredText(); // "Date is required"
QString invalidDateText();  // "Invalid date format"
QString invalidTimeText();  // "Invalid time format"

// Makes `field` a field of the kind: its validator refuses what the reader refuses (an empty
// text passes unless the field is required). The controller reads the value with the reader.
// It is a reading rule: a text the reader refuses would be saved as another value ("12.50" as
// 1250, "abc" as 0), so even the kit's plain required check refuses it.
void makeAmountField(fw::FormField& field, AmountRule rule = {});
void makePercentField(fw::FormField& field, PercentRule rule = {});
void makeQuantityField(fw::FormField& field, QuantityRule rule = {});
void makeCountField(fw::FormField& field, CountRule rule = {});
// The one rule of every date field, typed or picked: a text readDate refuses is "Invalid date
// format", and `required` gives "Date is required" for an empty one. A typed date field's text is
// "yyyy-MM-dd" once a date is read; the picked one (CustomDatePicker) shows "dd-MM-yyyy", which
// readDate reads too. Making a field a date field again changes nothing.
void makeDateField(fw::FormField& field, bool required = true);
void makeTimeField(fw::FormField& field, bool required = true);

} // namespace typed
