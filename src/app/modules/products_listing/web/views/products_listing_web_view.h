// The desktop product list, on the kit's listing page: type and category tabs, search, cards or a
// table with the low-stock threshold column and each product's actions, load more, refresh, and
// placeholder cards while a load runs.
#pragma once

#include "framework/page_fwd.h"
#include "framework/rx.h"

#include <QtWidgets/QWidget>

#include <memory>

class ProductsListingController;
class ProductCardGrid;

class ProductsListingWebView : public QWidget {
public:
    explicit ProductsListingWebView(std::shared_ptr<ProductsListingController> controller, QWidget* parent = nullptr);
    ~ProductsListingWebView() override;

    static QWidget* page(const fw::RouteContext& ctx);

private:
    std::shared_ptr<ProductsListingController> m_controller;
    fw::SubscriptionBag m_bindings;
    ProductCardGrid* m_grid = nullptr;
    // The table's page and page size, the view's own: the cards show every product.
    fw::Rx<int> m_page{0};
    fw::Rx<int> m_rowsPerPage{10};
};
