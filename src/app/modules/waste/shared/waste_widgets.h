// The parts the waste screens show: the selected items with their counts and values, and the
// save under them.
#pragma once

#include "app/modules/waste/shared/waste_selection.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QFrame;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;
class WasteRecordingController;

namespace waste_widgets {

// A panel of bundles. Without the step actions the cards are read-only (an order's lines, whose
// counts are the order's). Object names: wasteSelectedTitle, wasteBundle_<bundle id>
// (wasteBundleMinus_…, wasteBundleCount_…, wasteBundlePlus_…, wasteBundleRemove_…),
// wasteSelectedEmpty, wasteSelectedQty, wasteSelectedTotal, wasteSaveButton.
struct BundlePanel {
    QString title;
    std::function<QString()> titleOf; // a title that follows the bundles, in place of `title`
    QString emptyText;
    const fw::RxList<waste::Bundle>* bundles = nullptr;
    std::function<int64_t()> totalQuantity;
    std::function<std::optional<int64_t>()> totalValue;
    // The Save button, shown when `onSave` is set; it takes presses only while `canSave` says so.
    std::function<void()> onSave;
    const fw::Rx<bool>* saving = nullptr;
    const fw::Rx<bool>* canSave = nullptr;
    std::function<void(const QString& bundleId)> onPlus;
    std::function<void(const QString& bundleId)> onMinus;
    std::function<void(const QString& bundleId)> onRemove;
    // The edit control of a bundle chosen in the product pop-up (shown where `canEdit` says so).
    std::function<void(const QString& bundleId)> onEdit;
    std::function<bool(const waste::Bundle& bundle)> canEdit;
    // The catalogue the lines of a configured bundle are named from (none: the names it holds).
    waste::ProductLookup products;
    waste::NameLookup names;
    // Whatever else the panel follows (a loading flag, a choice).
    std::vector<const fw::Rx<bool>*> alsoWatch;
    // The totals and the Save only while this says so (none: always).
    std::function<bool()> saveShown;
};
QWidget* bundlePanel(BundlePanel setup, QWidget* parent);

// A plain listing card named `objectName` over a column whose first row, `head`, starts with
// `name`, strong and wrapping and taking the row's room; the caller adds what stands at its right
// and what goes under it.
struct NamedCard {
    QFrame* card;
    QVBoxLayout* column;
    QHBoxLayout* head;
};
NamedCard namedCard(const QString& objectName, const QString& name, QWidget* holder);

// The catalogue's selection, each bundle with minus, count, plus, its value and a remove button,
// the total, and (with `withSave`) the Save button; redrawn when the selection changes.
QWidget* selectedItems(std::shared_ptr<WasteRecordingController> controller, bool withSave, QWidget* parent);

} // namespace waste_widgets
