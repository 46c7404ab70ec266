// The desktop inventory page: the low-stock alert banner, the stock tabs, the listing table with
// its pager, and the stock history of the chosen item beside it.
#pragma once

#include "framework/rx.h"

#include <QtWidgets/QWidget>

#include <memory>

class InventoryListingController;
class InventoryRowsSource;
class InventoryHistorySource;
class QHBoxLayout;
class QLabel;
class QPushButton;
namespace fw {
class RouteContext;
}
namespace grid {
class DataTableArea;
class QdPaginationBar;
} // namespace grid

class InventoryWebView : public QWidget {
public:
    explicit InventoryWebView(std::shared_ptr<InventoryListingController> controller, QWidget* parent = nullptr);
    ~InventoryWebView() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    void rebuildTabs();
    void showAlerts();

    std::shared_ptr<InventoryListingController> m_controller;
    fw::SubscriptionBag m_bindings;
    std::unique_ptr<InventoryRowsSource> m_rows;
    std::unique_ptr<InventoryHistorySource> m_historyRows;
    QHBoxLayout* m_tabs = nullptr;
    QLabel* m_alertText = nullptr;
    QPushButton* m_alertRetry = nullptr;
    QWidget* m_alertBanner = nullptr;
    QLabel* m_error = nullptr;
    QLabel* m_historyTitle = nullptr;
    grid::DataTableArea* m_table = nullptr;
    grid::DataTableArea* m_history = nullptr;
    grid::QdPaginationBar* m_pager = nullptr;
};
