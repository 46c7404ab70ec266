// The options of a dialog a screen opens in the window's centre over the pop-ups' shared barrier.
#pragma once

#include "framework/navigator.h"
#include "framework/routes.h"

#include <QtCore/QString>

namespace centred_dialog {

// A dialog named `name` in the centre; a tap on the barrier closes it only when `dismissible`.
// `binding`, when given, runs as it opens (it registers what the dialog's body finds).
fw::PopupOptions options(const QString& name, bool dismissible, fw::Binding binding = {});

} // namespace centred_dialog
