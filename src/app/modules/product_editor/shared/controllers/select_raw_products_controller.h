// The ingredient picker of the narrow layouts: the business's available raw materials by
// sub-category tab, a quantity box beside each; every box holding 1 or more is an ingredient.
// Ingredients the recipe held whose raw material is not offered now (unavailable) stay in it.
// The page is the kit's picker over these rules (`pick`): the tabs come with the raw materials.
#pragma once

#include "app/custom_widgets/pickers/kit_pick.h"
#include "app/models/business.h"
#include "app/models/category.h"
#include "app/models/composite_product_info.h"
#include "app/models/product.h"
#include "framework/controller.h"
#include "framework/request_guard.h"
#include "framework/rx.h"
#include "framework/rx_collections.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class RawMaterialCatalogue;

class SelectRawProductsController : public fw::Controller {
public:
    static inline const QString kAllId = QStringLiteral("AllSubCategories");
    static inline const QString kLoadFailedText = QStringLiteral("Could not load raw materials. Please try again.");
    using Close = std::function<void(std::optional<std::vector<CompositeProductInfo>>)>;
    using SubCategoriesLoader = std::function<QCoro::Task<std::vector<SubCategory>>(QString businessId)>;

    SelectRawProductsController(std::shared_ptr<RawMaterialCatalogue> catalogue, SubCategoriesLoader subCategories,
                                std::vector<CompositeProductInfo> previousSelection, Business business, int selectedIndex);

    Close close;
    const std::vector<CompositeProductInfo> previousSelection;
    const Business business;
    const int selectedIndex;
    fw::Rx<bool> isLoading{false};
    fw::RxList<SubCategory> categories;
    fw::Rx<int> selectedCategoryIndex{0};
    fw::RxList<Product> visibleProducts;
    fw::Rx<QString> searchText;

    // Reads the raw materials and the sub-categories again; typed quantities stay. A failure is
    // toasted when `announce` says so, and kept in `loadFailed` either way.
    QCoro::Task<void> fetchDataFromServer(bool announce = true);
    bool loadFailed() const { return m_loadFailed; }
    void onCategoryClick(int index);
    void filterList(const QString& text);
    // What the box keeps of `typed` (digits only, never past the largest quantity).
    QString setQuantity(const QString& id, const QString& typed);
    QString quantityText(const QString& id) const { return m_boxes.value(id); }
    // Closes with the ingredients in load order (newest raw material first), then the held ones;
    // or refuses with "Please input and then proceed" and answers false.
    bool handleItemSelection();
    void cancel();

    // The kit's picker over `controller`: "Select product", the tabs of the loaded sub-categories,
    // a row with a quantity box per raw material, the recipe's quantities in the boxes; Select
    // closes through handleItemSelection, Cancel through cancel. It holds the controller weakly.
    static kit::PickSetup pick(const std::shared_ptr<SelectRawProductsController>& controller);

private:
    // One load of the picker: the raw materials read the first time and on a Refresh (the same tab
    // asked again), only filtered on a tab change; the rows of the tab, and the tabs as loaded.
    static QCoro::Task<kit::PickLoad> loadTab(std::weak_ptr<SelectRawProductsController> weak, QString tab);

    std::shared_ptr<RawMaterialCatalogue> m_catalogue;
    SubCategoriesLoader m_subCategories;
    std::vector<Product> m_loaded; // newest first
    QHash<QString, QString> m_boxes;
    std::vector<Product> m_categoryProducts;
    bool m_loadFailed = false;
    bool m_fetched = false;
    QString m_shownTab; // the tab the picker last loaded: the same tab again is a Refresh
    fw::RequestGuard m_guard{this};
};
