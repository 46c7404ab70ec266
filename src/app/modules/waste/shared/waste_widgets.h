// The parts both waste screens show: the selected items with their counts and values, and the
// save under them.
#pragma once

#include <memory>

class QWidget;
class WasteRecordingController;

namespace waste_widgets {

// The selected bundles, each with minus, count, plus, its value and a remove button, the total,
// and (with `withSave`) the Save button; redrawn when the selection changes. Object names:
// wasteSelectedTitle, wasteBundle_<bundle id> (wasteBundleMinus_…, wasteBundleCount_…,
// wasteBundlePlus_…, wasteBundleRemove_…), wasteSelectedTotal, wasteSaveButton.
QWidget* selectedItems(std::shared_ptr<WasteRecordingController> controller, bool withSave, QWidget* parent);

} // namespace waste_widgets
