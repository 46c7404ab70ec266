// The fixed-items picker's screen: the kit's card form over the picker's controller (the catalogue
// by category tab and search, each card adding one or opening the configuration dialog, beside
// the chosen lines with their steppers, edit and remove); and its opener.
#pragma once

#include "app/models/business.h"
#include "app/models/product.h"
#include "app/modules/product_editor/product_editor_feature.h"
#include "app/modules/product_editor/web/views/card_picker_popup_view.h"

#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class SelectFixedProductsWebPopupController;
class OptionGroupCatalogue;

namespace fw {
class Navigator;
}

class SelectFixedProductsWebPopupView : public CardPickerPopupView {
public:
    // `look` names and titles the picker for the feature that opens it; a deal's own by default.
    explicit SelectFixedProductsWebPopupView(std::shared_ptr<SelectFixedProductsWebPopupController> controller,
                                             QWidget* parent = nullptr, ProductPickerLook look = {});
};

// Opens the picker as a dialog over `navigator` on the program's catalogue (or `catalogue`), or,
// `narrow`, as a page of the catalogue with a continue bar to the chosen lines; resolves to the
// chosen lines, or none when it was cancelled.
QCoro::Task<std::optional<std::vector<Product>>>
openSelectFixedProductsDialog(fw::Navigator& navigator, QString currentProductId, std::vector<Product> previous,
                              Business business, std::shared_ptr<OptionGroupCatalogue> catalogue = {}, bool narrow = false);
