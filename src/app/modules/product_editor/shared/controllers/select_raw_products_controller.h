// The ingredient picker of the narrow layouts: the business's available raw materials by
// sub-category tab, a quantity box beside each; every box holding 1 or more is an ingredient.
// Ingredients the recipe held whose raw material is not offered now (unavailable) stay in it.
// The page is the kit's picker over these rules (`pick`): the tabs come with the raw materials.
#pragma once

#include "app/models/composite_product_info.h"
#include "app/modules/product_editor/shared/controllers/quantity_picker_controller.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class RawMaterialCatalogue;

class SelectRawProductsController : public QuantityPickerController {
public:
    using Close = std::function<void(std::optional<std::vector<CompositeProductInfo>>)>;

    SelectRawProductsController(std::shared_ptr<RawMaterialCatalogue> catalogue, SubCategoriesLoader subCategories,
                                std::vector<CompositeProductInfo> previousSelection, Business business, int selectedIndex);

    Close close;
    const std::vector<CompositeProductInfo> previousSelection;
    const int selectedIndex;
    fw::Rx<bool> isLoading{false};
    fw::RxList<SubCategory> categories;
    fw::Rx<int> selectedCategoryIndex{0};
    fw::RxList<Product> visibleProducts;
    fw::Rx<QString> searchText;

    // Reads the raw materials and the sub-categories again; typed quantities stay. A failure is
    // toasted when `announce` says so, and kept in `loadFailed` either way.
    QCoro::Task<void> fetchDataFromServer(bool announce = true);
    void onCategoryClick(int index);
    void filterList(const QString& text);
    // Closes with the ingredients in load order (newest raw material first), then the held ones;
    // or refuses with "Please input and then proceed" and answers false.
    bool handleItemSelection();
    void cancel();

    // The kit's picker over `controller`: "Select product", the tabs of the loaded sub-categories,
    // a row with a quantity box per raw material, the recipe's quantities in the boxes; Select
    // closes through handleItemSelection, Cancel through cancel. It holds the controller weakly.
    static kit::PickSetup pick(const std::shared_ptr<SelectRawProductsController>& controller);

protected:
    QCoro::Task<void> readForPicker() override { return fetchDataFromServer(false); }
    void fillTab(const QString& tab, kit::PickLoad& out) override;
    bool confirmChoice() override { return handleItemSelection(); }
    QString loadFailure() const override;

private:
    std::shared_ptr<RawMaterialCatalogue> m_catalogue;
    std::vector<Product> m_loaded; // newest first
    std::vector<Product> m_categoryProducts;
};
