// CustomDatePicker: the kit's date field. A read-only, outlined text box showing one date as
// "dd-MM-yyyy", with a calendar icon; a tap or the Space key opens the date dialog (a pop-up of
// the navigator) on the shown date, or on today's month when it shows none. OK sets the text to
// the picked day and calls onChanged with its ISO-8601 text ("2025-03-05T00:00:00.000"); Cancel
// leaves everything as it was.
//
// One time base: every date the field sets, shows and reads is a calendar day of the business
// (UTC plus the business's hour offset), not of this computer. setText shows a moment's business
// day; getTimeStamp turns the day back into the UTC bounds of that business day. The day read is
// the last one picked, else the one the box shows (a form filled by setText and never picked
// still reads its date), and "now" only when the box shows no date.
//
// Validation is twofold. The kit's own required check (validate, field_error_state.h) says
// "This field is required"; it shows after the frame, and a pick clears it at once. The form's
// check of the field (its fw::FormField rules, and formFieldCheck through the form-field key)
// says "Date is required" for an empty required field and "Invalid date format" for a text that
// is no date, with the same reader and texts as every typed date (typed_value.h); a message of the
// kit's own check already shown takes precedence. The text lives in the caller's fw::FormField.
// The field is a kit field (CustomFieldBase), so FieldValidation validates and clears it with the
// text fields of its form; clearing shows today's business day, valid.
//
// A caller's onChanged that throws is logged ("Error in onChanged: " and the error) and the pick
// is forgotten, as if none were made; the shown text stays.
//
// The box is the kit's text input field in its outlined, read-only form with the calendar icon as
// its suffix and a tap as its action, so both fields share one frame, label and error line.
//
// Object names, with the field named "expiry": "expiryInput", "expiryLabel", "expiryError"
// ("expiryField" is the text input field inside).
#pragma once

#include "app/custom_widgets/fields/field_base.h"
#include "app/custom_widgets/fields/field_error_state.h"
#include "framework/form_field.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtWidgets/QWidget>
#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class FormFieldKey;
class QLineEdit;

namespace fw {
class Navigator;
}

namespace kit {

class CustomInputFieldCustom;
class TextInputField;

// The shown format of the date field.
inline const QString kDateFieldFormat = QStringLiteral("dd-MM-yyyy");

// The calendar day of a moment for a business `offsetHours` from UTC, and the UTC bounds of such
// a business day.
QDate businessDayOf(const QDateTime& moment, int offsetHours);
QDateTime businessDayStartUtc(QDate day, int offsetHours);
QDateTime businessDayEndUtc(QDate day, int offsetHours); // 23:59:59.999 of that day

struct DatePickerOptions {
    QString name = QStringLiteral("date");
    QString label;
    // Taken for the base's styles: a date field shows its label whenever the label is not blank.
    bool showLabel = true;
    QDate firstDate = QDate(1970, 1, 1);
    QDate lastDate = QDate(2030, 1, 1);
    bool isRequired = true;
    std::function<void(const QString&)> onChanged;
    fw::Navigator* navigator = nullptr; // where the dialog opens; the root navigator when null
    int businessOffsetHours = 0;        // the owning business's hours from UTC: its days are shown
    // The form-field key the form validates this field through (formFieldCheck) while it is
    // shown; none: the field is checked only through its fw::FormField.
    std::shared_ptr<FormFieldKey> formKey;
};

class CustomDatePicker : public QWidget, public CustomFieldBase {
public:
    // `controller` holds the shown text and must outlive the widget.
    CustomDatePicker(fw::FormField& controller, DatePickerOptions options, QWidget* parent = nullptr);
    ~CustomDatePicker() override;

    FieldErrorState& errorState();
    QLineEdit* input() const;
    // The box's border as drawn now.
    FieldBorder currentBorder() const;

    // The required check on `text`: false (and the error after the frame) for a required field
    // with an empty text.
    bool validate(const QString& text);
    bool validate() { return validate(getCustomText()); }
    void markFieldAsValid();
    void markFieldAsInvalid();
    void clearValidationErrorOnInput(const QString& text);

    QString getCustomText() const;
    // The moment's business day as text ("" for none); leaves the field valid.
    void setText(const std::optional<QDateTime>& value);
    // The read day's start (isDayStart) or end in UTC; the current UTC time when there is no day.
    QDateTime getTimeStamp(bool isDayStart = false) const;
    // The shown day, or the last picked one when the text is empty or no date.
    std::optional<QDate> initialValueFromController() const;
    std::optional<QDate> selectedDate() const { return m_selected; }
    // Hint of the empty box: "Select date", the label when it begins with "select", else
    // "Select <label>".
    QString effectiveHintText() const;

    // Opens the dialog; completes when it closed.
    QCoro::Task<> openPicker();
    // What a confirmed pick does (the dialog's OK).
    void pick(QDate day);

    // The form's check of the field, as its form-field key runs it: "Date is required" for an
    // empty required field (the pick is forgotten), "Invalid date format" for a text that is no
    // date; else the shown day becomes the picked one, the kit's check runs and the answer is
    // empty. The message is shown under the box unless the kit's own error already shows, which
    // is then the answer.
    QString formFieldCheck();

    bool validateFormState() override;
    bool validateField() override;
    // Shows today's business day and clears the error at once; an earlier pick is forgotten.
    void clearField() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    fw::FormField& m_field;
    DatePickerOptions m_options;
    // The box's field instance; its error state is this field's.
    std::unique_ptr<CustomInputFieldCustom> m_box;
    TextInputField* m_boxWidget = nullptr;
    std::optional<QDate> m_selected;
    bool m_open = false;
};

// The kit's date field over the form-field registry's entry `registered` (its text and its key):
// the text stays registered for the program's run, so the field shows the day last picked in it
// whenever it is built again. `options` gives everything else; its name defaults to `registered`.
CustomDatePicker* registeredDateField(const QString& registered, DatePickerOptions options, QWidget* parent);

// A date field of a filter row, over the registry's entry `registered`: optional, without a
// caption (the hint names the box: "Select Start Date"), days from 2000 to 2100; a picked day goes
// to `onDay` as the calendar day it is.
CustomDatePicker* registeredFilterDateField(const QString& registered, const QString& name, const QString& label,
                                            int businessOffsetHours, std::function<void(QDate)> onDay, QWidget* parent);

} // namespace kit
