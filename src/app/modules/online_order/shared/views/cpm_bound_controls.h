// The plain controls the delivered step's sheet and its phone page bind to the step's choices:
// each starts as the choice stands and writes what the user does back into it.
#pragma once

#include "framework/rx.h"

#include <QtCore/QString>

class QLineEdit;
class QWidget;
class SwitchTile;

namespace cpm_controls {

// A switch row named `name` (its title and the line under it, if any, before the switch), on as
// `flag` is; a tap sets it.
SwitchTile* flagSwitch(fw::Rx<bool>& flag, const QString& name, QWidget* parent, const QString& title = {},
                       const QString& subtitle = {});
// A line edit named `name` showing `text`; what the user types is set into it.
QLineEdit* textEdit(fw::Rx<QString>& text, const QString& name, const QString& placeholder, QWidget* parent);

} // namespace cpm_controls
