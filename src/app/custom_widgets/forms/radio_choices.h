// A field's choices as radio buttons in a plain box, one a line: the button of the value the
// field holds is checked (none when it holds another), and a pick writes that choice's value
// into the field as the person's edit. Follows the field's choices and value while it lives.
//
// Object names: <name> for the box, <name>_<index> for each button, in the choices' order.
#pragma once

#include <QtCore/QString>

class QWidget;

namespace fw {
class FormField;
}

namespace kit {

// `field` must outlive the box (a controller's field).
QWidget* radioChoices(fw::FormField& field, const QString& name, QWidget* parent);

} // namespace kit
