// The kit's fields for typed dates and times (amounts, percentages and quantities are the kit's
// text field over a field made by typed::make…Field, which needs no widget of its own: the text
// the person typed stays as typed and the controller reads it with the typed readers).
//
// TypedDateField: a line edit the person types a date into, with a calendar button beside it.
//   What is typed stays in the box as typed. The field's text is the day read from it as
//   "yyyy-MM-dd" (typed::readDate, or typed::readMonth for a month field), or the typed text
//   itself when it reads as no date, so the field's rule refuses it ("Invalid date format")
//   instead of dropping it. A day set by the controller or picked in the calendar shows in the
//   display format. The calendar opens on the field's day, or on the business's today
//   (fw::businessToday, or the `today` given) when it holds none. The error shows under the box
//   when the person leaves a box that holds something unreadable, and on the form's check.
// TypedTimeField: the same for a time ("18:00", "6:00 PM", "6 pm", "1800"): the field's text is
//   "HH:mm" once read; an optional pick action (a clock button) lets the owner open its picker.
//
// Both work alone (a dialog that is no kit form) and as the kit form's date, month and time rows.
// The box is the kit's text field (TextInputField), so a typed field has the frame, label,
// required mark and error line of every other field. Object names, with the field named "expiry":
// "expiry" (the text field), "expiryInput" (its line edit), "expiryLabel", "expiryError",
// "expiryCalendarButton", "expiryCalendar" (the calendar while open); a time field's button is
// "<name>PickButton".
#pragma once

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QWidget>

#include <functional>

class QCalendarWidget;
class QLabel;
class QLineEdit;
class QToolButton;

namespace fw {
class FormField;
}

namespace kit {

class TextInputField;

struct TypedDateOptions {
    QString name = QStringLiteral("date");
    QString label;                // none: no caption above the box
    QString hint;                 // empty: "Select date"
    QString displayFormat;        // how a read day shows; empty: "dd MMM yyyy" ("MMMM yyyy" for a month)
    bool month = false;           // a month field: the first day of the month typed or picked
    std::function<QDate()> today; // empty: fw::businessToday()
};

class TypedDateField : public QWidget {
public:
    // `field` must outlive the widget's use of it (the binding stops when the field goes).
    TypedDateField(fw::FormField& field, TypedDateOptions options, QWidget* parent = nullptr);
    ~TypedDateField() override;

    QLineEdit* input() const { return m_edit; }
    QToolButton* calendarButton() const { return m_button; }
    // The calendar while it is open, else null.
    QCalendarWidget* calendar() const { return m_calendar; }
    void openCalendar();

private:
    void typed(const QString& text);
    void show(const QString& value);
    QString shown(const QString& value) const;

    struct Binding;
    std::unique_ptr<Binding> m_binding;
    TypedDateOptions m_options;
    TextInputField* m_box = nullptr;
    QLineEdit* m_edit = nullptr;
    QToolButton* m_button = nullptr;
    QPointer<QCalendarWidget> m_calendar;
};

struct TypedTimeOptions {
    QString name = QStringLiteral("time");
    QString label;
    QString hint = QStringLiteral("HH:mm");
    std::function<void()> pick; // the owner's picker; none: no button
    bool pickOnly = false;      // with `pick`: the box takes no typing, and a tap on it picks
};

class TypedTimeField : public QWidget {
public:
    TypedTimeField(fw::FormField& field, TypedTimeOptions options, QWidget* parent = nullptr);
    ~TypedTimeField() override;

    QLineEdit* input() const { return m_edit; }

private:
    struct Binding;
    std::unique_ptr<Binding> m_binding;
    TextInputField* m_box = nullptr;
    QLineEdit* m_edit = nullptr;
};

} // namespace kit
