// Two-way bindings between a FormField and the widget that edits it.
//
// Each binding shows the field's text, enabled state and (in the optional label) its error, and
// writes what the user changes back through FormField::input(), so the field's formatters shape
// it. A change the binding itself makes to the widget is never written back, so the two sides do
// not echo each other. The binding takes the keyboard focus when the field asks for it and
// reports Enter in the widget as FormField::submitted() (a form group then moves on or submits);
// a multi-line editor keeps Enter for new lines.
//
// Lifetime: a binding ends when its widget is destroyed or when the returned handle is dropped
// or cancelled, whichever comes first; release() the handle to tie it to the widget alone. The
// field may go first: the widget then simply stops being written to.
//
// What the field's text means per widget:
//   bindText       the line edit's text;
//   bindMultiLine  the plain text editor's text;
//   bindChoice     the chosen item's value: its Qt::UserRole data as text, or its text when it
//                  has no data; a value no item has shows no item. Only the user's choices are
//                  written back, so filling the drop-down with items never changes the field;
//   bindDate       "yyyy-MM-dd"; an empty field shows the widget's minimum date (give the widget
//                  a special value text such as "Select date" for it), and choosing the minimum
//                  date empties the field;
//   bindPin        a masked line edit that takes digits only, at most `length` of them;
//   bindSwitch     switchText(true) ("true") when checked, empty when not.
#pragma once

#include "framework/form_field.h"

class QAbstractButton;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace fw {

inline QString switchText(bool on)
{
    return on ? QStringLiteral("true") : QString();
}

[[nodiscard]] Subscription bindText(FormField& field, QLineEdit* edit, QLabel* errorLabel = nullptr);
[[nodiscard]] Subscription bindMultiLine(FormField& field, QPlainTextEdit* edit, QLabel* errorLabel = nullptr);
[[nodiscard]] Subscription bindChoice(FormField& field, QComboBox* box, QLabel* errorLabel = nullptr);
[[nodiscard]] Subscription bindDate(FormField& field, QDateEdit* edit, QLabel* errorLabel = nullptr);
[[nodiscard]] Subscription bindPin(FormField& field, QLineEdit* edit, int length, QLabel* errorLabel = nullptr);
[[nodiscard]] Subscription bindSwitch(FormField& field, QAbstractButton* button, QLabel* errorLabel = nullptr);

} // namespace fw
