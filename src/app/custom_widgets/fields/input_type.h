// Input formatters for number fields. A formatter sees the value before the edit and the value
// the edit would produce, and returns the value to keep, so it can refuse an edit outright
// (keep the old value) as well as trim what was typed. Formatters of a list run in order, each
// on the result of the one before.
//
// These rules shape what is typed; validation of a field only asks whether a required field is
// filled (see field_error_state.h).
#pragma once

#include "framework/form_field.h"

#include <QtCore/QString>

#include <functional>
#include <vector>

namespace kit {

// A field's text with its cursor position (0 … text length).
struct EditValue {
    QString text;
    int cursor = 0;

    static EditValue atEnd(const QString& text) { return {text, int(text.size())}; }
    bool operator==(const EditValue&) const = default;
};

using EditFormatter = std::function<EditValue(const EditValue& before, const EditValue& after)>;
using EditFormatters = std::vector<EditFormatter>;

// Runs `formatters` in order on an edit from `before` to `after`.
EditValue applyFormatters(const EditFormatters& formatters, const EditValue& before, const EditValue& after);

// The formatters as one rule of a form field: the field's current text is the value before the
// edit, and the cursor is taken to be at the end of each text.
fw::FormField::Formatter asFieldFormatter(const fw::FormField& field, EditFormatters formatters);

class InputType {
public:
    // Used where a field has no upper bound; a maximum of 0 or below means the same.
    static constexpr double noLimit = 112233445555.0;

    // Digits with at most one point and `decimalPlaces` decimals (or digits only), and a value
    // no greater than `maximum`: a larger value leaves the field as it was.
    static EditFormatters maxValueFilter(double maximum, bool decimalsAllowed, int decimalPlaces);
    // As maxValueFilter, with the maximum read at every edit (it may follow another field).
    static EditFormatters maxValueFilterFrom(std::function<double()> maximum, bool decimalsAllowed,
                                             int decimalPlaces);
    // Keeps only digits and points (phone numbers pair it with a length limit).
    static EditFormatter number();
    // A latitude or longitude as it is typed: an optional leading minus, digits and at most one
    // point, at most `maxLength` characters. Any other edit leaves the field as it was, so a
    // stray letter or a second point never gets in ("-" and "." alone may stand while typing).
    static EditFormatter coordinate(int maxLength = 20);
};

} // namespace kit
