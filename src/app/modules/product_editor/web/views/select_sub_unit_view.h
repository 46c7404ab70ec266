// The unit picker on screen, the kit's picker over SelectSubUnitController: a pop-up over the
// raw-material form, and a page of its own on the phone layout's route.
#pragma once

#include "app/modules/product_editor/shared/controllers/select_sub_unit_controller.h"

#include <functional>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

class QWidget;

namespace fw {
class Navigator;
}

// Opens the picker as a pop-up over `navigator` on the configured units, marked on the current
// choice; the picked unit and sub-unit, or none when it was closed without a choice.
QCoro::Task<std::optional<std::pair<Unit, SubUnit>>> openSelectSubUnitDialog(fw::Navigator& navigator, QString unitId,
                                                                             QString subUnitId);

// The picker as a page; `done` gets the picked pair, or nothing on Cancel.
QWidget* selectSubUnitPage(const SelectSubUnitController& controller,
                           std::function<void(std::optional<SelectSubUnitController::Choice>)> done);
