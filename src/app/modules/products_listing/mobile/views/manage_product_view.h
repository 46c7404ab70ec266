// The phone's product list, on the kit's listing page: a searchable two-column list of product cards of the business with a
// product-type picker, category tabs and "Load more products"; a tap opens the product, a
// composite's calculator button its cost sheet, and a long press (system administrators only)
// deletes it after a confirmation.
#pragma once

#include "framework/route_context.h"
#include "framework/rx.h"

#include <QtWidgets/QWidget>

#include <memory>

class ProductsListingController;
class ProductCardGrid;
class QToolButton;

class ManageProductView : public QWidget {
public:
    explicit ManageProductView(std::shared_ptr<ProductsListingController> controller, QWidget* parent = nullptr);
    ~ManageProductView() override;

private:
    QWidget* typePicker(QWidget* parent);
    void rebuildTypeMenu();

    std::shared_ptr<ProductsListingController> m_controller;
    fw::SubscriptionBag m_bindings;
    QToolButton* m_typePicker = nullptr;
    QWidget* m_typePickerLoading = nullptr; // the picker's placeholder while the list loads
    ProductCardGrid* m_grid = nullptr;
};
