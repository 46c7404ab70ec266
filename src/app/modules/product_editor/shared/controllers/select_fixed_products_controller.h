// A deal's fixed items chosen on a page of their own (the narrow layouts): the business's
// catalogue by sub-category tab, a quantity box beside each item; every box holding 1 or more is
// a fixed item. General and composite products are offered by each variant without option groups
// ("<product>_<variant>"), raw materials whole; a product with option groups, a deal itself and
// the deal being edited are never offered. The deal's current fixed items preset the boxes.
// The page is the kit's picker over these rules (`pick`).
#pragma once

#include "app/modules/product_editor/shared/controllers/quantity_picker_controller.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

class SelectFixedProductsController : public QuantityPickerController {
public:
    static inline const QString kResultKey = QStringLiteral("result");
    static inline const QString kFixedProductsKey = QStringLiteral("fixedProducts");
    using ProductsLoader = ItemsLoader;

    SelectFixedProductsController(ProductsLoader products, SubCategoriesLoader subCategories, Business business,
                                  std::vector<Product> fixedProducts, QString excludeProductId);
    ~SelectFixedProductsController() override;

    // The page's way out: the fixed items chosen, or nothing when it was left by back or Cancel.
    std::function<void(std::optional<std::vector<Product>>)> close;

    const std::vector<Product> fixedProducts;
    const QString excludeProductId;

    // The business's catalogue as the back end lists it ("summary"), newest first; nothing when
    // it cannot be read.
    static QCoro::Task<std::optional<std::vector<Product>>> readCatalogue(QString businessId);
    // The items offered out of `products`, in their order, each with a quantity of 0.
    static std::vector<Product> offeredItems(const std::vector<Product>& products, const QString& excludeProductId);
    // An item's key: the product's id, and "_" and its variant's id for a variant item.
    static QString itemKey(const Product& item);

    QCoro::Task<void> fetchDataFromServer();
    const std::vector<Product>& items() const { return m_items; }
    const std::vector<SubCategory>& tabs() const { return m_tabs; }
    std::vector<Product> itemsOf(const QString& tab) const;
    // The name of the product the item of `key` was made from; empty for no such item.
    QString productNameOf(const QString& key) const;
    // The chosen items in the order of "All", each a copy holding its quantity (a variant item's
    // on its one variant); empty when none holds 1 or more.
    std::vector<Product> chosenItems() const;
    // Closes with the chosen items, or refuses with "Please select product and then proceed".
    bool handleNextClick();
    void cancel();

    static kit::PickSetup pick(const std::shared_ptr<SelectFixedProductsController>& controller);

protected:
    QCoro::Task<void> readForPicker() override { return fetchDataFromServer(); }
    void fillTab(const QString& tab, kit::PickLoad& out) override;
    bool confirmChoice() override { return handleNextClick(); }

private:
    std::vector<Product> m_items;
    std::vector<SubCategory> m_tabs;
};
