// The phone's product list: a searchable two-column list of product cards of the business with a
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
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QScrollArea;

class ManageProductView : public QWidget {
public:
    explicit ManageProductView(std::shared_ptr<ProductsListingController> controller, QWidget* parent = nullptr);
    ~ManageProductView() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    void showState();
    void rebuildTypeMenu();

    std::shared_ptr<ProductsListingController> m_controller;
    fw::SubscriptionBag m_bindings;
    QLineEdit* m_search = nullptr;
    QToolButton* m_typePicker = nullptr;
    QWidget* m_categoryStrip = nullptr;
    QStackedWidget* m_stack = nullptr;
    ProductCardGrid* m_grid = nullptr;
    QLabel* m_loading = nullptr;
    QWidget* m_empty = nullptr;
    QWidget* m_error = nullptr;
    QLabel* m_errorText = nullptr;
    QPushButton* m_loadMore = nullptr;
};
