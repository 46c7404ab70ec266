// The plain controls the delivered step's sheet and its phone page bind to the step's choices:
// each starts as the choice stands and writes what the user does back into it.
#pragma once

#include "framework/rx.h"

#include <QtCore/QString>

class QCheckBox;
class QLineEdit;
class QWidget;

namespace cpm_controls {

// A check box named `name` (with `text` beside it, if any), ticked as `flag` is; a toggle sets it.
QCheckBox* flagBox(fw::Rx<bool>& flag, const QString& name, QWidget* parent, const QString& text = {});
// A line edit named `name` showing `text`; what the user types is set into it.
QLineEdit* textEdit(fw::Rx<QString>& text, const QString& name, const QString& placeholder, QWidget* parent);

} // namespace cpm_controls
