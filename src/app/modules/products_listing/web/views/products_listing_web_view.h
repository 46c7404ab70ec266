// The desktop product list: type and category tabs, search, cards or a table with the low-stock
// threshold column, load more, refresh, and the failure of a first page shown with Retry.
#pragma once

#include "framework/rx.h"

#include <QtWidgets/QWidget>

#include <memory>

class ProductsListingController;
class ProductCardGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QHBoxLayout;
namespace fw {
class RouteContext;
}
namespace grid {
class DataTableArea;
class QdPaginationBar;
} // namespace grid
class ProductTableSource;

class ProductsListingWebView : public QWidget {
public:
    explicit ProductsListingWebView(std::shared_ptr<ProductsListingController> controller, QWidget* parent = nullptr);
    ~ProductsListingWebView() override;

    static QWidget* page(const fw::RouteContext& ctx);

private:
    void showState();
    void refreshTable();

    std::shared_ptr<ProductsListingController> m_controller;
    fw::SubscriptionBag m_bindings;
    QLineEdit* m_search = nullptr;
    QPushButton* m_gridButton = nullptr;
    QPushButton* m_listButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_loadMore = nullptr;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_errorLabel = nullptr;
    ProductCardGrid* m_grid = nullptr;
    std::unique_ptr<ProductTableSource> m_tableSource;
    grid::DataTableArea* m_table = nullptr;
    grid::QdPaginationBar* m_pager = nullptr;
    fw::Rx<int> m_page{0};
    fw::Rx<int> m_rowsPerPage{10};
    fw::Rx<bool> m_tableLoading{false};
};
