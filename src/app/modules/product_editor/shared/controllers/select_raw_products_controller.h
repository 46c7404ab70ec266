// The ingredient picker of the narrow layouts: the business's available raw materials by
// sub-category tab, a quantity box beside each; every box holding 1 or more is an ingredient.
// Ingredients the recipe held whose raw material is not offered now (unavailable) stay in it.
#pragma once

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

    QCoro::Task<void> fetchDataFromServer();
    void onCategoryClick(int index);
    void filterList(const QString& text);
    // What the box keeps of `typed` (digits only, never past the largest quantity).
    QString setQuantity(const QString& id, const QString& typed);
    QString quantityText(const QString& id) const { return m_boxes.value(id); }
    // Closes with the ingredients in load order (newest raw material first), then the held ones;
    // or refuses with "Please input and then proceed".
    void handleItemSelection();
    void cancel();

private:
    std::shared_ptr<RawMaterialCatalogue> m_catalogue;
    SubCategoriesLoader m_subCategories;
    std::vector<Product> m_loaded; // newest first
    QHash<QString, QString> m_boxes;
    std::vector<Product> m_categoryProducts;
    fw::RequestGuard m_guard{this};
};
