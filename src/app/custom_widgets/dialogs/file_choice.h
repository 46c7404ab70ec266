// The file a person picks (or names, in a save dialog) in one of the program's file dialogs.
#pragma once

#include <QtCore/QString>

#include <optional>

#include <qcoro/qcorotask.h>

class QFileDialog;

namespace kit {

// Opens `dialog` (set up by the caller), which deletes itself once closed; the first file chosen,
// or nothing when the person cancels.
QCoro::Task<std::optional<QString>> chosenFile(QFileDialog* dialog);

} // namespace kit
