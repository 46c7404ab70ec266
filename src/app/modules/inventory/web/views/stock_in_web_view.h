// The desktop stock-in screen: supplier and delivery documents, the stock-in grid (one live
// editor, no widget per row), the review of what will be stocked and the save.
#pragma once

#include "framework/rx.h"

#include <QtWidgets/QWidget>

#include <memory>

class StockInController;
class StockInGridSource;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace fw {
class RouteContext;
}
namespace grid {
class DataTableArea;
}

class StockInWebView : public QWidget {
public:
    explicit StockInWebView(std::shared_ptr<StockInController> controller, QWidget* parent = nullptr);
    ~StockInWebView() override;
    static QWidget* page(const fw::RouteContext& ctx);

private:
    void refreshSummary();

    std::shared_ptr<StockInController> m_controller;
    fw::SubscriptionBag m_bindings;
    std::unique_ptr<StockInGridSource> m_source;
    grid::DataTableArea* m_table = nullptr;
    QComboBox* m_supplier = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_refusal = nullptr;
    QPushButton* m_save = nullptr;
};
