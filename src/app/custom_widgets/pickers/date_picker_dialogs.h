// The kit's calendar dialogs, both on the toolkit's QCalendarWidget styled by us:
//   DatePickerDialog       one date, with "Select date", Cancel and OK; opened by the date field.
//                          It opens on the day grid; its pencil switches to typing the date
//                          ("Enter Date", dd-MM-yyyy), where OK refuses a text that is no date
//                          ("Invalid format.") or lies outside the
//                          bounds ("Out of range.");
//   DateRangePickerDialog  a from-to range: the first tap picks the start, the second the end (a
//                          tap before the start starts over from there); the days between are
//                          marked. Save needs a start; a range of one day is a start alone.
// Both are contents of navigator pop-ups and close through their own DialogHandle with a QDate
// or a kit::DateRange; Cancel, Escape and the barrier close them without a value.
//
// Colours come from DatePickerColors for the mode in force and follow a theme switch while open.
//
// Object names: "datePicker", "datePickerTitle", "datePickerCalendar", "datePickerCancel",
// "datePickerOk", "datePickerMode" (the calendar / typing switch), "datePickerEntry",
// "datePickerEntryError"; "dateRangePicker", "dateRangeTitle", "dateRangeHeader", "dateRangeCalendar",
// "dateRangeCancel", "dateRangeSave".
#pragma once

#include "framework/route_context.h"
#include "framework/subscription.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kit {

// A from-to pair; start is never after end.
struct DateRange {
    QDateTime start;
    QDateTime end;
    bool operator==(const DateRange&) const = default;
};

// The colour scheme of the calendar dialogs in one mode.
struct DatePickerColors {
    QColor primary, onPrimary;
    QColor secondaryContainer, onSecondaryContainer; // days inside a range
    QColor surface, onSurface, outline;
    QColor disabledText;
    QColor buttonText; // Cancel and OK
    static DatePickerColors forMode(bool dark);
    static DatePickerColors current();
};

// The range dialog's size in a window: 48 less than the window each way, at most 520 × 620,
// never below 0. These bounds are not scaled.
QSize centeredDateRangeDialogArea(QSize window);

// The calendar both dialogs use: bounded to [first, last], styled for the mode in force.
class PickerCalendar;

class DatePickerDialog : public QWidget {
public:
    // Opens on `initial` (none: on `today`'s month, with no day chosen yet).
    DatePickerDialog(fw::DialogHandle handle, QDate first, QDate last, std::optional<QDate> initial, QDate today,
                     QString title = {}, QWidget* parent = nullptr);
    ~DatePickerDialog() override;

    QCalendarWidget* calendar() const;
    std::optional<QDate> chosen() const { return m_chosen; }
    bool isTyping() const { return m_typing; }

private:
    void restyle();
    void setTyping(bool typing);
    // The typed date when it is one within the bounds; else shows why not and gives none.
    std::optional<QDate> typedDate();

    fw::DialogHandle m_handle;
    PickerCalendar* m_calendar = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_headline = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QToolButton* m_mode = nullptr;
    QWidget* m_entryPanel = nullptr;
    QLabel* m_entryLabel = nullptr;
    QLineEdit* m_entry = nullptr;
    QLabel* m_entryError = nullptr;
    bool m_typing = false;
    std::optional<QDate> m_chosen;
    fw::Subscription m_themeSubscription;
};

class DateRangePickerDialog : public QWidget {
public:
    // `today` (when valid) is ringed.
    DateRangePickerDialog(fw::DialogHandle handle, QDate first, QDate last, QDate initialStart, QDate initialEnd, QString title,
                          QDate today = {}, QWidget* parent = nullptr);
    ~DateRangePickerDialog() override;

    QCalendarWidget* calendar() const;
    std::optional<QDate> start() const { return m_start; }
    std::optional<QDate> end() const { return m_end; }
    // What a tap on `day` does: picks the start, or the end, or starts over.
    void tapDay(QDate day);
    // centeredDateRangeDialogArea of the window it is shown in.
    QSize sizeHint() const override;

private:
    void refresh();
    void restyle();

    fw::DialogHandle m_handle;
    PickerCalendar* m_calendar = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_header = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    std::optional<QDate> m_start;
    std::optional<QDate> m_end;
    fw::Subscription m_themeSubscription;
};

} // namespace kit
