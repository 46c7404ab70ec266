// The ingredient picker's screen: the kit's card form over the picker's controller (the raw
// materials in a searchable grid of ticked cards beside the ticked ones, each with a typed
// quantity); and its opener.
#pragma once

#include "app/models/business.h"
#include "app/models/composite_product_info.h"
#include "app/models/product.h"
#include "app/modules/product_editor/web/views/card_picker_popup_view.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class SelectRawMaterialsWebPopupController;
class RawMaterialCatalogue;

namespace fw {
class Navigator;
}

class SelectRawMaterialsWebPopupView : public CardPickerPopupView {
public:
    explicit SelectRawMaterialsWebPopupView(std::shared_ptr<SelectRawMaterialsWebPopupController> controller,
                                            QWidget* parent = nullptr);
};

// The raw-material quick add a picker opens for a business; the stored raw material or none.
using RawPickerQuickAdd = std::function<QCoro::Task<std::optional<Product>>(Business)>;

// Opens the picker as a dialog over `navigator` on the program's raw materials (or `catalogue`);
// resolves to the new ingredient list, or none when it was cancelled. With `quickAdd` the picker
// offers "Add New".
QCoro::Task<std::optional<std::vector<CompositeProductInfo>>>
openSelectRawMaterialsDialog(fw::Navigator& navigator, std::vector<CompositeProductInfo> previous, Business business,
                             int selectedIndex, QString contextLabel, std::shared_ptr<RawMaterialCatalogue> catalogue = {},
                             RawPickerQuickAdd quickAdd = {});
