// The desktop's check-in and check-out: a sheet over the dashboard with who is checking in,
// where their day stands and the one action, and what the dashboard does with its result.
#pragma once

#include "app/modules/hr/check_in_check_out/shared/check_in_result.h"
#include "framework/rx.h"

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class CheckInCheckOutController;
class QWidget;

namespace CheckInCheckOutDialogUtils {

// The body of the sheet over `controller`, rebuilt as its values change.
QWidget* dialogBody(std::shared_ptr<CheckInCheckOutController> controller, QWidget* parent);
// Opens the sheet with a fresh controller; its result, or nothing when it was closed.
QCoro::Task<std::optional<CheckInResult>> showWebPopup();
// A result sets the opener's flag and time text; no result makes it read its state again.
QCoro::Task<void> applyResult(fw::Rx<QString>& checkInTime, fw::Rx<bool>& isCheckedIn,
                              std::function<QCoro::Task<void>()> reload, std::optional<CheckInResult> result);

} // namespace CheckInCheckOutDialogUtils
